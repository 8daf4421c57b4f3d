#include "settlement/FolioPosting.h"

#include "auth/Login.h"
#include "core/FSDM.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/UnitOfWork.h"
#include "core/ZelvoriDB.h"
#include "platform/Clock.h"
#include "pos/bill/RateOfDay.h"

#include <vector>

namespace pos {

namespace {

const QString kFolioSection = QStringLiteral("Adisyon");

// Lines whose product has no revenue group that exists.
const QString kFolioUngrouped = QStringLiteral(
    " FROM ADSSATIR,STOK WHERE ADSSATIR.FISCOUNTER=? AND ADSSATIR.STOKID<>-1 AND "
    "ADSSATIR.STOKID=STOK.STOKID AND COALESCE(STOK.GGRUP,'') NOT IN (SELECT KODU FROM GELIRGRUP)");

QString folioHomeCurrency() {
    TFSDM* module = TFSDM::instance();
    return module ? module->MainCurrencyName : QString();
}

struct FolioRoute {
    int target = 0;
    QString person, departments, groups;
    QDate from, to;
};

// P4: moves the rows just posted to the target folio of the first matching route.
bool routeFolioRows(TZelvoriDB& db, int folio, const QString& department, const QString& person,
                    const QString& note, const std::vector<std::pair<int, QString>>& rows,
                    int* routed, QString* error) {
    const StatementResult stay =
        db.exec(QStringLiteral("SELECT ODANO,MADI1,TKNO FROM CIN WHERE KNO=?"), {folio});
    if (!stay.ok) {
        *error = stay.error;
        return false;
    }
    const QString room = stay.hasRows() ? stay.value(0, 0).toString().trimmed() : QString();
    const QString name = stay.hasRows() ? stay.value(0, 1).toString().trimmed() : QString();
    const int group = stay.hasRows() ? stay.value(0, 2).toInt() : 0;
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
    const QString mark =
        QStringLiteral("(Routed:") + room + '/' + name.left(15) + QStringLiteral(")");
    static const QStringList persons{"1", "2", "3", "4", "5", "A"};
    for (const auto& [id, revenueGroup] : rows) {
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
    if (!r.ok && error)
        *error = r.error;
    QStringList names;
    for (const QVariantList& row : r.rows)
        names << row.value(0).toString();
    return names;
}

int LinesWithoutRevenueGroup(TZelvoriDB& db, int billId) {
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
    const StatementResult bill =
        db.exec(QStringLiteral("SELECT TUR,MKNO,FKISINO,DEPKODU,INDORAN,SERVISORAN,KSAATI,FISNO,"
                               "ADISYONNO,FUNVANI FROM ADISYON WHERE FISCOUNTER=?"),
                {posting.billId});
    if (!bill.ok || !bill.hasRows()) {
        result.error = bill.ok ? QStringLiteral("Adisyon Bulunamadı.") : bill.error;
        return result;
    }
    const QVariantList& h = bill.rows.first();
    if (h.value(0).toString().trimmed() != QLatin1String("SATIS")) {
        result.ok = true;
        return result;
    }
    const int folio = int(h.value(1).toDouble());
    if (folio <= 0) {
        result.error = QStringLiteral("Seçilen Oda Bulunamadı veya CheckOut Olmuş.");
        return result;
    }
    // P1: a repeated posting replaces the earlier one.
    if (!RemoveFolioPostingsOfBill(db, posting.billId, &result.error))
        return result;

    const QString person = h.value(2).toString().trimmed().isEmpty()
                               ? QStringLiteral("1")
                               : h.value(2).toString().trimmed().left(1);
    const QString department = h.value(3).toString().trimmed();
    const double billDiscount = h.value(4).toDouble();
    const double service = h.value(5).toDouble();
    const QDateTime closedAt = SqlDialect::toDateTime(h.value(6));
    const QString time = (closedAt.isValid() ? closedAt : Clock::currentDateTime())
                             .toString(QStringLiteral("HH:mm:ss"));
    const bool paperNumber =
        ReadParam(kFolioSection, QStringLiteral("Folyoya FISNO yerine AdisyonNo Yaz"), "0") ==
        QLatin1String("1");
    const QString documentNo =
        (paperNumber ? h.value(8).toString() : h.value(7).toString()).trimmed().left(20);
    const QString note = h.value(9).toString().left(60);
    const StatementResult departmentName =
        db.exec(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU=?"), {department});
    const QString authorised = departmentName.value().toString().left(10);
    const QString home = folioHomeCurrency();
    const QString currency =
        ReadParam(kFolioSection, QStringLiteral("Folyoya Islenecek Doviz Kodu"), home).trimmed();
    const QDate day = ProgramDate();
    const double rate = currency.isEmpty() || currency.compare(home, Qt::CaseInsensitive) == 0
                            ? 1.0
                            : RateOfDay(currency, QStringLiteral("KUR4"), day);

    // P2/P3: the grouped lines, one row per revenue group.
    const StatementResult groups = db.exec(
        QStringLiteral(
            "SELECT GELIRGRUP.KODU,SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*(1-COALESCE(ADSSATIR."
            "INDORAN,0))),SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*COALESCE(ADSSATIR.INDORAN,0)),"
            "SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) FROM ADSSATIR,GELIRGRUP,STOK WHERE "
            "ADSSATIR.FISCOUNTER=? AND ADSSATIR.STOKID=STOK.STOKID AND STOK.GGRUP=GELIRGRUP.KODU "
            "GROUP BY GELIRGRUP.KODU ORDER BY GELIRGRUP.KODU"),
        {posting.billId});
    if (!groups.ok) {
        result.error = groups.error;
        return result;
    }
    const double factor = (100 - billDiscount) / 100 * ((service + 100) / 100) * posting.share;
    std::vector<std::pair<int, QString>> posted;
    for (const QVariantList& g : groups.rows) {
        const double debit = factor * g.value(1).toDouble();
        const StatementResult added = db.exec(
            QStringLiteral("INSERT INTO FOLYOISL (GELIRGRUBU,FOLYONO,ILKKNO,DEPT,BORC,DOVIZTUTAR,"
                           "DOVIZKODU,INDTUTAR,IADE,TARIH,ADISYON,KISINO,SAAT,YIYECEK,ICECEK,"
                           "YETKILI,ENO,NOTE) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?,?) "
                           "RETURNING FOLYOISLID"),
            {g.value(0).toString(), folio, folio, department, debit, debit / rate, currency.left(5),
             g.value(2).toDouble() * posting.share,
             g.value(3).toDouble() > 0 ? QString() : QStringLiteral("E"), SqlDialect::bindDate(day),
             posting.billId, person, time, authorised, documentNo, note});
        if (!added.ok || !added.hasRows()) {
            result.error = added.error;
            return result;
        }
        posted.emplace_back(added.value().toInt(), g.value(0).toString());
    }
    result.rowsPosted = int(posted.size());
    result.ok = true;

    // P4: routing in its own savepoint; its failure leaves the posting as it is.
    if (posted.empty() ||
        ReadParam(kFolioSection, QStringLiteral("Folyo Routing Aktif"), "0") != QLatin1String("1"))
        return result;
    UnitOfWork routing(db);
    int routed = 0;
    QString error;
    if (routing.started() &&
        routeFolioRows(db, folio, department, person, note, posted, &routed, &error) &&
        routing.commit()) {
        result.rowsRouted = routed;
        return result;
    }
    result.routingError = !error.isEmpty() ? error : routing.error();
    routing.rollback();
    return result;
}

} // namespace pos
