#include "printing/PrinterDefinitions.h"

#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"
#include "printing/PrintSettings.h"

namespace pos {
namespace PrinterDefinitions {

namespace {

// The owner of the keys the definition window writes: the computer when printers are defined
// per computer, else none.
QString definitionOwner() {
    return PrintersPerComputer() ? HostInfo::current().computerName : QString();
}

} // namespace

QString billPrinter(const QString& departmentCode) {
    const QString plain = DepartmentBillPrinter(definitionOwner(), departmentCode);
    if (!BillPrintersPerUser())
        return plain;
    // The user's own bill printer wins; the department's is its default.
    return DepartmentBillPrinter(HostInfo::current().userName, departmentCode, plain);
}

QString invoicePrinter(const QString& departmentCode) {
    return DepartmentInvoicePrinter(definitionOwner(), departmentCode);
}

QString placePrinter(const QString& departmentCode, int place) {
    if (place < 1 || place > 9)
        return {};
    if (!PrintersPerComputer())
        return DepartmentPlacePrinter(QString(), departmentCode, place);
    // Per computer, the order printers live in the computer's own section; what the definition
    // window wrote (the computer name in front of the key) is their default, so a printer
    // defined there is found too.
    return ComputerPlacePrinter(HostInfo::current().computerName, departmentCode, place,
                                DepartmentPlacePrinter(definitionOwner(), departmentCode, place));
}

void save(const QString& departmentCode, const DepartmentPrinters& printers) {
    StoreDepartmentBillPrinter(definitionOwner(), departmentCode, printers.bill.trimmed());
    StoreDepartmentInvoicePrinter(definitionOwner(), departmentCode, printers.invoice.trimmed());
    for (int place = 1; place <= 4; ++place)
        StoreDepartmentPlacePrinter(definitionOwner(), departmentCode, place,
                                    printers.places[place - 1].trimmed());
}

DepartmentPrinters load(const QString& departmentCode) {
    DepartmentPrinters printers;
    printers.bill = DepartmentBillPrinter(definitionOwner(), departmentCode);
    printers.invoice = DepartmentInvoicePrinter(definitionOwner(), departmentCode);
    for (int place = 1; place <= 4; ++place)
        printers.places[place - 1] =
            DepartmentPlacePrinter(definitionOwner(), departmentCode, place);
    return printers;
}

QStringList departments() {
    QStringList codes;
    const std::unique_ptr<TDDSet> rows =
        OpenQuery(QStringLiteral("SELECT KODU FROM DEPART ORDER BY KODU"));
    if (!rows)
        return codes; // reported by the query
    for (rows->first(); !rows->eof(); rows->next())
        codes << rows->value(QStringLiteral("KODU")).toString();
    return codes;
}

} // namespace PrinterDefinitions

bool SavePrinterDefinitions(const QString& departmentCode,
                            const PrinterDefinitions::DepartmentPrinters& printers) {
    const bool raw = RawOutputInUse();
    ShowInfo(raw ? QStringLiteral("Çalışma Paremetrelerine Göre Dos Çıktısı Kullanılacaktır")
                 : QStringLiteral("Çalışma Paremetrelerine Göre Windows Çıktısı Kullanılacaktır"));
    if (!Confirm(QStringLiteral(
            "Yazıcı Ayarları Çalışma Parametrelerine Aktarılacaktır, Emin misiniz ?")))
        return false;
    PrinterDefinitions::save(departmentCode, printers);
    ShowInfo(QStringLiteral("Yazıcı Ayarları Çalışma Parametrelerine Kaydedilmiştir. Lütfen "
                            "Konfig den kontrol ediniz."));
    return true;
}

} // namespace pos
