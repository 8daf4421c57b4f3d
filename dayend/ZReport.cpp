#include "dayend/ZReport.h"

#include "dayend/DayEndSettings.h"

#include "printing/ReportFiles.h"
#include "printing/XReportPrint.h"

#include "printing/XReport.h"

#include "core/AuditLog.h"
#include "core/Counters.h"
#include "core/LocalDates.h"
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/ProgramFolder.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "core/XmlFile.h"
#include "core/schema/Catalogue.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "pos/bill/ClosedBill.h"
#include "printing/ReportLayouts.h"
#include "reports/layout/LayoutPrint.h"
#include "settlement/SettlementSettings.h"
#include "ui/Translation.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamWriter>
#include <optional>

namespace pos {

namespace {

// The bill kinds of the stock slips, in the order they are written. Sales are every bill that
// is none of the others, so no closed bill is left out of the stock.
const QStringList kZSlipKinds = {QStringLiteral("SATIS"), QStringLiteral("PERSONEL"),
                                 QStringLiteral("IKRAM"), QStringLiteral("ODENMEZ"),
                                 QStringLiteral("ZAYI")};

bool zInProgress = false;

class ZProgressFlag {
public:
    ZProgressFlag() { zInProgress = true; }
    ~ZProgressFlag() { zInProgress = false; }
    ZProgressFlag(const ZProgressFlag&) = delete;
    ZProgressFlag& operator=(const ZProgressFlag&) = delete;
};

// Written only where no transaction is open: the audit row and the error log stay.
void zLog(const QString& text) {
    qWarning().noquote() << "Z report:" << text;
    WriteAuditLog(QStringLiteral("ADISYON"), QStringLiteral("0"), QStringLiteral("ZRAPOR"), text);
}

// The day's bills the run covers, by the program date and (unless empty) the department.
struct ZCondition {
    QString sql;
    QVariantList params;

    ZCondition with(const QString& more) const { return {sql + more, params}; }
    QVariantList paramsAfter(const QVariantList& first) const { return first + params; }
};

ZCondition zDayCondition(const QString& department, const QDate& date) {
    ZCondition c{QStringLiteral(" ADISYON.TARIH=? "), {SqlDialect::bindDate(date)}};
    if (!department.isEmpty()) {
        c.sql += QStringLiteral(" AND ADISYON.DEPKODU=? ");
        c.params << department;
    }
    return c;
}

ZCondition zClosed(const ZCondition& day) {
    return day.with(QStringLiteral(" AND ") +
                    BillStateCondition(QStringLiteral("ADISYON.MASANO"), BillState::Closed) + u' ');
}

ZCondition zOpen(const ZCondition& day) {
    return day.with(QStringLiteral(" AND ") +
                    BillStateCondition(QStringLiteral("ADISYON.MASANO"), BillState::Open) + u' ');
}

// What the run does, settled by the settings and the answers before any write.
struct ZPlan {
    QString department;
    QDate date;
    QDateTime startedAt;
    bool moveOpen = false;
    bool deleteOpen = false;
    bool archive = true;
    bool xmlCopy = false;
    bool slips = true;
    QString slipTable = QStringLiteral("DEPOFIS");
    QString slipBranch;
    // Failures the user chose to go on after: their steps are rolled back to their savepoint.
    bool archiveErrorAccepted = false;
    QSet<QString> acceptedSlipErrors;
};

enum class ZStage { None, Archive, Slip, Other };

struct ZAttempt {
    bool ok = false;
    ZStage stage = ZStage::None;
    QString key; // the slip that failed
    QString statement;
    QString error;
};

ZAttempt zFailure(ZStage stage, const QString& statement, const QString& error,
                  const QString& key = {}) {
    ZAttempt a;
    a.stage = stage;
    a.statement = statement;
    a.error = error;
    a.key = key;
    return a;
}

// Runs one statement; a failure comes back with its text.
bool zExec(TZelvoriDB& db, const QString& sql, const QVariantList& params, ZAttempt* failure,
           ZStage stage, StatementResult* result = nullptr, const QString& key = {}) {
    StatementResult r = db.exec(sql, params);
    if (!r.ok) {
        *failure = zFailure(stage, sql, r.error, key);
        return false;
    }
    if (result)
        *result = std::move(r);
    return true;
}

QStringList zColumns(const QString& table) {
    QStringList out;
    if (const TableDef* t = Catalogue::instance().table(table)) {
        for (const ColumnDef& c : t->columns)
            out << c.name;
    }
    return out;
}

const QStringList& zArchivedLineColumns() {
    static const QStringList columns = {
        QStringLiteral("FISCOUNTER"), QStringLiteral("STOKID"),     QStringLiteral("ACIKLAMA"),
        QStringLiteral("ADET"),       QStringLiteral("BIRIMFIYAT"), QStringLiteral("TUTAR"),
        QStringLiteral("YAZ"),        QStringLiteral("GARSONKODU"), QStringLiteral("BARKOD"),
        QStringLiteral("HHOUR"),      QStringLiteral("INDORAN"),    QStringLiteral("INDID"),
        QStringLiteral("GGRUP"),      QStringLiteral("ZAYII")};
    return columns;
}

QString zLinesOf(const ZCondition& bills) {
    return QStringLiteral(" ADSSATIR.FISCOUNTER IN (SELECT ADISYON.FISCOUNTER FROM ADISYON "
                          "WHERE ") +
           bills.sql + QStringLiteral(") ");
}

// The archive copy of the closed bills and their lines, in a savepoint of its own. `copied`
// tells whether the copy is there (false when the user went on after its failure).
bool zArchive(TZelvoriDB& db, const ZPlan& plan, const ZCondition& closed, ZAttempt* failure,
              bool* copied) {
    *copied = false;
    const QStringList header = zColumns(QStringLiteral("ADISYON"));
    const QString headerList = header.join(',');
    QStringList lineSelect;
    for (const QString& c : zArchivedLineColumns())
        lineSelect << QStringLiteral("ADSSATIR.") + c;
    const QString bills = QStringLiteral("INSERT INTO FISARSIV (") + headerList +
                          QStringLiteral(") SELECT ") + headerList +
                          QStringLiteral(" FROM ADISYON WHERE ") + closed.sql;
    const QString lines = QStringLiteral("INSERT INTO FSSTRARV (") +
                          zArchivedLineColumns().join(',') + QStringLiteral(") SELECT ") +
                          lineSelect.join(',') + QStringLiteral(" FROM ADSSATIR WHERE ") +
                          zLinesOf(closed);
    UnitOfWork step(db);
    if (!step.started()) {
        *failure = zFailure(ZStage::Archive, bills, step.error());
        return false;
    }
    if (zExec(db, bills, closed.params, failure, ZStage::Archive) &&
        zExec(db, lines, closed.params, failure, ZStage::Archive) && step.commit()) {
        *copied = true;
        return true;
    }
    if (failure->error.isEmpty())
        *failure = zFailure(ZStage::Archive, bills, step.error());
    step.rollback();
    if (!plan.archiveErrorAccepted)
        return false;
    *failure = {}; // the user chose to go on without the archive copy
    return true;
}

QString zXmlValue(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

bool zWriteXml(const QString& path, const QString& root, const StatementResult& rows,
               QString* error) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("Klasör oluşturulamadı: ") + QFileInfo(path).absolutePath();
        return false;
    }
    QString why;
    const bool saved = SaveXmlFile(
        path, root,
        [&rows](QXmlStreamWriter& xml) {
            for (const QVariantList& row : rows.rows) {
                xml.writeStartElement(QStringLiteral("ROW"));
                for (int i = 0; i < rows.columns.size() && i < row.size(); ++i)
                    xml.writeTextElement(rows.columns.at(i), zXmlValue(row.at(i)));
                xml.writeEndElement();
            }
        },
        &why);
    if (!saved)
        *error = path + QStringLiteral(": ") + why;
    return saved;
}

// The XML copies of the bills and lines the run archives.
bool zXmlCopy(TZelvoriDB& db, const ZPlan& plan, const ZCondition& closed, ZAttempt* failure) {
    const QString name = ReportFileDepartment(plan.department) + ReportFileStamp(plan.startedAt);
    StatementResult bills, lines;
    const QString billSql = QStringLiteral("SELECT * FROM ADISYON WHERE ") + closed.sql +
                            QStringLiteral(" ORDER BY ADISYON.FISCOUNTER");
    const QString lineSql = QStringLiteral("SELECT * FROM ADSSATIR WHERE ") + zLinesOf(closed) +
                            QStringLiteral(" ORDER BY ADSSATIR.FISCOUNTER, ADSSATIR.COUNTER");
    if (!zExec(db, billSql, closed.params, failure, ZStage::Other, &bills) ||
        !zExec(db, lineSql, closed.params, failure, ZStage::Other, &lines))
        return false;
    QString error;
    const QString folder = QStringLiteral("XML/");
    if (!zWriteXml(ProgramFolder::file(folder + QStringLiteral("ADISYON") + name + ".XML"),
                   QStringLiteral("ADISYON"), bills, &error) ||
        !zWriteXml(ProgramFolder::file(folder + QStringLiteral("ADSSATIR") + name + ".XML"),
                   QStringLiteral("ADSSATIR"), lines, &error)) {
        *failure = zFailure(ZStage::Other, QString(), error);
        return false;
    }
    return true;
}

// The bills of one slip kind; the kind's value is bound.
QString zKindCondition(const QString& kind, QVariantList* params) {
    if (kind == QLatin1String("SATIS"))
        return QStringLiteral(" AND COALESCE(ADISYON.TUR,'') NOT IN "
                              "('PERSONEL','ODENMEZ','IKRAM','ZAYI','ZAYII') ");
    if (kind == QLatin1String("ZAYI"))
        return QStringLiteral(" AND ADISYON.TUR IN ('ZAYI','ZAYII') ");
    *params << kind;
    return QStringLiteral(" AND ADISYON.TUR=? ");
}

// The depot a department names by its code: DEPO.KODU, else a code that is the number itself.
// An empty code leaves the slip without a depot.
bool zDepotId(TZelvoriDB& db, const QString& code, QVariant* id, ZAttempt* failure,
              const QString& key) {
    *id = QVariant(QMetaType(QMetaType::Int));
    if (code.trimmed().isEmpty())
        return true;
    StatementResult r;
    const QString sql = QStringLiteral("SELECT DEPOID FROM DEPO WHERE KODU=?");
    if (!zExec(db, sql, {code.trimmed()}, failure, ZStage::Slip, &r, key))
        return false;
    if (r.hasRows()) {
        *id = r.value().toInt();
        return true;
    }
    bool numeric = false;
    const int number = code.trimmed().toInt(&numeric);
    if (numeric) {
        *id = number;
        return true;
    }
    *failure = zFailure(ZStage::Slip, sql, QStringLiteral("Depo bulunamadı: ") + code, key);
    return false;
}

struct ZSlipSide {
    QString depotCode;
    bool food = false;
};

// One slip: the lines of one kind and one depot side of a department's day, with its header.
bool zWriteSlip(TZelvoriDB& db, const ZPlan& plan, const ZCondition& closed,
                const QString& department, const QDate& date, const QString& kind,
                const ZSlipSide& side, ZAttempt* failure) {
    const QString key = department + '/' + LocalDateText(date) + '/' + kind + '/' +
                        (side.food ? QStringLiteral("Y") : QStringLiteral("I"));
    QVariantList params = closed.params + QVariantList{department, SqlDialect::bindDate(date)};
    const ZCondition lines =
        closed.with(QStringLiteral(" AND ADISYON.DEPKODU=? AND ADISYON.TARIH=? ") +
                    zKindCondition(kind, &params) +
                    (side.food ? QStringLiteral(" AND URUN.POSTURU='1' ")
                               : QStringLiteral(" AND COALESCE(URUN.POSTURU,'')<>'1' ")));
    const QString from = QStringLiteral(" FROM ADSSATIR JOIN ADISYON ON "
                                        "ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER JOIN STOK URUN ON "
                                        "URUN.STOKID=ADSSATIR.STOKID WHERE ") +
                         lines.sql;
    const QString price = QStringLiteral("(ADSSATIR.BIRIMFIYAT*(1-COALESCE(ADSSATIR.INDORAN,0)))");
    UnitOfWork step(db);
    if (!step.started()) {
        *failure = zFailure(ZStage::Slip, QString(), step.error(), key);
        return false;
    }
    StatementResult totals;
    const QString totalSql =
        QStringLiteral("SELECT COUNT(*), SUM(") + price + QStringLiteral("*ADSSATIR.ADET)") + from;
    if (!zExec(db, totalSql, params, failure, ZStage::Slip, &totals, key))
        return false;
    if (totals.value(0, 0).toInt() == 0)
        return true; // nothing of this kind on this side: no slip, nothing written
    QVariant depot;
    if (!zDepotId(db, side.depotCode, &depot, failure, key))
        return false;
    // The counter may lag behind slips the stock application wrote: skip numbers in use.
    const QString table = plan.slipTable;
    int number = NextCounterOn(table, &db);
    if (number <= 0) {
        *failure =
            zFailure(ZStage::Slip, QString(), QStringLiteral("Stok fişi numarası alınamadı."), key);
        return false;
    }
    StatementResult used;
    const QString usedSql =
        QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE DEPOFISID=?");
    for (;;) {
        if (!zExec(db, usedSql, {number}, failure, ZStage::Slip, &used, key))
            return false;
        if (used.value().toInt() == 0)
            break;
        ++number;
    }
    const QString headerSql =
        QStringLiteral("INSERT INTO ") + table +
        QStringLiteral(" (DEPOFISID,SUBEID,TARIH,ISLEM,CDEPOID,TADET,TTUTAR,YETKILI,GSKODU,"
                       "CSKODU,SDEPART) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    const QVariantList headerParams = {number,
                                       db.eSUBEID.toInt(),
                                       SqlDialect::bindDateTime(date.startOfDay()),
                                       kind,
                                       depot,
                                       totals.value(0, 0).toDouble(),
                                       totals.value(0, 1).toDouble(),
                                       LoginContext::current().UserCode,
                                       plan.slipBranch,
                                       plan.slipBranch,
                                       department};
    const QString lineSql =
        QStringLiteral("INSERT INTO ") + table +
        QStringLiteral("ISL (DEPOFISID,STOKID,MIKTAR,FMIKTAR,BFIYAT,SFIYAT,YETKILI) SELECT ") +
        db.dialect().typedParam(QStringLiteral("integer")) +
        QStringLiteral(",ADSSATIR.STOKID,ADSSATIR.ADET,ADSSATIR.ADET,") + price + ',' + price +
        QStringLiteral(",ADISYON.MODANO") + from;
    if (zExec(db, headerSql, headerParams, failure, ZStage::Slip, nullptr, key) &&
        zExec(db, lineSql, QVariantList{number} + params, failure, ZStage::Slip, nullptr, key)) {
        if (step.commit())
            return true;
        *failure = zFailure(ZStage::Slip, lineSql, step.error(), key);
    }
    return false;
}

// The stock slips of the closed bills: per department and date, per kind, per depot side.
bool zSlips(TZelvoriDB& db, const ZPlan& plan, const ZCondition& closed, ZAttempt* failure) {
    StatementResult days;
    const QString daysSql =
        QStringLiteral("SELECT DISTINCT ADISYON.DEPKODU, ADISYON.TARIH FROM ADISYON WHERE ") +
        closed.sql + QStringLiteral(" ORDER BY ADISYON.DEPKODU, ADISYON.TARIH");
    if (!zExec(db, daysSql, closed.params, failure, ZStage::Other, &days))
        return false;
    for (const QVariantList& day : days.rows) {
        const QString department = day.value(0).toString();
        const QDate date = SqlDialect::toDate(day.value(1));
        StatementResult depots;
        const QString depotSql =
            QStringLiteral("SELECT DEPOY AS Y, DEPOI AS I FROM DEPART WHERE KODU=?");
        if (!zExec(db, depotSql, {department}, failure, ZStage::Other, &depots))
            return false;
        const ZSlipSide food{depots.value(0, 0).toString(), true};
        const ZSlipSide drink{depots.value(0, 1).toString(), false};
        for (const QString& kind : kZSlipKinds) {
            ShowStatus(kind + QStringLiteral("  ") + QStringLiteral(" Fişleri İşleniyor"));
            for (const ZSlipSide& side : {food, drink}) {
                ZAttempt slipFailure;
                if (zWriteSlip(db, plan, closed, department, date, kind, side, &slipFailure))
                    continue;
                if (!plan.acceptedSlipErrors.contains(slipFailure.key)) {
                    *failure = slipFailure;
                    return false;
                }
                // Already rolled back to the slip's savepoint; the transaction goes on.
            }
        }
    }
    return true;
}

// Everything the run writes, in one transaction. A failure the user has not yet accepted
// rolls it all back and comes back for the question.
ZAttempt zRunTransaction(TZelvoriDB& db, const ZPlan& plan, QString* reportText) {
    ZAttempt failure;
    UnitOfWork work(db);
    if (!work.started())
        return zFailure(ZStage::Other, QString(), work.error());
    // Every statement of the run must see the same bills: under PostgreSQL's default each one
    // sees what others committed meanwhile, so a bill closed at another terminal between the
    // archive copy and the delete would be deleted unarchived. (SQLite's write lock already
    // keeps other writers out.)
    if (db.dialect().isPostgres() && db.transactionDepth() == 1 &&
        !zExec(db, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"), {}, &failure,
               ZStage::Other))
        return failure;
    const ZCondition day = zDayCondition(plan.department, plan.date);
    const ZCondition open = zOpen(day);
    const ZCondition closed = zClosed(day);

    // The stored report is the one of the bills this run archives, whatever a window showed.
    XReportRequest report;
    report.department = plan.department;
    const XReportResult built = BuildXReport(report);
    *reportText = built.ok ? built.text() : built.error;

    if (plan.moveOpen && !zExec(db, QStringLiteral("UPDATE ADISYON SET TARIH=? WHERE ") + open.sql,
                                open.paramsAfter({SqlDialect::bindDate(plan.date.addDays(1))}),
                                &failure, ZStage::Other))
        return failure;
    if (plan.deleteOpen &&
        (!zExec(db, QStringLiteral("DELETE FROM ADSSATIR WHERE ") + zLinesOf(open), open.params,
                &failure, ZStage::Other) ||
         !zExec(db, QStringLiteral("DELETE FROM ADISYON WHERE ") + open.sql, open.params, &failure,
                ZStage::Other)))
        return failure;
    bool archived = !plan.archive;
    if (plan.archive && !zArchive(db, plan, closed, &failure, &archived))
        return failure;
    if (plan.xmlCopy && !zXmlCopy(db, plan, closed, &failure))
        return failure;
    // Bills whose archive copy failed stay whole in the live tables for the next run: going on
    // without the copy must neither lose them nor take their stock off twice.
    if (archived && plan.slips && !zSlips(db, plan, closed, &failure))
        return failure;
    if (archived && (!zExec(db, QStringLiteral(" DELETE FROM ADSSATIR WHERE ") + zLinesOf(closed),
                            closed.params, &failure, ZStage::Other) ||
                     !zExec(db, QStringLiteral(" DELETE FROM ADISYON WHERE ") + closed.sql,
                            closed.params, &failure, ZStage::Other)))
        return failure;
    if (!zExec(db, QStringLiteral("INSERT INTO XRAP (TARIH,DEPT,SAAT,XRAP) VALUES (?,?,?,?)"),
               {SqlDialect::bindDate(plan.date), ReportFileDepartment(plan.department),
                LocalTimeText(plan.startedAt.time()), *reportText},
               &failure, ZStage::Other))
        return failure;
    if (!work.commit())
        return zFailure(ZStage::Other, QStringLiteral("COMMIT"), work.error());
    ZAttempt done;
    done.ok = true;
    return done;
}

// The Z report code (its default too) is a setting password: an empty stored code opens nothing.
// A code that is not set, or a wrong one, is told.
bool zCheckCode() {
    if (!ZReportCodeIsSet()) {
        ShowInfo(QStringLiteral("Z Raporu Şifresi Tanımlı Değil; Sistem Yöneticinize Başvurunuz."));
        return false;
    }
    const std::optional<QString> typed = DialogService::instance().askText(
        Translate(QStringLiteral("Şifre")), Translate(QStringLiteral("Z Raporu Şifresini Giriniz")),
        QString(), true);
    if (!typed)
        return false; // cancelled
    if (ZReportCodeMatches(*typed))
        return true;
    ShowInfo(QStringLiteral("Z Raporu Şifresi Hatalı; Z Raporu Alınmadı."));
    return false;
}

ZReportResult zCancelled() {
    ZReportResult r;
    r.cancelled = true;
    return r;
}

ZReportResult zFailed(const QString& error) {
    ShowBigMessage(QStringLiteral("Z Raporu Alınamadı.") + error, false, 20,
                   QStringLiteral("maroon"));
    ZReportResult r;
    r.error = error;
    return r;
}

int zCount(TZelvoriDB& db, const ZCondition& condition, bool* ok) {
    const StatementResult r = db.exec(
        QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE ") + condition.sql, condition.params);
    *ok = r.ok;
    if (!r.ok)
        HandleError(r.error);
    return r.ok ? r.value().toInt() : 0;
}

// After the commit: the head-office transfer, when asked for and every bill has left.
void zSendToHeadOffice(TZelvoriDB& db) {
    if (!SalesSentToHeadOffice())
        return;
    const StatementResult left = db.exec(QStringLiteral("SELECT COUNT(*) FROM ADISYON"));
    if (!left.ok || left.value().toInt() > 0)
        return;
    if (!db.dialect().isPostgres()) {
        HandleError(QStringLiteral("SP_POS_SATISLARI_MERKEZE_AKTAR bu veritabanında yok (SQLite); "
                                   "satışlar merkeze gönderilmedi."));
        return;
    }
    const StatementResult r = db.exec(QStringLiteral("CALL SP_POS_SATISLARI_MERKEZE_AKTAR()"));
    if (!r.ok)
        HandleError(QStringLiteral("SP_POS_SATISLARI_MERKEZE_AKTAR: ") + r.error);
}

void zPrintLayout(const ZPlan& plan) {
    const QString owner =
        plan.department.isEmpty() ? LoginContext::current().DepartmentCode : plan.department;
    if (DepartmentDayReportLayoutPrinted(owner))
        PrintStoredDayReport(plan.date, plan.department);
}

// Outside hotel mode the day is closed once no bill is left on it.
void zMoveDate(TZelvoriDB& db, const ZPlan& plan, ZReportResult* result) {
    if (HotelModeIgnoringBlanks())
        return;
    const bool always = DateMovesBeforeDayEnds();
    if (!always && Clock::today() == plan.date)
        return;
    const StatementResult left = db.exec(QStringLiteral(
        "SELECT COUNT(*) FROM ADISYON WHERE TARIH IN (SELECT MIN(TARIH) FROM PTARIH)"));
    if (!left.ok) {
        HandleError(left.error);
        return;
    }
    if (left.value().toInt() > 0)
        return;
    const QDate next = plan.date.addDays(1);
    if (!SetProgramDate(next))
        return;
    ResetSlipNumbers();
    result->dateMoved = true;
    result->newDate = next;
    ShowInfo(QStringLiteral("Gün Kapatıldı ; Program Tarihi :") + LocalDateText(next));
}

} // namespace

bool ZReportInProgress() {
    return zInProgress;
}

ZReportResult RunZReport(const ZReportRequest& request) {
    TFSDM* module = TFSDM::instance();
    if (!module)
        return zFailed(QStringLiteral("Veritabanı bağlantısı yok"));
    TZelvoriDB& db = module->DB;
    if (zInProgress) {
        ShowInfo(QStringLiteral("Z Raporu zaten alınıyor."));
        return zCancelled();
    }
    if (!zCheckCode())
        return zCancelled();
    if (!Confirm(
            QStringLiteral("Adisyonlarınız Arsivlenecek; Tüm İşlemlerinizi Tamamladınız mı ?")))
        return zCancelled();

    const ZProgressFlag flag;
    ZPlan plan;
    plan.department = request.department.trimmed();
    plan.date = ProgramDate();
    plan.startedAt = Clock::currentDateTime();
    if (plan.department.isEmpty() &&
        !Confirm(QStringLiteral("Tüm Departmanlara Ait Z Raporu Alınacak. Emin misiniz ?"))) {
        ShowInfo(QStringLiteral("İşlem Durduruldu !"));
        return zCancelled();
    }

    // Open bills: moved to the next day, or the run stops, or they are deleted; otherwise they
    // stay where they are and only the closed bills leave.
    const ZCondition day = zDayCondition(plan.department, plan.date);
    bool ok = true;
    const int open = zCount(db, zOpen(day), &ok);
    if (!ok)
        return zFailed(QString());
    bool openLeft = open > 0;
    if (openLeft && OpenBillsMayMove() &&
        Confirm(QStringLiteral("Açık Masalar Bir Gün Sonraya Aktarılsın Mı?"))) {
        plan.moveOpen = true;
        openLeft = false;
    }
    if (openLeft && OpenBillsStopTheRun()) {
        ShowInfo(QStringLiteral("Açık Adisyonlar Var Once Onları Kapatınız"));
        return zCancelled();
    }
    if (openLeft && OpenBillsMayBeDeleted() &&
        Confirm(QStringLiteral("Acık Adisyonlar Var Once Onlar Silinsin mi ?")))
        plan.deleteOpen = true;

    // Settings are read (and their defaults stored) before the transaction opens.
    const DayEndRunSettings run = ReadDayEndRunSettings();
    plan.archive = run.archive;
    plan.slips = run.stockSlips;
    if (run.consumptionSlips)
        plan.slipTable = QStringLiteral("TUKETIMFIS");
    plan.slipBranch = run.slipBranch;
    plan.xmlCopy = run.xmlCopy;

    ZReportResult result;
    // The questions after a failure are asked with the transaction rolled back; the next
    // attempt then rolls the accepted step back to its savepoint and goes on.
    for (;;) {
        const ZAttempt attempt = zRunTransaction(db, plan, &result.reportText);
        if (attempt.ok)
            break;
        if (attempt.stage == ZStage::Archive && !plan.archiveErrorAccepted) {
            if (!AskYesNo(QStringLiteral("ADISYON ARSIVE KALDIRMA ISLEMINDE HATA OLUSTU BUNA "
                                         "RAGMEN DEVAM ETMEK ISTER MISINIZ ? :") +
                          attempt.error))
                return zFailed(QStringLiteral("ISLEM KULLANICI TARAFINDAN IPTAL EDILDI"));
            zLog(QStringLiteral("Z Raporu Hatali SQL :") + attempt.statement +
                 QStringLiteral(" : ") + attempt.error);
            plan.archiveErrorAccepted = true;
            continue;
        }
        if (attempt.stage == ZStage::Slip && !plan.acceptedSlipErrors.contains(attempt.key)) {
            if (AskYesNo(QStringLiteral("Stoktan düşerken hata oluştu; Z Raporu alma işlemini "
                                        "iptal etmek ister misiniz ? ") +
                         attempt.error)) {
                zLog(QStringLiteral("Z Raporu Iptal Hatali SQL :") + attempt.statement);
                return zFailed(attempt.error);
            }
            zLog(QStringLiteral("Z Raporu Hatali SQL :") + attempt.statement);
            plan.acceptedSlipErrors.insert(attempt.key);
            continue;
        }
        zLog(QStringLiteral("Z Raporu Hatali SQL :") + attempt.statement + QStringLiteral(" : ") +
             attempt.error);
        return zFailed(attempt.error);
    }
    ShowStatus(QString());
    QString saveError;
    result.savedFile = SaveReportText(plan.department, result.reportText, &saveError);
    if (result.savedFile.isEmpty())
        HandleError(QStringLiteral("Rapor Kaydedilemedi : ") + saveError);
    else
        ShowInfo(QStringLiteral("Rapor Kaydedildi : ") + result.savedFile);

    ShowBigMessage(QStringLiteral("Z Raporu Tamamlandı."), false, 20, QStringLiteral("maroon"));
    zSendToHeadOffice(db);
    zPrintLayout(plan);
    zMoveDate(db, plan, &result);
    result.ok = true;
    return result;
}

} // namespace pos
