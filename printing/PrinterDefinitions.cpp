#include "printing/PrinterDefinitions.h"

#include "core/ParamStore.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "platform/DialogService.h"
#include "platform/HostInfo.h"

namespace pos {
namespace PrinterDefinitions {

namespace {

const QString kSection = QStringLiteral("Yazici Ayarlari");
const QString kBillTail = QStringLiteral(" Nolu Departman Adisyon Yazıcısı");
const QString kInvoiceTail = QStringLiteral(" Nolu Departman Fatura Yazıcısı");

bool byComputer() {
    return ParamOn(kSection, QStringLiteral("Yazicilar Bilgisayar Ismine Gore Tanimlansin"),
                   QStringLiteral("0"));
}

QString placeTail(int place) {
    return QStringLiteral(" Nolu Departman %1.GrupYazicisi").arg(place);
}

// The key the definition window writes: with the computer name in front when printers are
// defined per computer.
QString definitionKey(const QString& department, const QString& tail) {
    return (byComputer() ? HostInfo::current().computerName + ' ' : QString()) + department + tail;
}

} // namespace

QString billPrinter(const QString& departmentCode) {
    const QString plain = ReadParam(kSection, definitionKey(departmentCode, kBillTail), QString());
    if (!ParamOn(kSection, QStringLiteral("Departman Yazicisi NetworkUserName Gore"),
                 QStringLiteral("0")))
        return plain;
    // The user's own bill printer wins; the department's is its default.
    return ReadParam(kSection, HostInfo::current().userName + ' ' + departmentCode + kBillTail,
                     plain);
}

QString invoicePrinter(const QString& departmentCode) {
    return ReadParam(kSection, definitionKey(departmentCode, kInvoiceTail), QString());
}

QString placePrinter(const QString& departmentCode, int place) {
    if (place < 1 || place > 9)
        return {};
    const QString key = departmentCode + placeTail(place);
    if (!byComputer())
        return ReadParam(kSection, key, QString());
    // Per computer, the order printers live in the computer's own section; what the definition
    // window wrote (the computer name in front of the key) is their default, so a printer
    // defined there is found too.
    return ReadParam(
        HostInfo::current().computerName + ' ' + kSection, key,
        ReadParam(kSection, definitionKey(departmentCode, placeTail(place)), QString()));
}

void save(const QString& departmentCode, const DepartmentPrinters& printers) {
    WriteParam(kSection, definitionKey(departmentCode, kBillTail), printers.bill.trimmed());
    WriteParam(kSection, definitionKey(departmentCode, kInvoiceTail), printers.invoice.trimmed());
    for (int place = 1; place <= 4; ++place)
        WriteParam(kSection, definitionKey(departmentCode, placeTail(place)),
                   printers.places[place - 1].trimmed());
}

DepartmentPrinters load(const QString& departmentCode) {
    DepartmentPrinters printers;
    printers.bill = ReadParam(kSection, definitionKey(departmentCode, kBillTail), QString());
    printers.invoice = ReadParam(kSection, definitionKey(departmentCode, kInvoiceTail), QString());
    for (int place = 1; place <= 4; ++place)
        printers.places[place - 1] =
            ReadParam(kSection, definitionKey(departmentCode, placeTail(place)), QString());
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
    const bool raw = ReadParam(QStringLiteral("Printer"), QStringLiteral("Dos Çıktısı Kullan"),
                               QStringLiteral("0")) != QLatin1String("0");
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
