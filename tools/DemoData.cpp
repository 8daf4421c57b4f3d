/*
 * Fills an existing database file with a restaurant and hotel for a demo evening. The data covers
 * currencies, a branch and an admin user, departments and tables laid out on the map, revenue and
 * product groups, products with features and barcodes, waiter groups with rights, waiters with
 * their secrets, and agencies, guests, reservations and check-ins. FillDemoData refuses while a
 * data module is running. DemoModule points the program folder and start-up arguments at the file
 * and owns a data module of its own, restoring the process state when it is destroyed. Every
 * insert goes through one DemoWriter inside one UnitOfWork; after the first failure later
 * statements are skipped and nothing is committed. The settings, codes and file printers are
 * written after the data and before the commit.
 */
#include "tools/DemoData.h"

#include "auth/CardIdentity.h"
#include "core/ConnectionSettings.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "core/ProgramFolder.h"
#include "core/SettingsCatalogue.h"
#include "core/SqlDialect.h"
#include "core/TFSDM.h"
#include "core/UnitOfWork.h"
#include "dayend/DayEndSettings.h"
#include "platform/Clock.h"
#include "pos/PosSettings.h"
#include "pos/bill/BillSettings.h"
#include "printing/PrintSettings.h"
#include "printing/PrinterDefinitions.h"
#include "settlement/HotelFolios.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>

namespace pos {

namespace {

// ---- the restaurant's data ----------------------------------------------------------------

struct DemoDepartment {
    const char* code;
    const char* name;
    const char* kind;  // TUR: "B" outlets of the POS, "K" cash and card desks
    const char* group; // GRUBU: "KK" for the card types offered at payment
};
// Four outlets ("B") and five desks ("K"); three of the desks are in the card group "KK".
const DemoDepartment kDemoDepartments[] = {
    {"01", "RESTORAN", "B", ""}, {"02", "BAR", "B", ""},          {"03", "LOBBY BAR", "B", ""},
    {"04", "HAVUZ", "B", ""},    {"092", "POS KASA", "K", ""},    {"91", "KREDI KARTI", "K", ""},
    {"K1", "VISA", "K", "KK"},   {"K2", "MASTERCARD", "K", "KK"}, {"K3", "AMEX", "K", "KK"},
};

// Tables of a salon, numbered from `first`, in rows of the map's grid.
struct DemoSalon {
    // Code of a department in kDemoDepartments; tables of salons sharing a department are stacked
    // below one another.
    const char* department;
    const char* salon; // MASAGRUP; empty: none
    // Put before the table number: prefix "B" with first 1 gives B1 to B6.
    const char* prefix;
    int first;
    int count;
    // Picked by index modulo 3: SALON tables 1, 2, 3 and 4 get 4, 2, 6 and 4 seats.
    int seats[3]; // repeated over the tables
};
// Department 01 holds three salons in bands. SALON's 12 tables take rows 0 and 1, TERAS (tables 21
// to 26) row 2, and BAHÇE row 3.
const DemoSalon kDemoSalons[] = {
    {"01", "SALON", "", 1, 12, {4, 2, 6}}, {"01", "TERAS", "", 21, 6, {2, 4, 4}},
    {"01", "BAHÇE", "", 31, 6, {4, 6, 8}}, {"02", "", "B", 1, 6, {2, 2, 4}},
    {"03", "", "L", 1, 4, {2, 4, 4}},      {"04", "", "H", 1, 6, {4, 2, 2}},
};
// The map's cells (large icons) and the columns used here.
constexpr int kDemoCellWidth = 150;
constexpr int kDemoCellHeight = 130;
constexpr int kDemoMargin = 8;
// With six columns, table index 7 lands in column 1 of the band's second row: x = 8 + 150 = 158,
// and for band row 0, y = 8 + 130 = 138.
constexpr int kDemoColumns = 6;

struct DemoRevenueGroup {
    const char* code;
    const char* name;
    // A percentage. Products do not read this field; demoProducts derives their VAT from the
    // revenue code, and the two agree.
    double vat;
};
const DemoRevenueGroup kDemoRevenueGroups[] = {
    {"01", "YIYECEK", 10}, {"02", "ALKOLSUZ ICECEK", 10}, {"03", "ALKOLLU ICECEK", 20}};

// Product groups with the revenue group, kind (1 food, 2 beverage) and preparation place
// (1 kitchen, 2 bar) of their products.
struct DemoProductGroup {
    const char* code;
    const char* name;
    const char* revenue;
    const char* kind;
    // Written to HYERI for each product; the value 1 also makes the unit "PORSİYON", any other
    // "ADET".
    int place;
};
const DemoProductGroup kDemoProductGroups[] = {
    {"10", "BAŞLANGIÇLAR", "01", "1", 1},    {"11", "ÇORBALAR", "01", "1", 1},
    {"12", "IZGARALAR", "01", "1", 1},       {"13", "PİZZALAR", "01", "1", 1},
    {"14", "TATLILAR", "01", "1", 1},        {"20", "SOĞUK İÇECEKLER", "02", "2", 2},
    {"21", "SICAK İÇECEKLER", "02", "2", 2}, {"22", "BİRALAR", "03", "2", 2},
    {"23", "ŞARAPLAR", "03", "2", 2},        {"24", "KOKTEYLLER", "03", "2", 2},
};

struct DemoProduct {
    const char* group;
    const char* name;
    double price; // TL
    // Written as HLISTE 1, else 0.
    bool quickList;
    // Empty: no barcode, stored as NULL and with no BARKOD row.
    const char* barcode;
};
// Products get STOKID in table order, from 1, and codes padded to three digits: the sixth,
// Mercimek Çorbası, is U006.
const DemoProduct kDemoProducts[] = {
    {"10", "Humus", 95, false, ""},
    {"10", "Haydari", 85, false, ""},
    {"10", "Patlıcan Salatası", 90, false, ""},
    {"10", "Sigara Böreği", 110, false, ""},
    {"10", "Karides Güveç", 260, false, ""},
    {"11", "Mercimek Çorbası", 90, true, ""},
    {"11", "Ezogelin Çorbası", 90, false, ""},
    {"11", "Domates Çorbası", 95, false, ""},
    {"11", "İşkembe Çorbası", 130, false, ""},
    {"12", "Adana Kebap", 320, true, ""},
    {"12", "Urfa Kebap", 320, false, ""},
    {"12", "Izgara Köfte", 290, true, ""},
    {"12", "Tavuk Şiş", 260, false, ""},
    {"12", "Kuzu Pirzola", 480, false, ""},
    {"12", "Bonfile", 560, false, ""},
    {"13", "Pizza Margarita", 240, true, ""},
    {"13", "Karışık Pizza", 290, false, ""},
    {"13", "Sucuklu Pizza", 280, false, ""},
    {"13", "Ton Balıklı Pizza", 295, false, ""},
    {"14", "Künefe", 180, true, ""},
    {"14", "Baklava", 170, false, ""},
    {"14", "Sütlaç", 120, false, ""},
    {"14", "Kazandibi", 120, false, ""},
    {"14", "Dondurma", 110, false, ""},
    {"20", "Kola", 60, true, "8690000100017"},
    {"20", "Ayran", 45, false, ""},
    {"20", "Su", 25, true, "8690000100024"},
    {"20", "Maden Suyu", 35, false, "8690000100031"},
    {"20", "Limonata", 75, false, ""},
    {"20", "Portakal Suyu", 90, false, ""},
    {"21", "Çay", 30, true, ""},
    {"21", "Türk Kahvesi", 70, true, ""},
    {"21", "Espresso", 75, false, ""},
    {"21", "Latte", 95, false, ""},
    {"22", "Efes Fıçı 50 cl", 140, true, ""},
    {"22", "Efes Şişe 50 cl", 130, false, "8690000100048"},
    {"22", "Tuborg Şişe 50 cl", 135, false, "8690000100055"},
    {"22", "Corona 33 cl", 190, false, "8690000100062"},
    {"23", "Kırmızı Şarap Kadeh", 220, false, ""},
    {"23", "Beyaz Şarap Kadeh", 210, false, ""},
    {"23", "Roze Şarap Kadeh", 210, false, ""},
    {"23", "Kırmızı Şarap Şişe", 1100, false, ""},
    {"24", "Mojito", 320, false, ""},
    {"24", "Margarita Kokteyl", 340, false, ""},
    {"24", "Aperol Spritz", 330, false, ""},
    {"24", "Cosmopolitan", 340, false, ""},
    {"24", "Pina Colada", 330, false, ""},
};

struct DemoFeature {
    const char* product;
    const char* name;
    double price;
};
// Products are matched by exact name. A name absent from kDemoProducts stops the fill with an
// error. The price is the extra charge of the feature.
const DemoFeature kDemoFeatures[] = {
    {"Izgara Köfte", "Az pişmiş", 0},
    {"Izgara Köfte", "İyi pişmiş", 0},
    {"Bonfile", "Az pişmiş", 0},
    {"Bonfile", "Orta pişmiş", 0},
    {"Adana Kebap", "Acılı", 0},
    {"Adana Kebap", "Acısız", 0},
    {"Kola", "Buzsuz", 0},
    {"Kola", "Limonlu", 0},
    {"Karışık Pizza", "Ekstra peynir", 30},
    {"Türk Kahvesi", "Sade", 0},
    {"Türk Kahvesi", "Orta", 0},
    {"Türk Kahvesi", "Şekerli", 0},
};

struct DemoWaiter {
    const char* code;
    const char* name;
    // Passed to SetWaiterSecret, which stores it; DemoWaiterEntries lists it.
    const char* entry; // PIN or card number
    // Comma-separated department codes. An empty list is stored as NULL.
    const char* departments;
    // Written to GYETKI. Only the chief has one.
    const char* level;
    bool chief; // group "ŞEFLER", else "GARSONLAR"
};
const DemoWaiter kDemoWaiters[] = {
    {"AYSE", "Ayşe", "1111", "01", "", false},
    {"MEHMET", "Mehmet", "2222", "01,04", "", false},
    {"CAN", "Can", "3333", "02,03", "", false},
    {"ZEYNEP", "Zeynep", "4000123456", "01,02,03,04", "", false},
    {"SELIN", "Selin (Kasiyer)", "5555", "01,02,03,04", "", false},
    {"SEF", "Şef", "9999", "", "SEF", true},
};

// Operations of the waiter groups: waiters may do the first ones, chiefs everything.
const char* const kDemoWaiterRights[] = {"CEK ACMA",     "CEKTE VAZGEC", "MASA REZERV",
                                         "MASA TEMIZLE", "CEK KAPAT",    "ADISYON YAZ VE KAPAT",
                                         "ODA BUL"};
// Given to chiefs with YETKIVAR 1 and to waiters with YETKIVAR 0, so both groups have an explicit
// row for every right.
const char* const kDemoChiefRights[] = {"MASA KAPATMA", "INDIRIM SEC", "PESIN SATIS YAP",
                                        "KASA TOPLAM",  "CEK CAGIR",   "MASA YERLESTIRME"};

// The codes of the evening, as the README gives them.
struct DemoCodes {
    const char* system;      // "Sistem Şifresi": settings, printers, designs, definitions
    const char* xReport;     // the full X report
    const char* xRestricted; // the X report of the receipted bills only
    const char* zReport;     // the end of the day
};
// Stored by demoEvening and listed by DemoCodeEntries from this one place, so the two cannot
// differ.
const DemoCodes kDemoCodes = {"2468", "4321", "4320", "8765"};

// Example printers as files inside the program folder, so the evening works without hardware:
// bills and kitchen slips land in Cikti/ as the printer would receive them.
const char* const kDemoOutputFolder = "Cikti";
// The bill printer of every outlet. The folder is created by demoEvening before the printers are
// saved.
const char* const kDemoBillPrinter = "file:Cikti/ADISYON.txt";
const char* const kDemoKitchenPrinter = "file:Cikti/MUTFAK.txt";

struct DemoGuest {
    const char* first;
    const char* last;
    const char* nationality;
    const char* memberCard; // MISAFIR.KARTNO; empty: none
};
// Guests are inserted in this order, and kDemoRooms refers to them by index. Only the last one has
// a member card.
const DemoGuest kDemoGuests[] = {
    {"Ali", "Korkmaz", "TR", ""},  {"Elif", "Şahin", "TR", ""},
    {"John", "Smith", "GB", ""},   {"Anna", "Müller", "DE", ""},
    {"Olga", "Ivanova", "RU", ""}, {"Mert", "Aydın", "TR", "UYE-1001"},
};

struct DemoRoom {
    const char* room;
    const char* agency;
    const char* board; // PAN
    // Index 0 must be valid, because it is the holder. Index 1 set to -1 makes a one-person room.
    int guests[2];     // indexes into kDemoGuests; -1: none
};
// Room 101 has guests 0 and 1, so it gets KISI 2 and two REZKISI rows; every other room gets one.
const DemoRoom kDemoRooms[] = {
    {"101", "TUI", "AI", {0, 1}},     {"204", "JOLLY", "BB", {2, -1}},
    {"305", "TUI", "HB", {3, -1}},    {"402", "WALKIN", "AI", {4, -1}},
    {"512", "WALKIN", "BB", {5, -1}},
};
// Inserted with the code as name as well; rooms find the key of their agency through this code.
const char* const kDemoAgencies[] = {"TUI", "JOLLY", "WALKIN"};

// ---- the data module of the call ----------------------------------------------------------

// The shared data module started on the demo file, so that settings and waiter secrets take
// the program's own write path; the process state is restored afterwards.
class DemoModule {
public:
    // The current settings, arguments and folder are saved before anything changes. The folder,
    // arguments and parameter cache are set before TFSDM is built, so the module starts on the
    // demo file, which is passed by file name only. "/x/DB/demo.fdb" makes the program folder
    // "/x"; a file in any other folder makes that folder the program folder.
    explicit DemoModule(const QString& file)
        : settings_(ConnectionSettings::current()), arguments_(StartupArguments()),
          folder_(ProgramFolder::path()) {
        const QFileInfo info(file);
        QDir dir = info.absoluteDir();
        // A file in the program's "DB" folder is found from the program folder.
        if (dir.dirName().compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0)
            dir.cdUp();
        ProgramFolder::set(dir.absolutePath());
        StartupArguments() = QStringList{info.fileName()};
        ClearParamCache();
        module_ = std::make_unique<TFSDM>();
    }
    // The module goes first, then the cache, so no parameter read from the demo database survives
    // the restore.
    ~DemoModule() {
        module_.reset();
        ClearParamCache();
        ConnectionSettings::current() = settings_;
        StartupArguments() = arguments_;
        ProgramFolder::set(folder_);
    }
    // Not copyable: each copy's destructor would restore the global state again and share nothing
    // of the module.
    DemoModule(const DemoModule&) = delete;
    DemoModule& operator=(const DemoModule&) = delete;
    TFSDM& module() { return *module_; }

private:
    ConnectionSettings settings_;
    QStringList arguments_;
    QString folder_;
    std::unique_ptr<TFSDM> module_;
};

// Statements of the fill; the first failure is kept and the rest skipped.
class DemoWriter {
public:
    // error must point to a QString that lives as long as the writer; the first failure is written
    // through it.
    DemoWriter(TZelvoriDB& db, QString* error) : db_(db), error_(error) {}
    bool ok() const { return ok_; }
    // After a failure it returns an empty result without running anything. The error ends with the
    // first 80 characters of the SQL.
    StatementResult run(const QString& sql, const QVariantList& params = {}) {
        if (!ok_)
            return {};
        StatementResult r = db_.exec(sql, params);
        if (!r.ok)
            fail(r.error + QStringLiteral(" [") + sql.left(80) + ']');
        return r;
    }
    // Expects a row from RETURNING; a successful statement without rows also counts as a failure.
    // It returns 0 after any failure, and later statements using that 0 are skipped anyway.
    int insertedId(const QString& sql, const QVariantList& params) {
        const StatementResult r = run(sql, params);
        if (ok_ && !r.hasRows())
            fail(QStringLiteral("no key returned [") + sql.left(80) + ']');
        return ok_ ? r.value().toInt() : 0;
    }
    // Only the first failure's text reaches error; later ones just keep ok_ false.
    void fail(const QString& text) {
        if (ok_)
            *error_ = text;
        ok_ = false;
    }

private:
    TZelvoriDB& db_;
    QString* error_;
    bool ok_ = true;
};

// Reads the literals as UTF-8 so the Turkish letters survive.
QString demoCode(const char* text) {
    return QString::fromUtf8(text);
}

// Each foreign rate yields four rates on today's date. For USD 42.35: KUR1 42.13825, KUR2
// 42.56175, KUR3 41.9265 and KUR4 42.35. TL, at rate 1, gets no rate row.
void demoBasics(DemoWriter& w, const QDate& today) {
    const struct {
        const char* code;
        const char* name;
        const char* bankCode;
        double rate; // selling rate; the others are derived
    } currencies[] = {{"TL", "TURK LIRASI", "", 1},
                      {"USD", "AMERIKAN DOLARI", "USD", 42.35},
                      {"EURO", "EURO", "EUR", 49.40}};
    for (const auto& c : currencies) {
        // The start-up adds the home currency; the demo's row replaces it.
        w.run(QStringLiteral("DELETE FROM DOVIZ WHERE KODU=?"), {c.code});
        w.run(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI,TCMBKODU) VALUES (?,?,?)"),
              {c.code, c.name, c.bankCode});
        if (c.rate != 1)
            w.run(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES "
                                 "(?,?,?,?,?,?)"),
                  {SqlDialect::bindDate(today), c.code, c.rate * 0.995, c.rate * 1.005,
                   c.rate * 0.99, c.rate});
    }
    // Deleting first makes branch 01 and the ADMIN user replace any existing rows with these keys.
    w.run(QStringLiteral("DELETE FROM SUBELER WHERE SUBEKODU=?"), {"01"});
    w.run(QStringLiteral("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES (?,?)"), {"01", "Merkez"});
    w.run(QStringLiteral("DELETE FROM [USER] WHERE KODU=?"), {"ADMIN"});
    // The password is stored hashed. The user gets YETKISI 7, language "tr" and USERID 1.
    w.run(QStringLiteral("INSERT INTO [USER] (KODU,ADI,GOREVI,SIFRESI,YETKISI,DIL,YGRUBU,USERID) "
                         "VALUES (?,?,?,?,?,?,?,?)"),
          {"ADMIN", "Yönetici", "Sistem Yöneticisi", HashPassword("1234"), 7, "tr", 0, 1});
}

void demoDepartmentsAndTables(DemoWriter& w) {
    for (const DemoDepartment& d : kDemoDepartments) {
        const bool outlet = QLatin1String(d.kind) == QLatin1String("B");
        // Outlets get ISLEMTURU 1 and desks NULL; an empty group is also written as NULL rather
        // than an empty string.
        w.run(QStringLiteral(
                  "INSERT INTO DEPART (KODU,ADI,TUR,YI,ISLEMTURU,GRUBU) VALUES (?,?,?,1,?,?)"),
              {d.code, demoCode(d.name), d.kind,
               outlet ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)),
               *d.group ? QVariant(QString::fromLatin1(d.group))
                        : QVariant(QMetaType(QMetaType::QString))});
    }
    // Each salon is a band of rows of its own, so the map is tidy per salon and for all.
    QHash<QString, int> nextRow;
    // nextRow holds the next free band row per department; operator[] starts a new department at
    // row 0.
    for (const DemoSalon& s : kDemoSalons) {
        int& row = nextRow[s.department];
        for (int i = 0; i < s.count; ++i) {
            const int x = kDemoMargin + (i % kDemoColumns) * kDemoCellWidth;
            const int y = kDemoMargin + (row + i / kDemoColumns) * kDemoCellHeight;
            w.run(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU,XPOS,YPOS,"
                                 "MASAGRUP,ACIKLAMA) VALUES (?,?,?,0,?,?,?,'')"),
                  {s.department, demoCode(s.prefix) + QString::number(s.first + i), s.seats[i % 3],
                   x, y, demoCode(s.salon)});
        }
        // Rounds up to whole rows: 12 tables take 2 rows, 6 take 1 and 4 take 1.
        row += (s.count + kDemoColumns - 1) / kDemoColumns;
    }
}

void demoProducts(DemoWriter& w) {
    for (const DemoRevenueGroup& g : kDemoRevenueGroups)
        w.run(QStringLiteral("INSERT INTO GELIRGRUP (KODU,ADI,KDV) VALUES (?,?,?)"),
              {g.code, g.name, g.vat});
    QHash<QString, const DemoProductGroup*> groups;
    for (const DemoProductGroup& g : kDemoProductGroups) {
        groups.insert(g.code, &g);
        w.run(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI,TURU,POSAKTIF) VALUES "
                             "(?,?,'MAMUL',1)"),
              {g.code, demoCode(g.name)});
    }
    QHash<QString, int> ids;
    int id = 0;
    for (const DemoProduct& p : kDemoProducts) {
        // Dereferenced without a check, so every product's group must appear in
        // kDemoProductGroups.
        const DemoProductGroup& g = *groups.value(p.group);
        const double vat =
            QLatin1String(g.revenue) == QLatin1String("03") ? 20 : 10; // as the revenue group
        // Keys are set explicitly in table order. The name-to-id map lets features find their
        // product.
        ++id;
        ids.insert(demoCode(p.name), id);
        const QString barcode = demoCode(p.barcode);
        // Besides the columns above, drinks of revenue group "02" get AI 1, an empty barcode is
        // written as NULL, and kitchen items get the unit "PORSİYON" while bar items get "ADET".
        w.run(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU,SFIYAT1,SDOVIZ,GGRUP,"
                             "POSTURU,SATISKDV,KDV,HYERI,HLISTE,ACKZORUNLU,AI,ODENMEZ,BARKOD,"
                             "BIRIM) VALUES (?,?,?,?,'Mamul',?,'TL',?,?,?,?,?,?,0,?,0,?,?)"),
              {id, QStringLiteral("U%1").arg(id, 3, 10, QLatin1Char('0')), demoCode(p.name),
               p.group, p.price, g.revenue, g.kind, vat, int(vat), g.place, p.quickList ? 1 : 0,
               // all-inclusive guests get the soft and hot drinks free
               QLatin1String(g.revenue) == QLatin1String("02") ? 1 : 0,
               barcode.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : barcode,
               g.place == 1 ? QStringLiteral("PORSİYON") : QStringLiteral("ADET")});
        // A barcode is also recorded in BARKOD under the product's key.
        if (!barcode.isEmpty())
            w.run(QStringLiteral("INSERT INTO BARKOD (STOKID,BARKOD) VALUES (?,?)"), {id, barcode});
    }
    for (const DemoFeature& f : kDemoFeatures) {
        // Stops at the first unknown product, after the features before it were inserted; the
        // failure keeps the unit from committing.
        if (!ids.contains(demoCode(f.product))) {
            w.fail(QStringLiteral("unknown product of a feature: ") + demoCode(f.product));
            return;
        }
        w.run(QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,STOKID) VALUES (?,?,?)"),
              {demoCode(f.name), f.price, ids.value(demoCode(f.product))});
    }
}

void demoWaiters(DemoWriter& w) {
    // Both groups are created first, because their generated keys are needed by every right and
    // every waiter below.
    const int waiters = w.insertedId(
        QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI,SIFRE) VALUES (?,?) RETURNING GGRUPID"),
        {"GARSONLAR", QVariant(QMetaType(QMetaType::QString))});
    const int chiefs = w.insertedId(
        QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI,SIFRE) VALUES (?,?) RETURNING GGRUPID"),
        {QStringLiteral("ŞEFLER"), QVariant(QMetaType(QMetaType::QString))});
    // Rights both groups may use: one row per group, each with YETKIVAR 1.
    for (const char* right : kDemoWaiterRights) {
        for (int group : {waiters, chiefs})
            w.run(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                                 "(?,?,1)"),
                  {group, right});
    }
    for (const char* right : kDemoChiefRights) {
        w.run(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                             "(?,?,0)"),
              {waiters, right});
        w.run(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                             "(?,?,1)"),
              {chiefs, right});
    }
    for (const DemoWaiter& d : kDemoWaiters) {
        const QString departments = demoCode(d.departments);
        const int id = w.insertedId(
            QStringLiteral("INSERT INTO GARSON (GKODU,GADI,DEPKODU,GYETKI,GGRUPID) VALUES "
                           "(?,?,?,?,?) RETURNING ID"),
            {d.code, demoCode(d.name),
             departments.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : departments, d.level,
             d.chief ? chiefs : waiters});
        // Hashed with the key the program reads from this database.
        if (w.ok() && !SetWaiterSecret(id, demoCode(d.entry)))
            w.fail(QStringLiteral("the card or PIN of waiter ") + d.code + " was not stored");
    }
}

void demoHotel(DemoWriter& w, TZelvoriDB& db, const QDate& today, QString* error) {
    QHash<QString, int> agencies;
    // Maps each agency code to its generated key for the reservations.
    for (const char* code : kDemoAgencies)
        agencies.insert(code, w.insertedId(QStringLiteral("INSERT INTO ACENTA (KODU,ADI) VALUES "
                                                          "(?,?) RETURNING ACENTAID"),
                                           {code, code}));
    std::vector<int> guests;
    // Keys are pushed in table order, so the index i in kDemoRooms becomes guests[i]. A member
    // card adds KARTTURU "UYE", INDORAN 10 and REZYAPAN 1; otherwise these are empty, 0 and 0.
    for (const DemoGuest& g : kDemoGuests) {
        const QString card = demoCode(g.memberCard);
        guests.push_back(w.insertedId(
            QStringLiteral("INSERT INTO MISAFIR (AD,SOYAD,ADI,UYRUK,KARTNO,KARTTURU,INDORAN,"
                           "REZYAPAN,FITNESSUYE) VALUES (?,?,?,?,?,?,?,?,0) RETURNING MID"),
            {demoCode(g.first), demoCode(g.last), demoCode(g.first) + ' ' + demoCode(g.last),
             g.nationality, card.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : card,
             card.isEmpty() ? QString() : QStringLiteral("UYE"), card.isEmpty() ? 0 : 10,
             card.isEmpty() ? 0 : 1}));
    }
    for (const DemoRoom& r : kDemoRooms) {
        const DemoGuest& holder = kDemoGuests[r.guests[0]];
        // Holder name, last name first and upper-cased: guest 0 gives "KORKMAZ ALI".
        const QString name =
            demoCode(holder.last).toUpper() + ' ' + demoCode(holder.first).toUpper();
        const int persons = r.guests[1] < 0 ? 1 : 2;
        // The stay runs from two days ago to three days ahead, and the reservation was made twenty
        // days ago. The returned KNO links the check-in and the person rows.
        const int kno = w.insertedId(
            QStringLiteral("INSERT INTO RES (DURUM,ODANO,MADI1,ACENTAID,CITARIHI,COUTTARIHI,"
                           "HLIMITI,PAN,KONAKLAMA,AUTHCODE,RGUEST,ODA,KISI,MID,MUYRUK1,KTARIHI,"
                           "ODATIPI) VALUES ('I',?,?,?,?,?,5000,?,'STD','',0,1,?,?,?,?,'DBL') "
                           "RETURNING KNO"),
            {r.room, name, agencies.value(r.agency), SqlDialect::bindDate(today.addDays(-2)),
             SqlDialect::bindDate(today.addDays(3)), r.board, persons, guests[size_t(r.guests[0])],
             holder.nationality, SqlDialect::bindDateTime(today.addDays(-20).startOfDay())});
        // The check-in repeats the reservation under the same KNO, with check-out at 12:00 on the
        // departure day.
        w.run(QStringLiteral("INSERT INTO CIN (KNO,ODANO,MADI1,ACENTA,CITARIHI,COUTTARIHI,"
                             "HLIMITI,PAN,KONAKLAMA,RGUEST,ODA,KISI,MID,MUYRUK1,COSAATI) VALUES "
                             "(?,?,?,?,?,?,5000,?,'STD',0,1,?,?,?,?)"),
              {kno, r.room, name, r.agency, SqlDialect::bindDate(today.addDays(-2)),
               SqlDialect::bindDate(today.addDays(3)), r.board, persons,
               guests[size_t(r.guests[0])], holder.nationality,
               SqlDialect::bindDateTime(QDateTime(today.addDays(3), QTime(12, 0)))});
        // One row per person, with cards G<room>-<n>: room 101 gets G101-1 and G101-2.
        for (int person = 0; person < persons; ++person)
            w.run(QStringLiteral("INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO,KLIMITI) VALUES "
                                 "(?,?,?,?,2500)"),
                  {kno, person + 1, guests[size_t(r.guests[person])],
                   QStringLiteral("G%1-%2").arg(demoCode(r.room)).arg(person + 1)});
    }
    // Runs only after every insert succeeded. Its error text goes through error, then fail marks
    // the writer failed.
    if (w.ok() && !EnsureHotelFoliosOn(db, RequiredHotelFolios(), error))
        w.fail(*error);
}

// Ready for an evening: order slips on, the report codes and the system password set, a bill and
// a kitchen printer for every outlet.
void demoEvening() {
    // Printers are saved for the four "B" outlets only, each with the file bill printer and the
    // kitchen file in its first place.
    StoreOrderSlipsOn(true);
    StoreSystemPassword(demoCode(kDemoCodes.system));
    StoreXReportCodes(demoCode(kDemoCodes.xReport), demoCode(kDemoCodes.xRestricted));
    StoreZReportCode(demoCode(kDemoCodes.zReport));
    ProgramFolder::ensureFolder(demoCode(kDemoOutputFolder));
    for (const DemoDepartment& d : kDemoDepartments) {
        if (QLatin1String(d.kind) != QLatin1String("B"))
            continue;
        PrinterDefinitions::DepartmentPrinters printers;
        printers.bill = demoCode(kDemoBillPrinter);
        printers.places[0] = demoCode(kDemoKitchenPrinter);
        PrinterDefinitions::save(d.code, printers);
    }
}

} // namespace

// Built from the same constants that demoEvening stores, so the listing matches the database.
QStringList DemoCodeEntries() {
    return {QStringLiteral("system password: %1").arg(demoCode(kDemoCodes.system)),
            QStringLiteral("X report codes: %1 (full), %2 (receipted bills only)")
                .arg(demoCode(kDemoCodes.xReport), demoCode(kDemoCodes.xRestricted)),
            QStringLiteral("Z report code: %1").arg(demoCode(kDemoCodes.zReport)),
            QStringLiteral("printers: bill %1, kitchen %2")
                .arg(demoCode(kDemoBillPrinter), demoCode(kDemoKitchenPrinter))};
}

// One line per waiter in the form "CODE (name): entry", in table order.
QStringList DemoWaiterEntries() {
    QStringList lines;
    for (const DemoWaiter& d : kDemoWaiters)
        lines << QStringLiteral("%1 (%2): %3")
                     .arg(demoCode(d.code), demoCode(d.name), demoCode(d.entry));
    return lines;
}

bool FillDemoData(const QString& databaseFile, QString* error) {
    // Refuses while a module instance exists, because DemoModule swaps global state and builds a
    // module of its own.
    if (TFSDM::instance()) {
        *error = QStringLiteral("demo data is written without a running data module");
        return false;
    }
    // The file is never created here; it must already exist.
    if (!QFileInfo::exists(databaseFile)) {
        *error = databaseFile + QStringLiteral(" does not exist");
        return false;
    }
    DemoModule demo(databaseFile);
    TZelvoriDB& db = demo.module().DB;
    // On failure open sets error, and leaving the function destroys demo, which restores the
    // process state.
    if (!db.open(error))
        return false;
    const QDate today = Clock::today();
    UnitOfWork work(db);
    if (!work.started()) {
        *error = work.error();
        return false;
    }
    // All the steps run in turn even after a failure, but the writer skips their statements, so
    // the first error is the one reported.
    DemoWriter w(db, error);
    demoBasics(w, today);
    demoDepartmentsAndTables(w);
    demoProducts(w);
    demoWaiters(w);
    demoHotel(w, db, today, error);
    if (!w.ok())
        return false; // the unit rolls back
    // The map places the tables where the demo put them.
    WriteSetting(setting::Menu_MasalariXYPosGoreYerlestir, QStringLiteral("1"));
    // The wine by the bottle costs more than the default limit of a unit price.
    SetMaximumUnitPrice(10000);
    demoEvening();
    // Only a successful commit makes the data stay; on failure the unit's error replaces error.
    if (!work.commit()) {
        *error = work.error();
        return false;
    }
    return true;
}

} // namespace pos
