/*
 * Turns a stored bill into folio postings in FOLYOISL. ReadBillPostingHeader loads once the fields
 * every row carries. PostRevenueRows sums the bill's lines per revenue group through
 * RevenueGroupAmounts, prices each group with RevenueGroupDebit and writes one row per group, in
 * the currency chosen by FolioPostingCurrency or HomePostingCurrency. PostPaymentRow writes the
 * negative counterpart of a payment. BORC stays in the home currency, and DOVIZTUTAR is BORC
 * divided by the currency's rate; failures come back as text in the caller's string.
 */
#include "settlement/RevenuePosting.h"

#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "core/TFSDM.h"
#include "core/TZelvoriDB.h"
#include "platform/Clock.h"
#include "pos/bill/RateOfDay.h"
#include "settlement/SettlementSettings.h"

namespace pos {

namespace {

// Empty when there is no TFSDM instance, so postings then carry an empty currency code.
QString revenueHomeCurrency() {
    TFSDM* module = TFSDM::instance();
    return module ? module->MainCurrencyName : QString();
}

// Appended verbatim to the grouping query; Payable also takes products whose ODENMEZ is NULL, and
// All adds no condition.
QString revenueLineFilter(RevenueLines lines) {
    switch (lines) {
    case RevenueLines::Payable:
        return QStringLiteral(" AND (STOK.ODENMEZ=0 OR STOK.ODENMEZ IS NULL)");
    case RevenueLines::NonPayable:
        return QStringLiteral(" AND STOK.ODENMEZ=1");
    case RevenueLines::All:
        break;
    }
    return QString();
}

} // namespace

bool ReadBillPostingHeader(TZelvoriDB& db, int billId, BillPostingHeader* header, QString* error) {
    const StatementResult bill = db.exec(
        QStringLiteral("SELECT ADISYON.TUR,ADISYON.MKNO,ADISYON.FKISINO,ADISYON.DEPKODU,"
                       "ADISYON.INDORAN,ADISYON.SERVISORAN,ADISYON.KSAATI,ADISYON.FISNO,"
                       "ADISYON.ADISYONNO,ADISYON.FUNVANI,ADISYON.MUSTERIID,ADISYON.TOPLAM,"
                       "ADISYON.ONAKIT,ADISYON.OKK,ADISYON.OACIK,ADISYON.KKTURU,ADISYON.TARIH,"
                       "DEPART.ADI,ADISYON.MODANO FROM ADISYON LEFT JOIN DEPART ON "
                       "DEPART.KODU=ADISYON.DEPKODU "
                       "WHERE ADISYON.FISCOUNTER=?"),
        {billId});
    // A missing bill is an error too, with its own message, so a true return means the header was
    // filled from one row.
    if (!bill.ok || !bill.hasRows()) {
        *error = bill.ok ? QStringLiteral("Adisyon Bulunamadı.") : bill.error;
        return false;
    }
    // The indexes below follow the column order of the SELECT above; inserting a column in the
    // middle shifts every later index.
    const QVariantList& h = bill.rows.first();
    BillPostingHeader& p = *header;
    p.billId = billId;
    p.kind = h.value(0).toString().trimmed();
    p.folio = int(h.value(1).toDouble());
    p.person = h.value(2).toString().trimmed().left(1);
    if (p.person.isEmpty())
        p.person = QStringLiteral("1");
    p.department = h.value(3).toString().trimmed();
    p.billDiscount = h.value(4).toDouble();
    p.service = h.value(5).toDouble();
    const QDateTime closedAt = SqlDialect::toDateTime(h.value(6));
    // A bill with no KSAATI takes the current clock time.
    p.time = (closedAt.isValid() ? closedAt : Clock::currentDateTime())
                 .toString(QStringLiteral("HH:mm:ss"));
    p.closingNo = h.value(7).isNull() ? QString() : h.value(7).toString().trimmed();
    const bool paperNumber = PaperNumberOnFolio();
    // Either choice is cut to 20 characters; with the setting off it is the closing number, which
    // is empty when FISNO is NULL.
    p.documentNo = (paperNumber ? h.value(8).toString().trimmed() : p.closingNo).left(20);
    p.note = h.value(9).toString().left(60);
    p.accountId = h.value(10).toInt();
    p.total = h.value(11).toDouble();
    p.cash = h.value(12).toDouble();
    p.card = h.value(13).toDouble();
    p.credit = h.value(14).toDouble();
    p.cardType = h.value(15).toString().trimmed();
    p.billDate = SqlDialect::toDate(h.value(16));
    p.departmentName = h.value(17).toString();
    // The LEFT JOIN leaves DEPART.ADI NULL for an unknown department, giving an empty name and an
    // empty YETKILI.
    p.authorised = p.departmentName.left(10);
    p.room = h.value(18).toString().trimmed();
    return true;
}

// The inner joins with STOK and GELIRGRUP drop lines whose product or group is missing. A failed
// query returns an empty list with `error` set, while no matching lines returns an empty list with
// `error` untouched, so callers tell the two apart by the error text.
std::vector<RevenueGroupAmount> RevenueGroupAmounts(TZelvoriDB& db, int billId, RevenueLines lines,
                                                    QString* error) {
    // A line without a discount (NULL) counts in full.
    const StatementResult groups = db.exec(
        QStringLiteral(
            "SELECT GELIRGRUP.KODU,SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*(1-COALESCE(ADSSATIR."
            "INDORAN,0))),SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT*COALESCE(ADSSATIR.INDORAN,0)),"
            "SUM(ADSSATIR.ADET*ADSSATIR.BIRIMFIYAT) FROM ADSSATIR,GELIRGRUP,STOK WHERE "
            "ADSSATIR.FISCOUNTER=? AND ADSSATIR.STOKID=STOK.STOKID AND STOK.GGRUP=GELIRGRUP.KODU") +
            revenueLineFilter(lines) +
            QStringLiteral(" GROUP BY GELIRGRUP.KODU ORDER BY GELIRGRUP.KODU"),
        {billId});
    std::vector<RevenueGroupAmount> amounts;
    if (!groups.ok) {
        *error = groups.error;
        return amounts;
    }
    // Each row becomes group, net, discount and gross in the SELECT's column order.
    for (const QVariantList& g : groups.rows)
        amounts.push_back({g.value(0).toString(), g.value(1).toDouble(), g.value(2).toDouble(),
                           g.value(3).toDouble()});
    return amounts;
}

double RevenueGroupDebit(const BillPostingHeader& header, double net, double share) {
    // Both percentages scale the net: with INDORAN 10, SERVISORAN 5, net 200 and share 0.5 the
    // debit is 0.9 × 1.05 × 200 × 0.5 = 94.5.
    return (100 - header.billDiscount) / 100 * ((header.service + 100) / 100) * net * share;
}

PostingCurrency HomePostingCurrency() {
    return {revenueHomeCurrency(), 1.0};
}

// An empty code, or one equal to the home currency in any letter case, books at rate 1 without
// reading rates. Otherwise the KUR4 rate of the program date is needed; a rate of 30, for example,
// turns a 94.5 debit into a DOVIZTUTAR of 3.15 in PostRevenueRows.
std::optional<PostingCurrency> FolioPostingCurrency(QString* error) {
    const QString home = revenueHomeCurrency();
    const QString code = FolioCurrencyCode(home);
    if (code.isEmpty() || code.compare(home, Qt::CaseInsensitive) == 0)
        return PostingCurrency{home, 1.0};
    const std::optional<double> rate = StoredRateOfDay(code, QStringLiteral("KUR4"), ProgramDate());
    if (!rate) {
        *error = QStringLiteral("Folyoya İşlenecek Döviz (%1) İçin Günün Kuru Girilmemiş; Döviz "
                                "Kurlarını Giriniz.")
                     .arg(code);
        return std::nullopt;
    }
    return PostingCurrency{code, *rate};
}

bool PostRevenueRows(TZelvoriDB& db, const BillPostingHeader& header, const RevenueRows& rows,
                     std::vector<std::pair<int, QString>>* posted, QString* error) {
    // A local string is checked instead of `error`, so text already in the caller's string cannot
    // be taken for a failed grouping query.
    QString failure;
    const std::vector<RevenueGroupAmount> groups =
        RevenueGroupAmounts(db, header.billId, rows.lines, &failure);
    if (!failure.isEmpty()) {
        *error = failure;
        return false;
    }
    const QDate day = ProgramDate();
    // Rows are written one group at a time; a failure stops the loop, and rows written before it
    // are not removed here.
    for (const RevenueGroupAmount& g : groups) {
        const double debit = RevenueGroupDebit(header, g.net, rows.share);
        // A group whose gross is zero or below is marked IADE "E". NOTE and CARIID go in as NULL
        // when empty or not positive. RETURNING gives the new FOLYOISLID for `posted`.
        const StatementResult added = db.exec(
            QStringLiteral(
                "INSERT INTO FOLYOISL (GELIRGRUBU,FOLYONO,ILKKNO,DEPT,BORC,DOVIZTUTAR,"
                "DOVIZKODU,INDTUTAR,IADE,TARIH,ADISYON,KISINO,SAAT,YIYECEK,ICECEK,"
                "YETKILI,ENO,NOTE,CARIID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?,?,?) "
                "RETURNING FOLYOISLID"),
            {g.group, rows.folio, rows.folio, header.department, debit, debit / rows.currency.rate,
             rows.currency.code.left(5), g.discount * rows.share,
             g.gross > 0 ? QString() : QStringLiteral("E"), SqlDialect::bindDate(day),
             header.billId, header.person, header.time, header.authorised, header.documentNo,
             rows.note.isEmpty() ? QVariant() : QVariant(rows.note),
             rows.accountId > 0 ? QVariant(rows.accountId) : QVariant()});
        // An insert that succeeds but returns no id counts as a failure.
        if (!added.ok || !added.hasRows()) {
            *error = added.ok ? QStringLiteral("Folyo kaydı yazılamadı.") : added.error;
            return false;
        }
        // `posted` may be null when the caller needs no ids.
        if (posted)
            posted->emplace_back(added.value().toInt(), g.group);
    }
    return true;
}

// Unlike revenue rows, this insert has no revenue group, a zero discount and an empty IADE, and it
// returns no id. BORC and DOVIZTUTAR are negated, so a payment of 100 at rate 1 posts -100.
bool PostPaymentRow(TZelvoriDB& db, const BillPostingHeader& header, int folio, const QString& desk,
                    double amount, const PostingCurrency& currency, QString* error) {
    const StatementResult added = db.exec(
        QStringLiteral("INSERT INTO FOLYOISL (FOLYONO,ILKKNO,DEPT,BORC,DOVIZTUTAR,DOVIZKODU,"
                       "INDTUTAR,IADE,TARIH,ADISYON,KISINO,SAAT,YIYECEK,ICECEK,YETKILI,ENO) "
                       "VALUES (?,?,?,?,?,?,0,'',?,?,?,?,0,0,?,?)"),
        {folio, folio, desk, -amount, -amount / currency.rate, currency.code.left(5),
         SqlDialect::bindDate(ProgramDate()), header.billId, header.person, header.time,
         header.authorised, header.documentNo});
    if (!added.ok)
        *error = added.error;
    return added.ok;
}

} // namespace pos
