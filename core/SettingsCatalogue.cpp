/*
 * Builds the settings catalogue: every fixed Setting from SettingKeys.def as a constant, the list
 * of them, and an index by store, section and key. It also defines families of settings whose
 * section or key carries a department, computer or other variable part. The setting:: factories
 * make a family member with the family's default and flags. FindSetting maps a stored section and
 * key back to a catalogue entry, and SettingReadProblem compares a read's default with it.
 * ReadSetting and WriteSetting choose the store by the setting's store field.
 */
#include "core/SettingsCatalogue.h"

#include "core/IniStore.h"
#include "core/ParamStore.h"

#include <QHash>
#include <QRegularExpression>

namespace pos {

namespace setting {
// Each .def row becomes one constant; section, key, default and use go through QStringLiteral, so
// they must be string literals there, and `where` must name a SettingStore enumerator.
#define ZELVORI_SETTING(id, where, section, key, fallback, flags, usedBy)                          \
    const Setting id{QStringLiteral(section),                                                      \
                     QStringLiteral(key),                                                          \
                     QStringLiteral(fallback),                                                     \
                     SettingStore::where,                                                          \
                     (flags),                                                                      \
                     QStringLiteral(usedBy)};
#include "core/SettingKeys.def"
#undef ZELVORI_SETTING
} // namespace setting

const std::vector<const Setting*>& AllSettings() {
    // Built once on first call, in .def order; the pointers refer to the namespace-scope constants
    // above, which live for the whole program.
    static const std::vector<const Setting*> all = {
#define ZELVORI_SETTING(id, where, section, key, fallback, flags, usedBy) &setting::id,
#include "core/SettingKeys.def"
#undef ZELVORI_SETTING
    };
    return all;
}

namespace {

// One family: the section and key patterns its members match, and how a member is made.
struct Family {
    // Matched against the whole stored section; each pattern made here is anchored at both ends.
    QRegularExpression section;
    QRegularExpression key;
    // Default, flags and use given to every member; a member's store is always Shared, both from
    // member() and from FindSetting.
    QString fallback;
    unsigned flags;
    QString usedBy;
};

// The text is escaped, so "Urun" matches only "Urun" and a '.' in a literal matches only a dot.
QRegularExpression exactly(const QString& text) {
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(text) +
                              QLatin1Char('$'));
}

// Any non-empty head followed by `tail`.
QRegularExpression endingWith(const QString& tail) {
    // The head needs at least one character, so a bare tail such as " Kişi Sayısı Zorunlu" with
    // nothing before it is not a member.
    return QRegularExpression(QStringLiteral("^.+") + QRegularExpression::escape(tail) +
                              QLatin1Char('$'));
}

const QString kHappyHourTail = QStringLiteral(" Nolu Departmanda Happy Hour Uygula");
const QString kTableServiceTail = QStringLiteral(" Nolu Departmanda VASO Aktif");
const QString kPersonsTail = QStringLiteral(" Kişi Sayısı Zorunlu");
const QString kRates = QStringLiteral("İndirim Oranları");
const QString kDiscountTail = QStringLiteral(" Kodlu Departman Standart İndirim Oranı");
const QString kServiceTail = QStringLiteral(" Kodlu Departman Standart Servis Oranı");
const QString kDayReportTail = QStringLiteral("Nolu Departmanda X Raporunu Grafik Yazdir");
const QString kCutTail = QStringLiteral(" Kesme Komutu Gonder");
const QString kFirstPrinterTail = QStringLiteral(" Nolu Dept Tum Siparisler 1. Yazicidan Ciksin");
const QString kPrintCloseTail = QStringLiteral(" Kodlu Departmanda Odeme Alda Yazdir Aktif");
const QString kScan = QStringLiteral("DEZEDODAV");
const QString kScanDepartmentTail = QStringLiteral(" Nolu Departmanda Adisyon ve Siparis Yazdir");
const QString kScanStationTail = QStringLiteral(" Terminalde Adisyon ve Siparis Yazdir");
const QString kBill = QStringLiteral("Adisyon");
const QString kPrintsBills = QStringLiteral("Adisyonu Yazdir");
const QString kPrintsDirectly = QStringLiteral("Adisyonu Direkt Yazdir F.R.");
const QString kHoursTail = QStringLiteral(" Happy Hour Saatleri");
const QString kClosingBillTail = QStringLiteral(" Odemealda Adisyonu Yaz");
const QString kWithOrderTail = QStringLiteral(" Ara Hesapta Adisyon Yaz");
const QString kPrinters = QStringLiteral("Yazici Ayarlari");
const QString kBillPrinterTail = QStringLiteral(" Nolu Departman Adisyon Yazıcısı");
const QString kInvoicePrinterTail = QStringLiteral(" Nolu Departman Fatura Yazıcısı");
const QString kScanPrinterTail = QStringLiteral(" Nolu Departman Adisyon Yazicisi");
const QString kStationDepartments = QStringLiteral("POS un Calısabildigi Departmanlar");
const QString kStationAutoDepartment = QStringLiteral("POS un Otomatik Acilan Departman Kodu");
const QString kMarkers = QStringLiteral("Guncelleme");
const QString kCancelReasons = QStringLiteral("ADISYONIPTAL");
const QString kReportTitles = QStringLiteral("Rapor Baslik");
const QString kSlipNumbers = QStringLiteral("Fis Noları");

// Place 2 gives " Nolu Departman 2.GrupYazicisi"; no range is checked here, while placeKey in
// families() recognises only places 1 to 4.
QString placeTail(int place) {
    return QStringLiteral(" Nolu Departman %1.GrupYazicisi").arg(place);
}

// Owner "PC1" with department "3" gives "PC1 3" followed by the tail; an empty owner gives "3"
// followed by the tail. Both shapes match the family's endingWith pattern.
QString ownerKey(const QString& owner, const QString& department, const QString& tail) {
    return (owner.isEmpty() ? QString() : owner + QLatin1Char(' ')) + department + tail;
}

// The families, in the order of families().
enum FamilyId {
    FamilyHappyHour,
    FamilyTableService,
    FamilyPersons,
    FamilyDiscountRate,
    FamilyServiceRate,
    FamilyDayReportLayout,
    FamilyCut,
    FamilyFirstPrinter,
    FamilyPrintClose,
    FamilyScanDepartment,
    FamilyScanStation,
    FamilyPrintsBills,
    FamilyPrintsDirectly,
    FamilyHours,
    FamilyClosingBill,
    FamilyWithOrder,
    FamilyBillPrinter,
    FamilyInvoicePrinter,
    FamilyPlacePrinter,
    FamilyScanPrinter,
    FamilyComputerPlacePrinter,
    FamilyStationDepartments,
    FamilyStationAutoDepartment,
    FamilyMarkers,
    FamilyCancelReasons,
    FamilyReportTitles,
    FamilySlipNumbers,
};

const std::vector<Family>& families() {
    static const QRegularExpression anyKey(QStringLiteral("^.+$"));
    // Matches place printer keys with or without an owner head, for places 1 to 4 only.
    static const QRegularExpression placeKey(
        QStringLiteral("^.+ Nolu Departman [1-4]\\.GrupYazicisi$"));
    // FindSetting takes the first family whose two patterns both match. Where patterns overlap,
    // the earlier one wins; the station families, which accept any section, come before the
    // Guncelleme markers.
    static const std::vector<Family> list = {
        {exactly(QStringLiteral("Urun")), endingWith(kHappyHourTail), QStringLiteral("0"), kPlain,
         QStringLiteral("login, happy hour")},
        {exactly(kBill), endingWith(kTableServiceTail), QStringLiteral("1"), kPlain,
         QStringLiteral("main window")},
        {exactly(kBill), endingWith(kPersonsTail), QStringLiteral("1"), kPlain,
         QStringLiteral("table dialog")},
        {exactly(kRates), endingWith(kDiscountTail), QStringLiteral("0"), kPlain,
         QStringLiteral("bill discounts")},
        {exactly(kRates), endingWith(kServiceTail), QStringLiteral("0"), kPlain,
         QStringLiteral("bill service charge")},
        {exactly(QStringLiteral("X Raporu")), endingWith(kDayReportTail), QStringLiteral("0"),
         kPlain, QStringLiteral("X and Z reports")},
        {exactly(QStringLiteral("Kesme")), endingWith(kCutTail), QStringLiteral("1"), kPlain,
         QStringLiteral("bills, slips and day reports")},
        {exactly(QStringLiteral("Siparis")), endingWith(kFirstPrinterTail), QStringLiteral("0"),
         kPlain, QStringLiteral("order sending")},
        {exactly(QStringLiteral("Gorunum")), endingWith(kPrintCloseTail), QStringLiteral("1"),
         kPlain, QStringLiteral("bill closing")},
        {exactly(kScan), endingWith(kScanDepartmentTail), QStringLiteral("0"), kPlain,
         QStringLiteral("print station")},
        {exactly(kScan), endingWith(kScanStationTail), QStringLiteral("1"), kPlain,
         QStringLiteral("print station")},
        {endingWith(kBill), exactly(kPrintsBills), QStringLiteral("1"), kPlain,
         QStringLiteral("bill printing")},
        {endingWith(kBill), exactly(kPrintsDirectly), QStringLiteral("1"), kPlain,
         QStringLiteral("bill printing")},
        {exactly(QStringLiteral("Happy Hour")), endingWith(kHoursTail),
         QStringLiteral("00:00-24:00"), kPlain, QStringLiteral("complimentary hours")},
        {exactly(kBill), endingWith(kClosingBillTail), QStringLiteral("1"), kPlain,
         QStringLiteral("bill closing")},
        {exactly(kBill), endingWith(kWithOrderTail), QStringLiteral("1"), kPlain,
         QStringLiteral("order sending")},
        {exactly(kPrinters), endingWith(kBillPrinterTail), QString(), kComputed,
         QStringLiteral("printers")},
        {exactly(kPrinters), endingWith(kInvoicePrinterTail), QString(), kPlain,
         QStringLiteral("printers")},
        {exactly(kPrinters), placeKey, QString(), kPlain, QStringLiteral("printers")},
        {exactly(kPrinters), endingWith(kScanPrinterTail), QString(), kPlain,
         QStringLiteral("print station")},
        {endingWith(QLatin1Char(' ') + kPrinters), placeKey, QString(), kComputed,
         QStringLiteral("printers")},
        {anyKey, exactly(kStationDepartments), QString(), kComputed, QStringLiteral("login")},
        {anyKey, exactly(kStationAutoDepartment), QString(), kComputed, QStringLiteral("login")},
        {QRegularExpression(QStringLiteral("^Guncelleme( .*)?$")), anyKey, QStringLiteral("0"),
         kMarker, QStringLiteral("schema upgrade")},
        {exactly(kCancelReasons), anyKey, QStringLiteral("Misafir Itirazı"), kPlain,
         QStringLiteral("closed bills")},
        {exactly(kReportTitles), anyKey, QString(), kComputed, QStringLiteral("report layouts")},
        {exactly(kSlipNumbers), QRegularExpression(QStringLiteral("^0[1-8]$")), QStringLiteral("0"),
         kPlain, QStringLiteral("Z report")},
    };
    return list;
}

// A member of a family: the family's default, flags and use.
Setting member(FamilyId id, const QString& section, const QString& key) {
    // Indexing by the enum relies on FamilyId following the list order. The section and key are
    // used as given and are not checked against the family's patterns.
    const Family& f = families()[id];
    return Setting{section, key, f.fallback, SettingStore::Shared, f.flags, f.usedBy};
}

using Index = QHash<QString, const Setting*>;

// Joins store number, section and key with a separator character, so Shared (0) "Urun"/"X" and
// Station (1) "Urun"/"X" become different index keys.
QString indexName(SettingStore store, const QString& section, const QString& key) {
    return QString::number(int(store)) + QChar(0x1f) + section + QChar(0x1f) + key;
}

const Index& index() {
    // Filled once from AllSettings(). If the .def file repeats a store, section and key, only the
    // last pointer is kept, as QHash::insert replaces an existing value.
    static const Index byName = [] {
        Index names;
        for (const Setting* s : AllSettings())
            names.insert(indexName(s->store, s->section, s->key), s);
        return names;
    }();
    return byName;
}

// Null when that exact store, section and key is not a fixed setting; families are not consulted
// here.
const Setting* lookUp(SettingStore store, const QString& section, const QString& key) {
    return index().value(indexName(store, section, key), nullptr);
}

} // namespace

namespace setting {

Setting DepartmentHappyHour(const QString& department) {
    return member(FamilyHappyHour, QStringLiteral("Urun"), department + kHappyHourTail);
}

Setting DepartmentTableService(const QString& department) {
    return member(FamilyTableService, kBill, department + kTableServiceTail);
}

Setting DepartmentPersonsCompulsory(const QString& department) {
    return member(FamilyPersons, kBill, department + kPersonsTail);
}

Setting DepartmentDiscountRate(const QString& department) {
    return member(FamilyDiscountRate, kRates, department + kDiscountTail);
}

Setting DepartmentServiceRate(const QString& department) {
    return member(FamilyServiceRate, kRates, department + kServiceTail);
}

Setting DepartmentDayReportLayout(const QString& department) {
    return member(FamilyDayReportLayout, QStringLiteral("X Raporu"), department + kDayReportTail);
}

Setting DepartmentCutCommand(const QString& department) {
    return member(FamilyCut, QStringLiteral("Kesme"), department + kCutTail);
}

Setting DepartmentOrdersOnFirstPrinter(const QString& department) {
    return member(FamilyFirstPrinter, QStringLiteral("Siparis"), department + kFirstPrinterTail);
}

Setting DepartmentPrintAndCloseButton(const QString& department) {
    return member(FamilyPrintClose, QStringLiteral("Gorunum"), department + kPrintCloseTail);
}

Setting DepartmentScanPrinting(const QString& department) {
    return member(FamilyScanDepartment, kScan, department + kScanDepartmentTail);
}

Setting StationScanPrinting(const QString& computer) {
    return member(FamilyScanStation, kScan, computer + kScanStationTail);
}

// Here the name goes into the section, not the key: department name "Bar" gives section
// "BarAdisyon" and key "Adisyonu Yazdir".
Setting DepartmentPrintsBills(const QString& departmentName) {
    return member(FamilyPrintsBills, departmentName + kBill, kPrintsBills);
}

Setting DepartmentPrintsLayoutBillsDirectly(const QString& departmentName) {
    return member(FamilyPrintsDirectly, departmentName + kBill, kPrintsDirectly);
}

Setting DepartmentComplimentaryHours(const QString& departmentName) {
    return member(FamilyHours, QStringLiteral("Happy Hour"), departmentName + kHoursTail);
}

Setting StationPrintsClosingBill(const QString& computer) {
    return member(FamilyClosingBill, kBill, computer + kClosingBillTail);
}

Setting StationPrintsBillWithOrder(const QString& computer) {
    return member(FamilyWithOrder, kBill, computer + kWithOrderTail);
}

Setting DepartmentBillPrinter(const QString& owner, const QString& department) {
    return member(FamilyBillPrinter, kPrinters, ownerKey(owner, department, kBillPrinterTail));
}

Setting DepartmentInvoicePrinter(const QString& owner, const QString& department) {
    return member(FamilyInvoicePrinter, kPrinters,
                  ownerKey(owner, department, kInvoicePrinterTail));
}

Setting DepartmentPlacePrinter(const QString& owner, const QString& department, int place) {
    return member(FamilyPlacePrinter, kPrinters, ownerKey(owner, department, placeTail(place)));
}

Setting DepartmentScanBillPrinter(const QString& department) {
    return member(FamilyScanPrinter, kPrinters, department + kScanPrinterTail);
}

// The computer goes into the section: computer "K1", department "2" and place 3 give section "K1
// Yazici Ayarlari" and key "2 Nolu Departman 3.GrupYazicisi".
Setting ComputerPlacePrinter(const QString& computer, const QString& department, int place) {
    return member(FamilyComputerPlacePrinter, computer + QLatin1Char(' ') + kPrinters,
                  department + placeTail(place));
}

// The section is the bare computer name and the key is fixed, as in StationAutoDepartment below.
Setting StationDepartments(const QString& computer) {
    return member(FamilyStationDepartments, computer, kStationDepartments);
}

Setting StationAutoDepartment(const QString& computer) {
    return member(FamilyStationAutoDepartment, computer, kStationAutoDepartment);
}

// A fixed catalogue entry for "Sistem"/operation wins. Any other operation gets a secret setting
// made on the spot, with an empty default.
Setting OperationPassword(const QString& operation) {
    if (const Setting* known = lookUp(SettingStore::Shared, QStringLiteral("Sistem"), operation))
        return *known;
    return Setting{QStringLiteral("Sistem"), operation, QString(),
                   SettingStore::Shared,     kSecret,   QStringLiteral("operation passwords")};
}

Setting SchemaMarker(const QString& label) {
    return member(FamilyMarkers, kMarkers, label);
}

Setting CancelReason(const QString& key) {
    return member(FamilyCancelReasons, kCancelReasons, key);
}

Setting ReportTitle(const QString& database) {
    return member(FamilyReportTitles, kReportTitles, database);
}

// Two digits with a leading zero: slip 3 gives key "03", which matches the family's ^0[1-8]$,
// while slip 12 gives "12", which FindSetting does not place in this family.
Setting SlipNumber(int slip) {
    return member(FamilySlipNumbers, kSlipNumbers,
                  QStringLiteral("%1").arg(slip, 2, 10, QLatin1Char('0')));
}

} // namespace setting

// Looks in three steps: an exact Shared entry, then a Station entry under each possible
// "<computer>-" split, then the families. The first hit is returned as a copy.
std::optional<Setting> FindSetting(const QString& section, const QString& key) {
    if (const Setting* s = lookUp(SettingStore::Shared, section, key))
        return *s;
    // A workstation's row: "<computer>-<section>".
    for (qsizetype dash = section.indexOf(QLatin1Char('-')); dash > 0;
         dash = section.indexOf(QLatin1Char('-'), dash + 1)) {
        if (const Setting* s = lookUp(SettingStore::Station, section.mid(dash + 1), key))
            return *s;
    }
    for (const Family& f : families()) {
        if (f.section.match(section).hasMatch() && f.key.match(key).hasMatch())
            return Setting{section, key, f.fallback, SettingStore::Shared, f.flags, f.usedBy};
    }
    return std::nullopt;
}

// Database.Ini settings have no families; only fixed entries are recognised.
std::optional<Setting> FindDatabaseIniSetting(const QString& section, const QString& key) {
    if (const Setting* s = lookUp(SettingStore::DatabaseIni, section, key))
        return *s;
    return std::nullopt;
}

// Empty when the read agrees with the catalogue. Computed settings skip the default comparison,
// because the reader supplies their default. Reading a plain setting catalogued with "1" using
// default "0" gives a message naming both.
QString SettingReadProblem(const QString& section, const QString& key, const QString& fallback,
                           bool databaseIni) {
    const std::optional<Setting> s =
        databaseIni ? FindDatabaseIniSetting(section, key) : FindSetting(section, key);
    const QString name =
        QLatin1Char('"') + section + QStringLiteral("\"/\"") + key + QLatin1Char('"');
    if (!s)
        return name + QStringLiteral(" is not in the catalogue");
    if (!s->computed() && s->fallback != fallback)
        return name + QStringLiteral(" read with default \"") + fallback +
               QStringLiteral("\", the catalogue says \"") + s->fallback + QLatin1Char('"');
    return QString();
}

QString ReadSetting(const Setting& s) {
    return ReadSetting(s, s.fallback);
}

// The given default replaces the catalogue's; for Station settings ReadStationParam receives the
// catalogue section unchanged.
QString ReadSetting(const Setting& s, const QString& computedDefault) {
    switch (s.store) {
    case SettingStore::Station:
        return ReadStationParam(s.section, s.key, computedDefault);
    case SettingStore::DatabaseIni:
        return ReadDbIni(s.section, s.key, computedDefault);
    case SettingStore::Shared:
        break;
    }
    return ReadParam(s.section, s.key, computedDefault);
}

// Reads the copy of a named station: StationSection builds the section from the station and the
// catalogue section, which is read as a shared row with the catalogue default.
QString ReadStationSetting(const Setting& s, const QString& station) {
    return ReadParam(StationSection(station, s.section), s.key, s.fallback);
}

// Only "1", after trimming surrounding blanks, counts as on; "true", "2" or an empty value are
// off.
bool SettingOn(const Setting& s) {
    return ReadSetting(s).trimmed() == QLatin1String("1");
}

bool StationSettingOn(const Setting& s, const QString& station) {
    return ReadStationSetting(s, station).trimmed() == QLatin1String("1");
}

// The store picks the writer, just as ReadSetting picks the reader, so a value written here is
// read back from the same place.
void WriteSetting(const Setting& s, const QString& value) {
    switch (s.store) {
    case SettingStore::Station:
        WriteStationParam(s.section, s.key, value);
        return;
    case SettingStore::DatabaseIni:
        WriteDbIni(s.section, s.key, value);
        return;
    case SettingStore::Shared:
        break;
    }
    WriteParam(s.section, s.key, value);
}

void WriteStationSetting(const Setting& s, const QString& station, const QString& value) {
    WriteParam(StationSection(station, s.section), s.key, value);
}

// Any non-empty value shows as six stars, whatever its length, so the mask does not reveal that
// length; an empty value stays empty, showing nothing is set.
QString MaskedSettingValue(const QString& value) {
    return value.isEmpty() ? QString() : QStringLiteral("******");
}

} // namespace pos
