/*
 * Builds the X report as text lines from the bills the report condition selects. First one query
 * over those bills sums the payment, discount, cover and bill-kind totals into the result, and an
 * empty selection ends the report there. Then come the header, a fixed sequence of blocks (most
 * switched by settings) and the footer. Each block runs its own grouped queries with the same
 * condition and parameters appended, and is kept only when all of them succeed. The free functions
 * build that shared condition, read typed times, give the title and turn an access code into a
 * report mode.
 */
#include "printing/XReport.h"

#include "core/AuditLog.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/SqlDialect.h"
#include "core/TFSDM.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "pos/bill/ClosedBill.h"
#include "pos/bill/Departments.h"
#include "pos/bill/PosState.h"
#include "printing/PrintSettings.h"
#include "printing/ReportFormat.h"

#include <functional>

namespace pos {

namespace {

// The rule's length also sets the width of the blank line the footer writes.
const QString kXrapRule = QStringLiteral("-------------------------------");
const QString kXrapAmount = QStringLiteral("%13.2N");
// An amount followed by its share; callers pass the share as the second value.
const QString kXrapAmountShare = QStringLiteral("%13.2N%5.0F%%");
// A name and an amount, for blocks whose rows are a label or name followed by a sum.
const QString kXrapNameAmount = QStringLiteral("%-15.15S%14.2N");

// A percentage or average of a base of 0 is taken against 1.
double xrapBase(double base) {
    // With a zero base the part is returned unchanged: xrapShare(50, 0) gives 50 / 1 * 100 = 5000,
    // and an average over 0 covers equals the total.
    return base == 0 ? 1.0 : base;
}

// Percent of part in base, e.g. 25 of 200 gives 25 / 200 * 100 = 12.5.
double xrapShare(double part, double base) {
    return part / xrapBase(base) * 100.0;
}

// Normalises the bill kind so " ikram " and "IKRAM" compare equal in accumulate.
QString xrapKind(const QVariant& value) {
    return value.toString().trimmed().toUpper();
}

// Builds the lines block by block; a block's lines are kept only when all its queries ran.
class XrapBuilder {
public:
    // The condition is built once, and its parameters are reused by every query the builder runs.
    // db and request are held by reference, so both must outlive the builder.
    XrapBuilder(TZelvoriDB& db, const XReportRequest& request)
        : db_(db), request_(request), condition_(BuildXReportCondition(request, db.dialect())) {}

    XReportResult build();

private:
    using Rows = QList<QVariantList>;
    // Runs a select whose only placeholders are the report condition's.
    bool query(const QString& sql, Rows* rows);
    // Gives the writer a fresh line list and clears lastError_. On failure it records the name and
    // the error instead of any lines, so a half-written block never reaches the report.
    void block(const QString& name, const std::function<bool(QStringList&)>& write);
    // Padding on both sides lets callers glue the clause straight after "WHERE" or "AND" and
    // before "GROUP BY" or "AND", e.g. "WHERE" + " 1=1 AND ADISYON.TARIH=? " + "GROUP BY".
    QString rc() const { return QLatin1Char(' ') + condition_.sql + QLatin1Char(' '); }

    bool accumulate();
    void header();
    bool sales(QStringList& out);
    bool creditDetail(QStringList& out);
    bool accountDetail(QStringList& out);
    bool accountPayments(QStringList& out);
    bool currencies(QStringList& out);
    bool cards(QStringList& out);
    bool tickets(QStringList& out);
    bool discountService(QStringList& out);
    bool covers(QStringList& out);
    bool kinds(QStringList& out);
    bool products(QStringList& out, const QString& table, bool sold);
    bool revenueGroups(QStringList& out);
    bool ingredients(QStringList& out);
    bool waiters(QStringList& out);
    bool staff(QStringList& out);
    void footer();

    // The main connection; every query goes through execTolerant so a failure comes back as a
    // value.
    TZelvoriDB& db_;
    const XReportRequest& request_;
    XReportCondition condition_;
    // Filled step by step: totals by accumulate, lines by header, block and footer, and ok only at
    // the end of build.
    XReportResult result_;
    // Set by query or by a section's own statements, and read by block right after a writer
    // returns false.
    QString lastError_;
    // One "name: error" entry per failed block, reported together once the whole report is built.
    QStringList errors_;
};

// The select must use exactly the condition's placeholders, because only condition_.params is
// bound. On failure rows is left as it was and the error is kept for block.
bool XrapBuilder::query(const QString& sql, Rows* rows) {
    const StatementResult r = db_.execTolerant(sql, condition_.params);
    if (!r.ok) {
        lastError_ = r.error;
        return false;
    }
    *rows = r.rows;
    return true;
}

// Writers that always add a heading never return empty lines. For those, only a failed query
// leaves the block out.
void XrapBuilder::block(const QString& name, const std::function<bool(QStringList&)>& write) {
    QStringList lines;
    lastError_.clear();
    if (!write(lines)) {
        result_.failed << name;
        errors_ << name + QStringLiteral(": ") + lastError_;
        return;
    }
    if (lines.isEmpty())
        return;
    // A blank line comes before each kept block.
    result_.lines << QString();
    result_.lines << lines;
}

// Reads the columns by position: indexes 0–12 follow the select list, so changing its order means
// changing the indexes below.
bool XrapBuilder::accumulate() {
    QString sql = QStringLiteral("SELECT ONAKIT,OKK,OTICKET,OTICKET2,OTICKET3,OTICKET4,OACIK,"
                                 "TOPLAM,INDTOPLAM,INDTUTAR,SERVISTUTAR,KISI,TUR FROM ADISYON "
                                 "WHERE") +
                  rc();
    // Only this totals query adds the FISLI filter; the block queries use the plain condition.
    if (request_.mode == XReportMode::Restricted)
        sql += QStringLiteral(" AND ADISYON.FISLI=1");
    Rows rows;
    if (!query(sql, &rows)) {
        result_.error = QStringLiteral("X raporu için adisyonlar okunamadı: ") + lastError_;
        return false;
    }
    // Stops the report before the header. build then returns with ok false and this text as the
    // error.
    if (rows.isEmpty()) {
        result_.error = QStringLiteral("X Raporu Almak İçin Adisyon Yok");
        return false;
    }
    XReportTotals& t = result_.totals;
    for (const QVariantList& row : rows) {
        t.cash += row[0].toDouble();
        t.card += row[1].toDouble();
        // Columns 2–5 (OTICKET to OTICKET4) go into tickets[0] to tickets[3].
        for (int i = 0; i < 4; ++i)
            t.tickets[i] += row[2 + i].toDouble();
        t.credit += row[6].toDouble();
        const double total = row[7].toDouble();
        t.total += total;
        // Both discount columns of a bill are added into one discount total.
        t.discount += row[8].toDouble() + row[9].toDouble();
        t.service += row[10].toDouble();
        t.covers += row[11].toDouble();
        ++t.bills;
        // Any other kind, including an empty one, counts as sales. Both spellings "ZAYI" and
        // "ZAYII" count as waste.
        const QString kind = xrapKind(row[12]);
        if (kind == QLatin1String("PERSONEL"))
            t.staff += total;
        else if (kind == QLatin1String("ODENMEZ"))
            t.unpaid += total;
        else if (kind == QLatin1String("IKRAM"))
            t.complimentary += total;
        else if (kind == QLatin1String("ZAYI") || kind == QLatin1String("ZAYII"))
            t.waste += total;
        else
            t.sales += total;
    }
    // The base of the percentages in the "all kinds" block.
    t.allKinds = t.sales + t.staff + t.unpaid + t.complimentary + t.waste;
    // With IntegrationMode "0", only cash and card count as collected. Otherwise the first three
    // tickets and credit are added; tickets[3] is never part of it. Example: cash 100, card 50,
    // ticket 20, credit 30 gives 150 in mode "0" and 200 otherwise.
    const bool hotel = PosState::current().IntegrationMode == QLatin1String("0");
    t.collected = hotel ? t.cash + t.card
                        : t.cash + t.card + t.tickets[0] + t.tickets[1] + t.tickets[2] + t.credit;
    return true;
}

// Opens the report in header and closes it in footer; the wording follows EnglishCaptions.
QString xrapBanner() {
    return EnglishCaptions() ? QStringLiteral(" ***** ZELVORI POS SYSTEM *****")
                             : QStringLiteral(" ***** ZELVORI POS SISTEM *****");
}

// The clock's date and time are printed next to ProgramDate, which is a separate value and the one
// the condition filters on.
void XrapBuilder::header() {
    const QDateTime now = Clock::currentDateTime();
    const QString title =
        XReportTitle(request_.department, LookupDepartmentName(db_, request_.department));
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    result_.lines << xrapBanner() << QString()
                  << QStringLiteral("            TARIH   :") + now.date().toString(dateFormat)
                  << QStringLiteral("            P.TARIH :") + ProgramDate().toString(dateFormat)
                  << QStringLiteral("            SAAT    :") +
                         now.time().toString(QStringLiteral("HH:mm:ss"))
                  << QString() << title;
}

// Every share here is taken against collected. KALAN is the total not yet collected, e.g. total
// 250 and collected 200 give 50.
bool XrapBuilder::sales(QStringList& out) {
    const XReportTotals& t = result_.totals;
    out << QStringLiteral("  S A T I S     A N A L I Z I  ") << kXrapRule
        << QStringLiteral("TAHSILAT TOPLAMLARI       ORAN%")
        << QStringLiteral("------------------------- -----");
    const auto line = [&](const QString& label, double value) {
        out << label + FormatReport(kXrapAmountShare, {value, xrapShare(value, t.collected)});
    };
    line(QStringLiteral("NAKIT      : "), t.cash);
    line(QStringLiteral("K KARTI    : "), t.card);
    // Ticket lines appear under the same test that puts tickets into collected. TicketNames must
    // then give at least three names.
    if (PosState::current().IntegrationMode != QLatin1String("0")) {
        const QStringList names = TicketNames();
        // Each ticket line gets its own padding before the colon.
        const char* const suffixes[] = {"    :", "     :", "   :"};
        for (int i = 0; i < 3; ++i)
            line(names[i] + QString::fromLatin1(suffixes[i]) + QLatin1Char(' '), t.tickets[i]);
    }
    line(QStringLiteral("KREDI      : "), t.credit);
    line(QStringLiteral("ALINAN     : "), t.collected);
    out << QStringLiteral("TOPLAM     : ") + FormatReport(kXrapAmount, {t.total})
        << QStringLiteral("KALAN      : ") + FormatReport(kXrapAmount, {t.total - t.collected});
    return true;
}

// Returns false without running the account query when the room query fails.
bool XrapBuilder::creditDetail(QStringList& out) {
    Rows room, accounts;
    // Room credit in one line, account credit per bill kind.
    if (!query(QStringLiteral("SELECT SUM(OACIK) FROM ADISYON WHERE ADISYON.MKNO>0 AND") + rc() +
                   QStringLiteral("HAVING COUNT(*)>0"),
               &room) ||
        !query(QStringLiteral("SELECT ADISYON.TUR,SUM(OACIK) FROM ADISYON WHERE "
                              "ADISYON.MUSTERIID>0 AND") +
                   rc() + QStringLiteral("GROUP BY ADISYON.TUR ORDER BY ADISYON.TUR"),
               &accounts))
        return false;
    // This block has no section switch in build, so it is always part of the report.
    out << QStringLiteral("        KREDI DETAY            ");
    for (const QVariantList& row : room)
        out << FormatReport(kXrapNameAmount, {QStringLiteral("ODA KREDI"), row[0]});
    for (const QVariantList& row : accounts)
        out << FormatReport(kXrapNameAmount,
                            {QStringLiteral("CARI ") + row[0].toString().trimmed(), row[1]});
    return true;
}

// Open-account amounts of bills with a customer id, one line per customer name.
bool XrapBuilder::accountDetail(QStringList& out) {
    Rows rows;
    if (!query(QStringLiteral("SELECT MUSTERIADI,SUM(OACIK) FROM ADISYON WHERE "
                              "ADISYON.MUSTERIID>0 AND") +
                   rc() + QStringLiteral("GROUP BY MUSTERIADI ORDER BY MUSTERIADI"),
               &rows))
        return false;
    out << QStringLiteral("   AÇIK HESAP DETAY            ");
    for (const QVariantList& row : rows)
        out << FormatReport(kXrapNameAmount, {row[0], row[1]});
    return true;
}

// Does not use the report condition: the time window, department and bill state do not apply. It
// takes the account receipts of the whole program date for the cash account looked up by code.
bool XrapBuilder::accountPayments(QStringList& out) {
    const StatementResult desk =
        db_.execTolerant(QStringLiteral("SELECT CARIID FROM CARI WHERE TIP='KASA' AND KODU=?"),
                         {XReportCashAccountCode()});
    if (!desk.ok) {
        lastError_ = desk.error;
        return false;
    }
    // Without a cash account no receipt can belong to it.
    const QVariant account = desk.hasRows() ? desk.value() : QVariant(-1);
    // CARIISL.TARIH holds a time as well: the whole program date.
    const QDate day = ProgramDate();
    // A half-open range from the program date to the next day, so entries at any time of that day
    // fall in it.
    const QVariantList range = {SqlDialect::bindDate(day), SqlDialect::bindDate(day.addDays(1)),
                                account};
    const StatementResult receipts = db_.execTolerant(
        QStringLiteral("SELECT CARIUNVANI,EVRAKNO,ALACAK FROM QQZX_CARIISLEM WHERE "
                       "TARIH>=? AND TARIH<? AND CARIID2=? AND ALACAK<>0 "
                       "ORDER BY TARIH,CARIISLID"),
        range);
    const StatementResult sum = db_.execTolerant(
        QStringLiteral("SELECT SUM(ALACAK) FROM CARIISL WHERE TARIH>=? AND TARIH<? AND "
                       "CARIID2=? AND ALACAK<>0"),
        range);
    // Both statements run before the check; when both fail, the receipts error is the one kept.
    if (!receipts.ok || !sum.ok) {
        lastError_ = receipts.ok ? sum.error : receipts.error;
        return false;
    }
    out << QStringLiteral("CARI ODEMELER ");
    for (const QVariantList& row : receipts.rows)
        out << FormatReport(QStringLiteral("%-15.15S%-10.10S%4.2N"), {row[0], row[1], row[2]});
    const double received = sum.value().toDouble();
    out << QStringLiteral("CARI ODEME TOPLAMI ") +
               FormatReport(QStringLiteral("%10.2N"), {received});
    // Only the all-departments report adds the cash summary, e.g. sales cash 300 and receipts 120
    // give 420.
    if (request_.department.isEmpty()) {
        const double cash = result_.totals.cash;
        out << QStringLiteral("NAKIT KASA TOPLAM ")
            << FormatReport(kXrapNameAmount, {QStringLiteral("SATIS NAKIT  :"), cash})
            << FormatReport(kXrapNameAmount, {QStringLiteral("CARI NAKIT   :"), received})
            << FormatReport(kXrapNameAmount, {QStringLiteral("TOPLAM NAKIT :"), cash + received});
    }
    return true;
}

// Bills with cash and a foreign currency type, summed per currency in that currency and at their
// rate.
bool XrapBuilder::currencies(QStringList& out) {
    Rows rows;
    if (!query(QStringLiteral("SELECT ADISYON.DTURU,SUM(DOVIZTOPLAM),SUM(DOVIZTOPLAM*DOVIZKURU) "
                              "FROM ADISYON WHERE") +
                   rc() +
                   QStringLiteral("AND ADISYON.ONAKIT>0 AND COALESCE(ADISYON.DTURU,'')<>'' AND "
                                  "ADISYON.DTURU<>'TL' GROUP BY ADISYON.DTURU "
                                  "ORDER BY ADISYON.DTURU"),
               &rows))
        return false;
    out << QStringLiteral("ALINAN DÖVİZ ANALİZİ ");
    double home = 0;
    for (const QVariantList& row : rows) {
        out << FormatReport(QStringLiteral("%-10S%8.2N%8.2N"), {row[0], row[1], row[2]}) +
                   QStringLiteral(" TL");
        home += row[2].toDouble();
    }
    // The rest of the cash is shown as TL, e.g. cash 1000 with 400 of converted currency gives
    // 600.
    out << QStringLiteral("TL                 ") +
               FormatReport(QStringLiteral("%7.2N"), {result_.totals.cash - home}) +
               QStringLiteral(" TL");
    return true;
}

// Card payments summed per card type. Bills with no card amount are left out.
bool XrapBuilder::cards(QStringList& out) {
    Rows rows;
    if (!query(QStringLiteral("SELECT ADISYON.KKTURU,SUM(OKK) FROM ADISYON WHERE") + rc() +
                   QStringLiteral("AND ADISYON.OKK>0 GROUP BY ADISYON.KKTURU "
                                  "ORDER BY ADISYON.KKTURU"),
               &rows))
        return false;
    out << QStringLiteral("KREDİ KARTI    ANALİZİ ");
    for (const QVariantList& row : rows)
        out << FormatReport(kXrapNameAmount, {row[0], row[1]});
    return true;
}

// Only the OTICKET column is summed per ticket type; the other three ticket columns do not appear
// here.
bool XrapBuilder::tickets(QStringList& out) {
    Rows rows;
    if (!query(QStringLiteral("SELECT ADISYON.TICKETTURU,SUM(OTICKET) FROM ADISYON WHERE") + rc() +
                   QStringLiteral("AND ADISYON.OTICKET>0 GROUP BY ADISYON.TICKETTURU "
                                  "ORDER BY ADISYON.TICKETTURU"),
               &rows))
        return false;
    out << QStringLiteral("TİCKET    ANALİZİ              ");
    for (const QVariantList& row : rows)
        out << FormatReport(kXrapNameAmount, {row[0], row[1]});
    return true;
}

// Both shares are against the bills' total. xrapBase keeps a zero total from dividing by zero.
bool XrapBuilder::discountService(QStringList& out) {
    const XReportTotals& t = result_.totals;
    out << QStringLiteral("INDIRIM VE SERVIS ANALIZI ORT.%")
        << QStringLiteral("SERVIS  : ") +
               FormatReport(kXrapAmountShare, {t.service, xrapShare(t.service, t.total)})
        << QStringLiteral("INDIRIM : ") +
               FormatReport(kXrapAmountShare, {t.discount, xrapShare(t.discount, t.total)});
    return true;
}

// The average per bill always divides by at least 1, because accumulate stops when there are no
// bills. Zero covers are treated as 1.
bool XrapBuilder::covers(QStringList& out) {
    const XReportTotals& t = result_.totals;
    const QString format = QStringLiteral("%6G%13.2N");
    out << QStringLiteral("KISI-ADISYON       ORTALAMA(TL)")
        << QStringLiteral("KISI    : ") +
               FormatReport(format, {t.covers, t.total / xrapBase(t.covers)})
        << QStringLiteral("ADISYON : ") +
               FormatReport(format, {t.bills, t.total / xrapBase(t.bills)});
    return true;
}

// Each bill kind as a share of allKinds, so the lines above TOPLAM add up to about 100%.
bool XrapBuilder::kinds(QStringList& out) {
    const XReportTotals& t = result_.totals;
    out << QStringLiteral("      TUM ISLEMLER ANALIZI")
        << QStringLiteral("ISLEM TOPLAMLARI          ORAN%");
    const auto line = [&](const QString& label, double value) {
        out << label + FormatReport(kXrapAmountShare, {value, xrapShare(value, t.allKinds)});
    };
    line(QStringLiteral("SATIS   : "), t.sales);
    line(QStringLiteral("PERS/UYE: "), t.staff);
    line(QStringLiteral("ODENMEZ : "), t.unpaid);
    line(QStringLiteral("IKRAM   : "), t.complimentary);
    line(QStringLiteral("ZAYI    : "), t.waste);
    line(QStringLiteral("TOPLAM  : "), t.allKinds);
    return true;
}

// Used for sold lines (ADSSATIR) and returned lines (ADSIADE), so both tables need the same column
// names. Grouping by department and unit price means one product sold in two departments or at two
// prices gives two lines.
bool XrapBuilder::products(QStringList& out, const QString& table, bool sold) {
    const QString t = table + QLatin1Char('.');
    Rows rows;
    if (!query(QStringLiteral("SELECT URUN.ADI,SUM(") + t + QStringLiteral("ADET),SUM(") + t +
                   QStringLiteral("BIRIMFIYAT*") + t + QStringLiteral("ADET) FROM ") + table +
                   QStringLiteral(",ADISYON,STOK URUN WHERE URUN.STOKID=") + t +
                   QStringLiteral("STOKID AND ") + t +
                   QStringLiteral("FISCOUNTER=ADISYON.FISCOUNTER AND") + rc() +
                   QStringLiteral("GROUP BY ADISYON.DEPKODU,URUN.ADI,URUN.KODU,") + t +
                   QStringLiteral("BIRIMFIYAT") +
                   (sold ? QStringLiteral(",") + t + "STOKID" : QString()) +
                   QStringLiteral(" ORDER BY URUN.KODU,ADISYON.DEPKODU,") + t +
                   QStringLiteral("BIRIMFIYAT"),
               &rows))
        return false;
    out << (sold ? QStringLiteral("       URUNLER ANALIZI")
                 : QStringLiteral("       IADE URUNLER ANALIZI"))
        << QStringLiteral("URUN ADI       MIKT      TUTARI")
        << QStringLiteral("-------------- ---- -----------");
    for (const QVariantList& row : rows)
        out << FormatReport(QStringLiteral("%-14.14S%5.1F%10.2N"), {row[0], row[1], row[2]});
    // Only the sold block ends with the service, discount and total of the bills.
    if (sold) {
        const XReportTotals& totals = result_.totals;
        const QString format = QStringLiteral("%-16S%13.2N");
        out << FormatReport(format, {QStringLiteral("SERVIS         +"), totals.service})
            << FormatReport(format, {QStringLiteral("INDIRIM        -"), totals.discount})
            << FormatReport(format, {QStringLiteral("TUKETILEN URUN: "), totals.total});
    }
    return true;
}

// Each line's amount is reduced by its discount rate, with no rate counted as 0: 2 × 15 × (1 −
// 0.1) = 27.
bool XrapBuilder::revenueGroups(QStringList& out) {
    Rows rows;
    QString sql =
        QStringLiteral("SELECT GELIRGRUP.ADI,SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*"
                       "(1-COALESCE(ADSSATIR.INDORAN,0))) FROM ADSSATIR,STOK URUN,GELIRGRUP,"
                       "ADISYON WHERE URUN.STOKID=ADSSATIR.STOKID AND GELIRGRUP.KODU=URUN.GGRUP "
                       "AND ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER AND") +
        rc();
    // The clause starts straight after rc()'s trailing space and ends with its own space before
    // GROUP BY.
    if (XReportRevenueGroupsSalesOnly())
        sql += QStringLiteral("AND ADISYON.TUR='SATIS' ");
    sql += QStringLiteral("GROUP BY GELIRGRUP.KODU,GELIRGRUP.ADI ORDER BY GELIRGRUP.ADI");
    if (!query(sql, &rows))
        return false;
    out << QStringLiteral("   GELIR GRUPLARI ANALIZI    ");
    double sum = 0;
    for (const QVariantList& row : rows) {
        out << FormatReport(QStringLiteral("%-16.16S%13.2N"), {row[0], row[1]});
        sum += row[1].toDouble();
    }
    out << QStringLiteral("TOPLAM:         ") + FormatReport(kXrapAmount, {sum});
    return true;
}

// Raw material used is the number sold times the recipe rate, costed at SONALISF (no cost counts
// as 0). E.g. 3 sold × 0.2 = 0.6 units at 50 gives 30.
bool XrapBuilder::ingredients(QStringList& out) {
    Rows rows;
    if (!query(QStringLiteral("SELECT STOK.ADI,SUM(ADSSATIR.ADET*RECETE.ORAN),"
                              "SUM(ADSSATIR.ADET*RECETE.ORAN*COALESCE(STOK.SONALISF,0)) "
                              "FROM ADISYON,ADSSATIR,RECETE,STOK,STOK URUN WHERE "
                              "STOK.STOKID=RECETE.STOKID AND URUN.STOKID=RECETE.URUNID AND "
                              "ADSSATIR.STOKID=URUN.STOKID AND "
                              "ADSSATIR.FISCOUNTER=ADISYON.FISCOUNTER AND") +
                   rc() + QStringLiteral("GROUP BY STOK.KODU,STOK.ADI ORDER BY STOK.KODU"),
               &rows))
        return false;
    out << QStringLiteral("   HAMMADDE MALİYET ANALIZI")
        << QStringLiteral("STOK ADI      MIKT       TUTARI");
    double sum = 0;
    for (const QVariantList& row : rows) {
        out << FormatReport(QStringLiteral("%-13.13S%9.3F%10.2N"), {row[0], row[1], row[2]});
        sum += row[2].toDouble();
    }
    out << QStringLiteral("TUKETILEN HAM.: ") + FormatReport(QStringLiteral("%16.2N"), {sum});
    return true;
}

// Sums each bill's TOPLAM under its waiter, and the printed total is the sum of the lines.
bool XrapBuilder::waiters(QStringList& out) {
    Rows rows;
    // By the bill's waiter code, so a waiter no longer on file still shows with the code.
    if (!query(QStringLiteral("SELECT ADISYON.GARSONKODU,GARSON.GADI,SUM(ADISYON.TOPLAM) FROM "
                              "ADISYON LEFT JOIN GARSON ON ADISYON.GARSONKODU=GARSON.GKODU "
                              "WHERE") +
                   rc() +
                   QStringLiteral("GROUP BY ADISYON.GARSONKODU,GARSON.GADI "
                                  "ORDER BY ADISYON.GARSONKODU"),
               &rows))
        return false;
    out << QStringLiteral("   GARSON PERFORMANS ANALIZI")
        << QStringLiteral("GARSON             SATIS TUTARI");
    double sum = 0;
    for (const QVariantList& row : rows) {
        out << FormatReport(QStringLiteral("%-4S%-10.10S%13.2N"), {row[0], row[1], row[2]});
        sum += row[2].toDouble();
    }
    out << QStringLiteral("SATIS TOPLAMI : ") + FormatReport(QStringLiteral("%11.2N"), {sum});
    return true;
}

// Every bill kind other than 'SATIS', per customer code and name. build runs it only in full mode.
bool XrapBuilder::staff(QStringList& out) {
    Rows rows;
    if (!query(QStringLiteral("SELECT MUSTERIKODU,MUSTERIADI,SUM(TOPLAM) FROM ADISYON WHERE "
                              "ADISYON.TUR<>'SATIS' AND") +
                   rc() +
                   QStringLiteral("GROUP BY MUSTERIKODU,MUSTERIADI ORDER BY MUSTERIKODU,"
                                  "MUSTERIADI"),
               &rows))
        return false;
    out << QStringLiteral("PERSONEL  ODENMEZ IKRAM TOPLAMI")
        << QStringLiteral("PERSONEL           HARCA.TUTARI");
    double sum = 0;
    for (const QVariantList& row : rows) {
        // Per-person amounts use the %13.0N format while the total line uses %13.2N.
        out << FormatReport(QStringLiteral("%-4.4S%-14.14S%13.0N"), {row[0], row[1], row[2]});
        sum += row[2].toDouble();
    }
    out << FormatReport(QStringLiteral("%-18S%13.2N"), {QStringLiteral("PERSONEL TOPLAMI :"), sum});
    return true;
}

// A blank line as wide as the rule, then the banner.
void XrapBuilder::footer() {
    result_.lines << QString(kXrapRule.size(), QLatin1Char(' ')) << xrapBanner();
}

// Stops when accumulate fails, since several blocks read the totals. Otherwise the order of the
// calls below is the order of the report.
XReportResult XrapBuilder::build() {
    if (!accumulate())
        return result_;
    header();
    // The switch is checked once per section, while the report is being built.
    const auto on = XReportSectionOn;
    using Section = XReportSection;
    using Out = QStringList&;
    if (on(Section::Sales))
        block(QStringLiteral("Satış analizi"), [&](Out out) { return sales(out); });
    block(QStringLiteral("Kredi detayı"), [&](Out out) { return creditDetail(out); });
    if (on(Section::AccountCredit))
        block(QStringLiteral("Açık hesap detayı"), [&](Out out) { return accountDetail(out); });
    if (on(Section::AccountPayments))
        block(QStringLiteral("Cari ödemeler"), [&](Out out) { return accountPayments(out); });
    if (on(Section::Currencies))
        block(QStringLiteral("Döviz analizi"), [&](Out out) { return currencies(out); });
    if (on(Section::Cards))
        block(QStringLiteral("Kredi kartı analizi"), [&](Out out) { return cards(out); });
    if (on(Section::Tickets))
        block(QStringLiteral("Ticket analizi"), [&](Out out) { return tickets(out); });
    if (on(Section::DiscountService))
        block(QStringLiteral("İndirim ve servis"), [&](Out out) { return discountService(out); });
    if (on(Section::Covers))
        block(QStringLiteral("Kişi ve adisyon"), [&](Out out) { return covers(out); });
    if (on(Section::AllKinds))
        block(QStringLiteral("Tüm işlemler"), [&](Out out) { return kinds(out); });
    if (on(Section::ReturnedProducts))
        block(QStringLiteral("İade edilen ürünler"),
              [&](Out out) { return products(out, QStringLiteral("ADSIADE"), false); });
    if (on(Section::SoldProducts))
        block(QStringLiteral("Satılan ürünler"),
              [&](Out out) { return products(out, QStringLiteral("ADSSATIR"), true); });
    if (on(Section::RevenueGroups))
        block(QStringLiteral("Gelir grupları"), [&](Out out) { return revenueGroups(out); });
    if (on(Section::Ingredients))
        block(QStringLiteral("Hammadde maliyeti"), [&](Out out) { return ingredients(out); });
    if (on(Section::Waiters))
        block(QStringLiteral("Garson performansı"), [&](Out out) { return waiters(out); });
    if (request_.mode == XReportMode::Full && on(Section::StaffComplimentary))
        block(QStringLiteral("Personel ödenmez ikram"), [&](Out out) { return staff(out); });
    footer();
    // ok is true even when some blocks failed; those names are in failed and reported together
    // through HandleError.
    result_.ok = true;
    if (!errors_.isEmpty())
        HandleError(QStringLiteral("X raporunun bu bölümleri alınamadı:\n") +
                    errors_.join(QLatin1Char('\n')));
    return result_;
}

} // namespace

// A window counts as the whole day when it starts no later than 00:00:01 and ends no earlier than
// 23:59:59. The default 00:00:00–23:59:59 therefore adds no time filter.
bool XReportTimeWindow::wholeDay() const {
    return from <= QTime(0, 0, 1) && to >= QTime(23, 59, 59);
}

// One window per process, created on first call; callers change it through the returned reference.
XReportTimeWindow& CurrentXReportTimeWindow() {
    static XReportTimeWindow window;
    return window;
}

// Formats are tried in order and the first valid time wins. "1430" fails the two colon formats and
// "HHmmss", then "HHmm" reads it as 14:30.
QTime ParseXReportTime(const QString& text, const QTime& fallback) {
    const QString t = text.trimmed();
    for (const char* format : {"H:m:s", "H:m", "HHmmss", "HHmm", "Hmm", "H"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return fallback;
}

// Whitespace-only names count as empty, so the department code is shown instead.
QString XReportTitle(const QString& department, const QString& departmentName) {
    if (department.isEmpty())
        return QStringLiteral("Genel X Raporu");
    const QString name = departmentName.trimmed();
    return name.isEmpty() ? department : name;
}

// Parameters are appended in the order their placeholders are added to sql: window times, then
// department, then date.
XReportCondition BuildXReportCondition(const XReportRequest& request, const SqlDialect& dialect) {
    XReportCondition c;
    const XReportTimeWindow& w = request.window;
    // A whole-day window adds no placeholders, only a true condition the later " AND " parts can
    // follow.
    if (w.wholeDay()) {
        c.sql = QStringLiteral("1=1");
    } else {
        // The closing time of day as "HH:MM:SS" text on both engines.
        const QString closed = dialect.isPostgres()
                                   ? QStringLiteral("to_char(ADISYON.KSAATI,'HH24:MI:SS')")
                                   : QStringLiteral("time(ADISYON.KSAATI)");
        // A window that ends before it starts runs over midnight (a bar's night).
        const QString join = w.from <= w.to ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        // Times are zero-padded "HH:mm:ss" text, so comparing them as text matches time order. A
        // 22:00–02:00 window becomes closing >= 22:00:00 OR closing <= 02:00:00.
        c.sql = QStringLiteral("(") + closed + QStringLiteral(">=?") + join + closed +
                QStringLiteral("<=?)");
        const QString format = QStringLiteral("HH:mm:ss");
        c.params << w.from.toString(format) << w.to.toString(format);
    }
    // Closed bills only, unless XReportCountsOpenBills says to count open ones.
    if (!XReportCountsOpenBills())
        c.sql += QStringLiteral(" AND ") +
                 BillStateCondition(QStringLiteral("ADISYON.MASANO"), BillState::Closed);
    if (!request.department.isEmpty()) {
        c.sql += QStringLiteral(" AND ADISYON.DEPKODU=?");
        c.params << request.department;
    }
    c.sql += QStringLiteral(" AND ADISYON.TARIH=?");
    // The date filter applies to every window, including one that runs over midnight.
    c.params << SqlDialect::bindDate(ProgramDate());
    return c;
}

// Without a TFSDM instance it returns an error result and runs no query.
XReportResult BuildXReport(const XReportRequest& request) {
    TFSDM* sdm = TFSDM::instance();
    if (!sdm) {
        XReportResult none;
        none.error = QStringLiteral("Veritabanı bağlantısı yok.");
        return none;
    }
    XrapBuilder builder(sdm->DB, request);
    return builder.build();
}

// The restricted code is checked first, so a code that matches both opens the restricted report.
std::optional<XReportMode> XReportModeForCode(const QString& typed) {
    if (typed.isEmpty())
        return std::nullopt;
    if (RestrictedXReportCodeMatches(typed))
        return XReportMode::Restricted;
    if (FullXReportCodeMatches(typed))
        return XReportMode::Full;
    return std::nullopt;
}

// Cancelling returns nullopt with no warning; only a typed code that opens neither mode is told
// "Yetkiniz Yok".
std::optional<XReportMode> AskXReportMode() {
    const std::optional<QString> typed = DialogService::instance().askText(
        QStringLiteral("Şifre"), QStringLiteral("X Raporu Şifresini Giriniz"), QString(), true);
    if (!typed)
        return std::nullopt;
    const std::optional<XReportMode> mode = XReportModeForCode(*typed);
    if (!mode)
        ShowWarning(QStringLiteral("Yetkiniz Yok"));
    return mode;
}

} // namespace pos
