#pragma once

#include "core/SettingKeys.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pos {

// Every fixed setting of the catalogue, in the order of SettingKeys.def.
const std::vector<const Setting*>& AllSettings();

// The families of settings whose section or key is built at run time. Each builder returns the
// setting of one member; FindSetting recognises every member.
namespace setting {
// "Urun"/<department> + " Nolu Departmanda Happy Hour Uygula".
Setting DepartmentHappyHour(const QString& department);
// "Adisyon"/<department> + " Nolu Departmanda VASO Aktif".
Setting DepartmentTableService(const QString& department);
// "Adisyon"/<department> + " Kişi Sayısı Zorunlu".
Setting DepartmentPersonsCompulsory(const QString& department);
// "İndirim Oranları"/<department> + " Kodlu Departman Standart İndirim Oranı" and "... Servis ...".
Setting DepartmentDiscountRate(const QString& department);
Setting DepartmentServiceRate(const QString& department);
// "X Raporu"/<department> + "Nolu Departmanda X Raporunu Grafik Yazdir" (no blank after the code).
Setting DepartmentDayReportLayout(const QString& department);
// "Kesme"/<department> + " Kesme Komutu Gonder".
Setting DepartmentCutCommand(const QString& department);
// "Siparis"/<department> + " Nolu Dept Tum Siparisler 1. Yazicidan Ciksin".
Setting DepartmentOrdersOnFirstPrinter(const QString& department);
// "Gorunum"/<department> + " Kodlu Departmanda Odeme Alda Yazdir Aktif".
Setting DepartmentPrintAndCloseButton(const QString& department);
// "DEZEDODAV"/<department> + " Nolu Departmanda Adisyon ve Siparis Yazdir".
Setting DepartmentScanPrinting(const QString& department);
// "DEZEDODAV"/<computer> + " Terminalde Adisyon ve Siparis Yazdir".
Setting StationScanPrinting(const QString& computer);
// <department name> + "Adisyon"/"Adisyonu Yazdir" and "Adisyonu Direkt Yazdir F.R.".
Setting DepartmentPrintsBills(const QString& departmentName);
Setting DepartmentPrintsLayoutBillsDirectly(const QString& departmentName);
// "Happy Hour"/<department name> + " Happy Hour Saatleri".
Setting DepartmentComplimentaryHours(const QString& departmentName);
// "Adisyon"/<computer> + " Odemealda Adisyonu Yaz" and <computer> + " Ara Hesapta Adisyon Yaz".
Setting StationPrintsClosingBill(const QString& computer);
Setting StationPrintsBillWithOrder(const QString& computer);
// "Yazici Ayarlari"/[<owner> + " "] + <department> + " Nolu Departman Adisyon Yazıcısı", the
// invoice printer (" Nolu Departman Fatura Yazıcısı") and the printer of place 1 to 4
// (" Nolu Departman <n>.GrupYazicisi").
Setting DepartmentBillPrinter(const QString& owner, const QString& department);
Setting DepartmentInvoicePrinter(const QString& owner, const QString& department);
Setting DepartmentPlacePrinter(const QString& owner, const QString& department, int place);
// "Yazici Ayarlari"/<department> + " Nolu Departman Adisyon Yazicisi": the printer of the print
// station, spelled without the dotless i.
Setting DepartmentScanBillPrinter(const QString& department);
// <computer> + " Yazici Ayarlari"/<department> + " Nolu Departman <n>.GrupYazicisi".
Setting ComputerPlacePrinter(const QString& computer, const QString& department, int place);
// <computer>/"POS un Calısabildigi Departmanlar" and "POS un Otomatik Acilan Departman Kodu"
// (a section named after the computer, without "-"); the defaults are computed.
Setting StationDepartments(const QString& computer);
Setting StationAutoDepartment(const QString& computer);
// "Sistem"/<operation>: the password of an operation, empty until set.
Setting OperationPassword(const QString& operation);
// "Guncelleme"/<label>: the marker of a once-only schema step.
Setting SchemaMarker(const QString& label);
// "ADISYONIPTAL"/<key>: one reason for cancelling a closed bill.
Setting CancelReason(const QString& key);
// "Rapor Baslik"/<database>: the title of a database's reports (default: the name).
Setting ReportTitle(const QString& database);
// "Fis Noları"/"01" to "08": the slip number counters.
Setting SlipNumber(int slip);
} // namespace setting

// The catalogue entry of a stored row (a section of another computer's settings included), or
// nullopt when the catalogue does not know it. A member of a family comes back built.
std::optional<Setting> FindSetting(const QString& section, const QString& key);
// The same for a key of Database.Ini.
std::optional<Setting> FindDatabaseIniSetting(const QString& section, const QString& key);

// What is wrong with a read of (section, key) with `fallback`: empty when the catalogue has the
// setting with this default (or a computed one).
QString SettingReadProblem(const QString& section, const QString& key, const QString& fallback,
                           bool databaseIni = false);

// ---- reading and writing through the catalogue
// The setting's value (created with its default on first read). A workstation setting is this
// computer's; `computedDefault` is for the settings whose default the reader works out.
QString ReadSetting(const Setting& s);
QString ReadSetting(const Setting& s, const QString& computedDefault);
// A workstation setting of the named computer.
QString ReadStationSetting(const Setting& s, const QString& station);
// On when the value is "1", blanks around it ignored.
bool SettingOn(const Setting& s);
bool StationSettingOn(const Setting& s, const QString& station);
void WriteSetting(const Setting& s, const QString& value);
void WriteStationSetting(const Setting& s, const QString& station, const QString& value);

// The text that stands for a secret value wherever settings are shown.
QString MaskedSettingValue(const QString& value);

} // namespace pos
