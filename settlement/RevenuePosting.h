#pragma once

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace pos {

class TZelvoriDB;

// What every posting row of a bill carries, read once from the stored bill.
struct BillPostingHeader {
    int billId = 0;          // FISCOUNTER
    QString kind;            // TUR
    int folio = 0;           // MKNO
    int accountId = 0;       // MUSTERIID
    QString person;          // KISINO: FKISINO's first character, "1" when empty
    QString department;      // DEPKODU
    QString departmentName;  // DEPART.ADI
    QString authorised;      // YETKILI: the department name's first 10 characters
    QString time;            // SAAT: KSAATI, or now, as "HH:MM:SS"
    QString documentNo;      // ENO: FISNO, or ADISYONNO when the setting says so
    QString closingNo;       // FISNO
    QString note;            // FUNVANI
    QDate billDate;          // TARIH
    double billDiscount = 0; // INDORAN, a percentage
    double service = 0;      // SERVISORAN, a percentage
    double total = 0, cash = 0, card = 0, credit = 0; // TOPLAM, ONAKIT, OKK, OACIK
    QString cardType;                                 // KKTURU
    QString room;                                     // MODANO
};
bool ReadBillPostingHeader(TZelvoriDB& db, int billId, BillPostingHeader* header, QString* error);

// Which of the bill's lines a posting takes, by the product's ODENMEZ mark.
enum class RevenueLines { All, Payable, NonPayable };

// The net of one revenue group of the bill's lines.
struct RevenueGroupAmount {
    QString group;
    double net = 0;      // SUM(ADET × BIRIMFIYAT × (1 − line discount))
    double discount = 0; // SUM(ADET × BIRIMFIYAT × line discount)
    double gross = 0;    // SUM(ADET × BIRIMFIYAT)
};
// Lines whose product has no revenue group are not in any group (see ProductsWithoutRevenueGroup).
std::vector<RevenueGroupAmount> RevenueGroupAmounts(TZelvoriDB& db, int billId, RevenueLines lines,
                                                    QString* error);
// A group's posted amount: the bill discount and the service applied to its net, times the share.
double RevenueGroupDebit(const BillPostingHeader& header, double net, double share);

// The currency folio rows are kept in ("Adisyon"/"Folyoya Islenecek Doviz Kodu", default the
// home currency) and its "KUR4" rate of the program date (1 for the home currency).
struct PostingCurrency {
    QString code;
    double rate = 1;
};
// The folio's currency with the day's rate; nullopt (error set) when a foreign currency has no
// rate for the day: nothing is booked at a rate of 1.
std::optional<PostingCurrency> FolioPostingCurrency(QString* error);
PostingCurrency HomePostingCurrency();

// One FOLYOISL row per revenue group of the chosen lines.
struct RevenueRows {
    int folio = 0; // FOLYONO and ILKKNO
    double share = 0;
    PostingCurrency currency;
    RevenueLines lines = RevenueLines::All;
    int accountId = 0; // CARIID of staff-folio rows, 0 for none
    QString note;      // NOTE (the invoice title on guest folios)
};
// The ids and revenue groups of the rows written go to `posted`. Runs in the caller's unit of
// work; false with the error (nothing shown).
bool PostRevenueRows(TZelvoriDB& db, const BillPostingHeader& header, const RevenueRows& rows,
                     std::vector<std::pair<int, QString>>* posted, QString* error);

// A payment row without revenue group: DEPT is the desk, BORC the negative amount.
bool PostPaymentRow(TZelvoriDB& db, const BillPostingHeader& header, int folio, const QString& desk,
                    double amount, const PostingCurrency& currency, QString* error);

} // namespace pos
