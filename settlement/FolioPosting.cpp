/*
 * Posts the folio share of a sale bill to the guest's folio, then can move the new rows to other
 * folios by FOLYOROUTE. PostToGuestFolio reads the bill header, deletes the bill's earlier folio
 * rows and writes one row per revenue group through PostRevenueRows. When routing is on, it runs
 * routeFolioRows in a nested UnitOfWork, so a routing failure leaves the posting in place. The
 * queries on ungrouped lines share one FROM clause and let the caller warn, before the close,
 * about lines that no folio can take.
 */
#include "settlement/FolioPosting.h"

#include "auth/Login.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "platform/Clock.h"
#include "settlement/RevenuePosting.h"
#include "settlement/SettlementSettings.h"

#include <vector>

namespace pos {

namespace {

// Lines whose product has no revenue group that exists.
const QString kFolioUngrouped = QStringLiteral(
    " FROM ADSSATIR,STOK WHERE ADSSATIR.FISCOUNTER=? AND ADSSATIR.STOKID<>-1 AND "
    "ADSSATIR.STOKID=STOK.STOKID AND COALESCE(STOK.GGRUP,'') NOT IN (SELECT KODU FROM GELIRGRUP)");

// One FOLYOROUTE row: the target folio, a person override, department and revenue group lists, and
// the days it is valid.
struct FolioRoute {
    int target = 0;
    QString person, departments, groups;
    QDate from, to;
};

// Moves the rows just posted to the target folio of the first matching route.
bool routeFolioRows(TZelvoriDB& db, int folio, const QString& department, const QString& person,
                    const QString& note, const std::vector<std::pair<int, QString>>& rows,
                    int* routed, QString* error) {
    // The stay's room, name and group folio (TKNO) come from CIN; without a stay they stay empty
    // and 0.
    const StatementResult stay =
        db.exec(QStringLiteral("SELECT ODANO,MADI1,TKNO FROM CIN WHERE KNO=?"), {folio});
    if (!stay.ok) {
        *error = stay.error;
        return false;
    }
    const QString room = stay.hasRows() ? stay.value(0, 0).toString().trimmed() : QString();
    const QString name = stay.hasRows() ? stay.value(0, 1).toString().trimmed() : QString();
    const int group = stay.hasRows() ? stay.value(0, 2).toInt() : 0;
    // Routes of the folio itself, or of its group folio, are read; a group of 0 is bound as -1 in
    // place of 0.
    const StatementResult found = db.exec(
        QStringLiteral("SELECT HEDEFKNO,KISINO,DEPT,GGRUP,BASLA,BITIR FROM FOLYOROUTE WHERE "
                       "(KNO=? OR (COALESCE(TKNO,0)<>0 AND TKNO=?)) AND COALESCE(HEDEFKNO,0)<>0 "
                       "ORDER BY FOLYOROUTEID"),
        {folio, group == 0 ? -1 : group});
    if (!found.ok) {
        *error = found.error;
        return false;
    }
    std::vector<FolioRoute> routes;
    for (const QVariantList& r : found.rows) {
        FolioRoute route;
        route.target = r.value(0).toInt();
        route.person = r.value(1).toString().trimmed();
        route.departments = r.value(2).toString();
        route.groups = r.value(3).toString();
        route.from = SqlDialect::toDate(r.value(4));
        route.to = SqlDialect::toDate(r.value(5));
        // Open ends get fixed, far-off bounds, so every route has a range to test.
        if (!route.from.isValid())
            route.from = QDate(2000, 1, 1);
        if (!route.to.isValid())
            route.to = QDate(2040, 1, 1);
        routes.push_back(route);
    }
    if (routes.empty())
        return true;
    const QDate day = ProgramDate();
    const QString now = Clock::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    // The routed note starts with the room and the first 15 characters of the name; the whole note
    // is then cut to 60 characters.
    const QString mark =
        QStringLiteral("(Routed:") + room + '/' + name.left(15) + QStringLiteral(")");
    // A route's person replaces the posting's person only when it is one of these codes, compared
    // in upper case.
    static const QStringList persons{"1", "2", "3", "4", "5", "A"};
    for (const auto& [id, revenueGroup] : rows) {
        // Routes are tried in FOLYOROUTEID order; the first whose days, department and revenue
        // group fit moves the row, and the break stops any further route.
        for (const FolioRoute& route : routes) {
            if (day < route.from || day > route.to || !CodeInList(department, route.departments) ||
                !CodeInList(revenueGroup, route.groups))
                continue;
            // The rows were just posted: their note and person are known here.
            const StatementResult moved = db.exec(
                QStringLiteral("UPDATE FOLYOISL SET FOLYONO=?,NOTE=?,TTARIH=?,TSAAT=?,"
                               "TBILGI='Routing',ILKKNO=?,KISINO=? WHERE FOLYOISLID=? AND "
                               "COALESCE(FATID,0)=0"),
                {route.target, (mark + note).left(60), SqlDialect::bindDate(day), now, folio,
                 persons.contains(route.person.toUpper()) ? route.person.toUpper() : person, id});
            if (!moved.ok) {
                *error = moved.error;
                return false;
            }
            ++*routed;
            break;
        }
    }
    return true;
}

} // namespace

QStringList ProductsWithoutRevenueGroup(TZelvoriDB& db, int billId, QString* error) {
    const StatementResult r = db.exec(QStringLiteral("SELECT DISTINCT STOK.ADI") + kFolioUngrouped +
                                          QStringLiteral(" ORDER BY 1"),
                                      {billId});
    // The error is written only when the caller passed a pointer.
    if (!r.ok && error)
        *error = r.error;
    QStringList names;
    for (const QVariantList& row : r.rows)
        names << row.value(0).toString();
    return names;
}

int LinesWithoutRevenueGroup(TZelvoriDB& db, int billId) {
    // The FROM clause is the same as for the names, so the count and the list describe the same
    // lines.
    return db.exec(QStringLiteral("SELECT COUNT(*)") + kFolioUngrouped, {billId}).value().toInt();
}

QString RevenueGroupQuestion(int lineCount) {
    return QString::number(lineCount) +
           QStringLiteral(" Adet Satır Folyoya İşlenemeyecek ; Urune Ait Gelir Grup Kodu Yok");
}

bool RemoveFolioPostingsOfBill(TZelvoriDB& db, int billId, QString* error) {
    const StatementResult invoiced = db.exec(
        QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=? AND COALESCE(FATID,0)<>0"),
        {billId});
    if (!invoiced.ok) {
        *error = invoiced.error;
        return false;
    }
    // A single invoiced row blocks the whole removal, so the bill's rows are either all kept or
    // all deleted.
    if (invoiced.value().toInt() > 0) {
        *error = QStringLiteral("Adisyonun Folyo Kayıtları Otelde Faturalanmış; Adisyon Tekrar "
                                "Kapatılamaz.");
        return false;
    }
    const StatementResult removed =
        db.exec(QStringLiteral("DELETE FROM FOLYOISL WHERE ADISYON=?"), {billId});
    if (!removed.ok)
        *error = removed.error;
    return removed.ok;
}

FolioPostingResult PostToGuestFolio(TZelvoriDB& db, const GuestFolioPosting& posting) {
    FolioPostingResult result;
    BillPostingHeader h;
    if (!ReadBillPostingHeader(db, posting.billId, &h, &result.error))
        return result;
    // Bills of any other kind succeed with no rows written.
    if (h.kind != QLatin1String("SATIS")) {
        result.ok = true;
        return result;
    }
    if (h.folio <= 0) {
        result.error = QStringLiteral("Seçilen Oda Bulunamadı veya CheckOut Olmuş.");
        return result;
    }
    // A repeated posting replaces the earlier one.
    if (!RemoveFolioPostingsOfBill(db, posting.billId, &result.error))
        return result;

    // The grouped lines, one row per revenue group.
    std::vector<std::pair<int, QString>> posted;
    // A missing posting currency fails the posting, with the error set by FolioPostingCurrency.
    const std::optional<PostingCurrency> currency = FolioPostingCurrency(&result.error);
    if (!currency ||
        !PostRevenueRows(db, h, {h.folio, posting.share, *currency, RevenueLines::All, 0, h.note},
                         &posted, &result.error))
        return result;
    // From here the posting counts as done; routing can only add rowsRouted or routingError.
    result.rowsPosted = int(posted.size());
    result.ok = true;

    // Routing in its own savepoint; its failure leaves the posting as it is.
    if (posted.empty() || !FolioRoutingOn())
        return result;
    UnitOfWork routing(db);
    int routed = 0;
    QString error;
    // Routing is kept only when the savepoint starts, every move succeeds and the commit works.
    // Otherwise it is rolled back, and the reason is reported, or the unit's own error when there
    // is none.
    if (routing.started() &&
        routeFolioRows(db, h.folio, h.department, h.person, h.note, posted, &routed, &error) &&
        routing.commit()) {
        result.rowsRouted = routed;
        return result;
    }
    result.routingError = !error.isEmpty() ? error : routing.error();
    routing.rollback();
    return result;
}

} // namespace pos
