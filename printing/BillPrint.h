#pragma once

#include "platform/Task.h"
#include "pos/bill/TFDM.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace pos {

class TDDSet;
class TZelvoriDB;

// What a report-layout print of a bill receives.
struct BillLayoutData {
    const TDDSet* bill = nullptr;  // master band: the bill with names and VAT text
    const TDDSet* lines = nullptr; // detail band: the lines with product names
    QList<VatShare> vat;           // third band: the VAT per rate
    bool pageWise = true;          // slip printers take one page at a time
    bool preview = false;          // shown instead of printed
    QString printer;               // the bill printer (also in TargetPrinterName)
};
// Prints a bill's report layout ("Adisyon.FR3", "Adisyon2.FR3"); false when nothing was printed
// (the reason has been shown and logged). By default the report layouts print it directly or
// in their preview; replaceable (tests). Empty: the layout path is refused with a message.
using BillLayoutPrinter = std::function<bool(const QString& layout, const BillLayoutData& data)>;
BillLayoutPrinter& BillLayoutPrint();
// The VAT per rate of the bill's stored lines; nullopt when it could not be read (told: no bill
// is printed without its VAT lines).
std::optional<QList<VatShare>> BillVatShares(const TFDM& fdm);
std::optional<QList<VatShare>> BillVatShares(TZelvoriDB& db, int billId);
// The VAT per rate as the layouts' third data set (KDVORAN, KDVTUTAR).
std::unique_ptr<TDDSet> OpenVatShares(const QList<VatShare>& shares);

// How a closed bill was paid, as its print tells the guest.
struct BillPaymentFacts {
    double cash = 0, tendered = 0, card = 0;
    QString cardType;     // the card type's name (its code when it has none)
    double charged = 0;   // on the room's folio or the account
    bool account = false; // charged to an account (staff, member) rather than a room
    QString room, payer;  // the room and its guest, or the account's title
};
// The payment lines of a bill print: cash with what was tendered and the change, the card with
// its type, the room and guest or the account with a line to sign; empty for an unpaid bill.
QString BillPaymentText(const BillPaymentFacts& paid);

// The bill as its templates read it: every header column plus DEPADI, GADI, KASADI, TOPIND,
// TARIHI (date text), ACILIS (opening time), KDVTOPLAM, KDVDOKUM (VAT per rate as text),
// KDVORANI (the invoice VAT rate), MASA (the table the guest sat at, also on a closed bill)
// and ODEME (the payment lines of a closed bill, one per text line), all from the stored bill. Null
// when it could not be read (reported). The bill on screen, on its connection, or any stored bill
// (the print station).
std::unique_ptr<TDDSet> OpenBillPrintHeader(TFDM& fdm);
std::unique_ptr<TDDSet> OpenBillPrintHeader(TZelvoriDB& db, int billId);
// The lines as the templates read them: the line columns plus URUNADI, URUNKODU, GRUBU,
// FIYAT (unit price), TUTAR, INDTUTAR and KDVORAN; by person first when asked.
std::unique_ptr<TDDSet> OpenBillPrintLines(TFDM& fdm, bool byPerson = false);

struct BillPrintOptions {
    bool byPerson = false;    // the lines by person (the per-person page is shown)
    bool fullReprint = false; // every line, also in bill-at-table mode (reprint of a bill)
};

// Prints the open bill (interim: the "&Adisyon" button and interim prints; otherwise the
// print at payment): revenue shares saved, then the layout or the text template on the
// department's bill printer. Only a print that reached the printer (or was left out by the
// settings) marks the printed lines and adds them to YAZCOUNT; false otherwise (the reason
// has been shown and logged). A command: it goes on once the printer has answered.
Task<bool> PrintBill(TFDM& fdm, bool interim, BillPrintOptions options = {});

} // namespace pos
