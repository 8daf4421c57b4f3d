/*
 * Works out the VAT base, VAT and amount-in-words of the open bill's total, stores them in the
 * bill and prints the invoice template. PrintInvoice runs these steps in order. It checks that a
 * bill is open and lets the optional askParty callback fill in the party. It then writes and saves
 * the amounts through ApplyInvoiceAmounts, opens the print lines and header, and hands them to
 * PrintTemplate on the department's invoice printer. Any failing step ends the print with false
 * before anything reaches the printer.
 */
#include "printing/InvoicePrint.h"

#include "core/AuditLog.h"
#include "core/Formatting.h"
#include "core/LoginContext.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "pos/bill/TFDM.h"
#include "printing/BillPrint.h"
#include "printing/PrintSettings.h"
#include "printing/PrinterDefinitions.h"
#include "printing/TemplatePrint.h"

namespace pos {

namespace {
constexpr int kInvoiceWordsWidth = 80; // ADISYON.FYAZIYLA
} // namespace

InvoiceAmounts ComputeInvoiceAmounts(double total, double vatRate) {
    InvoiceAmounts amounts;
    // The total is taken as VAT-inclusive and the base is backed out of it: total 118 at rate 18
    // gives 100 / 118 × 118 = 100, and the VAT is then 18. InvoiceVatRate keeps the rate above
    // -100, so the divisor stays positive on that path.
    amounts.base = 100.0 / (vatRate + 100.0) * total;
    amounts.vat = total - amounts.base;
    // The words are cut to the column width so the bill can store them.
    amounts.words = AmountToWordsTL(total).left(kInvoiceWordsWidth);
    return amounts;
}

bool ApplyInvoiceAmounts(TFDM& fdm) {
    if (!fdm.hasBill())
        return false;
    const InvoiceAmounts amounts = ComputeInvoiceAmounts(
        fdm.tAdisyon.value(QStringLiteral("TOPLAM")).toDouble(), InvoiceVatRate());
    // The bill row must be put into edit mode before its columns are set; the save below commits
    // all three together.
    fdm.tAdisyon.edit();
    fdm.tAdisyon.setValue(QStringLiteral("MATRAH"), amounts.base);
    fdm.tAdisyon.setValue(QStringLiteral("KDV"), amounts.vat);
    fdm.tAdisyon.setValue(QStringLiteral("FYAZIYLA"), amounts.words);
    QString error;
    // A failed save is reported, and PrintInvoice stops on it, so no invoice prints with amounts
    // the bill did not keep.
    if (!fdm.SaveBill(&error)) {
        HandleError(QStringLiteral("Fatura tutarları kaydedilemedi: ") + error);
        return false;
    }
    return true;
}

Task<bool> PrintInvoice(TFDM& fdm, std::function<bool(TFDM&)> askParty) {
    if (!fdm.hasBill()) {
        ShowWarning(QStringLiteral("Fatura kesilecek açık adisyon yok."));
        co_return false;
    }
    // A cancelled party window stops the invoice before any amounts are written into the bill.
    if (askParty && !askParty(fdm))
        co_return false;
    if (!ApplyInvoiceAmounts(fdm))
        co_return false;
    // A bill with a blank department code is printed on the logged-in department's invoice
    // printer.
    QString department = fdm.tAdisyon.value(QStringLiteral("DEPKODU")).toString().trimmed();
    if (department.isEmpty())
        department = LoginContext::current().DepartmentCode;
    const QString printer = PrinterDefinitions::invoicePrinter(department);
    const std::unique_ptr<TDDSet> lines = OpenBillPrintLines(fdm);
    // The header is opened only when the lines opened.
    const std::unique_ptr<TDDSet> header = lines ? OpenBillPrintHeader(fdm) : nullptr;
    if (!lines || !header)
        co_return false; // the query reported why
    co_return co_await PrintTemplate(QStringLiteral("TPFatura.RPF"), header.get(), lines.get(),
                                     printer);
}

} // namespace pos
