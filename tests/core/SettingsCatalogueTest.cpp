/*
 * Holds two groups of tests. The first is a source scanner: it finds each call that reads or
 * writes a setting by section and key, and each password call given a literal key. It reports
 * every call with its problem and is run on a sample and on the whole source tree. The second
 * group checks the settings catalogue itself: one entry per setting, lookup by the row's section
 * and key, near-duplicate keys and generated families. Database tests then check reads through the
 * catalogue: the first default stored wins, trailing-blank keys and station sections stay apart,
 * and password settings are hashed. They also check that a program start reads only catalogued
 * settings.
 */
#include "core/SettingsCatalogue.h"
#include "core/ParamCache.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "core/Passwords.h"
#include "tests/support/TestProgram.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace pos::test {
namespace {

// ---- the reads of settings in the source tree

// The files that make up the parameter store itself: the only ones that may read and write
// settings by section and key.
const QStringList kStoreFiles = {
    QStringLiteral("core/ParamStore.h"),        QStringLiteral("core/ParamStore.cpp"),
    QStringLiteral("core/IniStore.h"),          QStringLiteral("core/IniStore.cpp"),
    QStringLiteral("core/SettingsCatalogue.h"), QStringLiteral("core/SettingsCatalogue.cpp"),
    QStringLiteral("core/Passwords.h"),         QStringLiteral("core/Passwords.cpp")};

// One call found by the scan. An empty problem means the call is allowed, and the tree test counts
// these as the store's own calls.
struct SourceRead {
    QString where; // file:line
    QString call;
    QString problem; // empty for an allowed call
};

// Joins an argument made of one or more adjacent string literals, optionally wrapped in
// QStringLiteral, into their text, keeping escape sequences as written. For example,
// QStringLiteral("Max " "Birim") gives Max Birim. Any other argument, such as a variable or a
// call, gives a string starting with character 1, which callers test with startsWith(QChar(1)).
QString literalText(const QString& argument) {
    static const QRegularExpression literal(
        QStringLiteral(R"re(^\s*(?:QStringLiteral\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)\)?\s*$)re"));
    const QRegularExpressionMatch m = literal.match(argument);
    if (!m.hasMatch())
        return QStringLiteral("\x01"); // not a literal
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString text;
    for (auto it = piece.globalMatch(m.captured(1)); it.hasNext();)
        text += it.next().captured(1);
    return text;
}

// The arguments of the call whose "(" is at `open`, split at top-level commas.
QStringList callArguments(const QString& text, qsizetype open) {
    QStringList args;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"' && text[i - 1] != '\\')
            quoted = !quoted;
        if (!quoted) {
            if (c == '(' || c == '{')
                ++depth;
            if (c == ')' || c == '}') {
                if (depth == 0) {
                    args << current.trimmed();
                    return args;
                }
                --depth;
            }
            if (c == ',' && depth == 0) {
                args << current.trimmed();
                current.clear();
                continue;
            }
        }
        current += c;
    }
    return args;
}

// Every call in `text` that reads or writes a setting by its section and key, or names a
// setting's password by a literal key, with what is wrong with it.
std::vector<SourceRead> ScanSettingReads(const QString& file, const QString& text) {
    static const QRegularExpression raw(QStringLiteral(
        R"re(\b(ReadParam|ReadParamOf|ParamOn|ReadStationParam|ReadDbIni|ReadIni|WriteParam|)re"
        R"re(WriteParamOf|WriteStationParam|WriteDbIni|WriteIni)\s*\()re"));
    static const QRegularExpression literalPassword(QStringLiteral(
        R"re(\b(AskOperationPassword|AskSystemOrOperationPassword|SettingPasswordMatches|)re"
        R"re(SettingPasswordIsSet|StoreSettingPassword)\s*\(\s*(QStringLiteral|"))re"));
    // Comments name the functions too; they are not calls.
    QString code = text;
    static const QRegularExpression comment(QStringLiteral(R"re(//[^\n]*)re"));
    code.replace(comment, QString());
    const bool storeFile = kStoreFiles.contains(file);
    std::vector<SourceRead> found;
    const auto add = [&](qsizetype at, const QString& call, const QString& problem) {
        const int line = int(code.left(at).count(QLatin1Char('\n'))) + 1;
        found.push_back({file + ':' + QString::number(line), call, problem});
    };
    for (auto it = raw.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString function = m.captured(1);
        // capturedEnd() - 1 is the opening parenthesis the pattern ends on.
        const QStringList args = callArguments(code, m.capturedEnd() - 1);
        QString problem;
        if (!storeFile)
            problem = function + QStringLiteral(" by section and key outside the parameter store: "
                                                "declare the setting in SettingKeys.def and read "
                                                "it with ReadSetting");
        const bool read =
            function.startsWith(QLatin1String("Read")) || function == QLatin1String("ParamOn");
        // ReadIni takes one argument before the section, so its section, key and default sit one
        // place further on. For example, ReadIni(f, "S", "K", "d") reads section S.
        const int first = function == QLatin1String("ReadIni") ? 1 : 0;
        if (read && args.size() >= first + 2) {
            const QString section = literalText(args[first]);
            const QString key = literalText(args[first + 1]);
            // A call without a default argument counts as "0" for ParamOn and as not a literal for
            // the other functions.
            const QString fallback = args.size() > first + 2 ? literalText(args[first + 2])
                                     : function == QLatin1String("ParamOn")
                                         ? QStringLiteral("0")
                                         : QStringLiteral("\x01");
            // Only calls whose section and key are both literals can be compared with the
            // catalogue.
            if (!section.startsWith(QChar(1)) && !key.startsWith(QChar(1))) {
                const QString wrong = SettingReadProblem(
                    section, key, fallback.startsWith(QChar(1)) ? QString() : fallback,
                    function == QLatin1String("ReadDbIni"));
                // The problem is kept when the default is a literal, or when the section and key
                // are not in the catalogue. A default that is not a literal cannot be compared, so
                // a known key with such a default is not reported.
                if (!wrong.isEmpty() && (fallback.startsWith(QChar(1)) == false ||
                                         !FindSetting(section, key).has_value()))
                    problem += (problem.isEmpty() ? QString() : QStringLiteral("; ")) + wrong;
            }
        }
        // Every matched call is recorded, including allowed ones with an empty problem.
        add(m.capturedStart(), function, problem);
    }
    // A password call whose key argument starts with QStringLiteral or a quote is reported in any
    // file, store files included.
    for (auto it = literalPassword.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        add(m.capturedStart(), m.captured(1),
            m.captured(1) + QStringLiteral(" with a literal key: name the setting of the "
                                           "catalogue (setting::...)re"));
    }
    return found;
}

TEST(SettingsCatalogueScanTest, FindsLiteralReadsWrongDefaultsAndReadsAroundTheCatalogue) {
    const QString text = QStringLiteral(
        "bool a() { return ParamOn(QStringLiteral(\"Yeni Bolum\"), QStringLiteral(\"Yeni "
        "Anahtar\"),"
        " QStringLiteral(\"0\")); }\n"
        "// ReadParam(\"in\", \"a comment\", \"\") is no call\n"
        "QString b() { return ReadParam(QStringLiteral(\"Adisyon\"),\n"
        "    QStringLiteral(\"Max Birim Fiyat\"), QStringLiteral(\"10000\")); }\n"
        "QString c() { return ReadSetting(setting::Adisyon_MaxBirimFiyat); }\n"
        "bool d(const QString& t) { return SettingPasswordMatches(QStringLiteral(\"Sistem\"),"
        " QStringLiteral(\"Yeni Şifre\"), t); }\n");
    const std::vector<SourceRead> reads = ScanSettingReads(QStringLiteral("pos/New.cpp"), text);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].where, "pos/New.cpp:1");
    EXPECT_TRUE(reads[0].problem.contains("not in the catalogue"))
        << reads[0].problem.toStdString();
    EXPECT_EQ(reads[1].where, "pos/New.cpp:3");
    EXPECT_TRUE(reads[1].problem.contains("outside the parameter store"));
    EXPECT_TRUE(reads[1].problem.contains("the catalogue says \"1000\""))
        << reads[1].problem.toStdString();
    EXPECT_EQ(reads[2].call, "SettingPasswordMatches");
    EXPECT_FALSE(reads[2].problem.isEmpty());

    // Inside the store the calls themselves are allowed, a literal key is still checked.
    const std::vector<SourceRead> store =
        ScanSettingReads(QStringLiteral("core/ParamStore.cpp"), text);
    ASSERT_EQ(store.size(), 3u);
    EXPECT_TRUE(store[0].problem.contains("not in the catalogue"));
    EXPECT_TRUE(store[1].problem.startsWith("\"Adisyon\"/\"Max Birim Fiyat\" read with default"))
        << store[1].problem.toStdString();
}

// The acceptance test: every read of a setting in the program's sources goes through the
// catalogue; a literal key the catalogue lacks, or a default other than the catalogue's, fails.
TEST(SettingsCatalogueScanTest, TheProgramReadsEverySettingThroughTheCatalogue) {
    // Scans every .cpp and .h file under the source root, skipping top-level folders for tests,
    // benches, demos, cmake, anything starting with "build", and hidden folders.
    const QString root = QStringLiteral(ZELVORI_SOURCE_DIR);
    const QSet<QString> skipped = {QStringLiteral("tests"), QStringLiteral("bench"),
                                   QStringLiteral("demo"), QStringLiteral("cmake")};
    int files = 0;
    int storeCalls = 0;
    QStringList problems;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        const QString top = relative.section('/', 0, 0);
        if (skipped.contains(top) || top.startsWith(QLatin1String("build")) || top.startsWith('.'))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const SourceRead& r : ScanSettingReads(relative, QString::fromUtf8(file.readAll()))) {
            if (r.problem.isEmpty())
                ++storeCalls;
            else
                problems << r.where + QStringLiteral(": ") + r.problem;
        }
    }
    // The scan saw the tree: the store's own calls are there.
    EXPECT_GT(files, 300);
    // The minimum counts make a wrong or empty root fail, where it would otherwise pass with no
    // problems found.
    EXPECT_GT(storeCalls, 10);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

// ---- the catalogue itself

TEST(SettingsCatalogueTest, EverySettingHasOneEntryAndIsFoundByItsRowKey) {
    QSet<QString> names;
    for (const Setting* s : AllSettings()) {
        // The store kind is part of the name, so a shared entry and a station entry with the same
        // section and key do not count as duplicates.
        const QString name = QString::number(int(s->store)) + '|' + s->section + '|' + s->key;
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        EXPECT_FALSE(s->usedBy.isEmpty()) << name.toStdString();
        EXPECT_FALSE(s->section.isEmpty() || s->key.isEmpty()) << name.toStdString();
        // A shared setting is found by its own section. A station setting is found only under a
        // computer-prefixed section, and it reports the Station store. A Database.Ini setting is
        // found through FindDatabaseIniSetting. Found entries must carry the same default as the
        // entry they came from.
        switch (s->store) {
        case SettingStore::Shared: {
            const std::optional<Setting> found = FindSetting(s->section, s->key);
            ASSERT_TRUE(found) << name.toStdString();
            EXPECT_EQ(found->fallback, s->fallback);
            break;
        }
        case SettingStore::Station: {
            const std::optional<Setting> found =
                FindSetting(StationSection(QStringLiteral("KASA-1"), s->section), s->key);
            ASSERT_TRUE(found) << name.toStdString();
            EXPECT_EQ(found->store, SettingStore::Station);
            EXPECT_EQ(found->fallback, s->fallback);
            break;
        }
        case SettingStore::DatabaseIni:
            EXPECT_TRUE(FindDatabaseIniSetting(s->section, s->key)) << name.toStdString();
            break;
        }
    }
    EXPECT_GT(AllSettings().size(), 350u);
}

TEST(SettingsCatalogueTest, NearDuplicateKeysAreDifferentSettings) {
    struct Pair {
        QString section, key, other;
    };
    // Each pair differs only by a leading or trailing blank, one letter, or a suffix. The first
    // key must be found as itself. The second is compared only when the catalogue holds it.
    const std::vector<Pair> pairs = {
        {"Gorunum", "UrunArama Tusları Alanının Yukseligi ",
         "UrunArama Tusları Alanının Yukseligi"},
        {"POS", "KartGoster de Bakiye Goster ", "KartGoster de Bakiye Goster"},
        {"Hafele", " Okuyucu Aktif", "Okuyucu Aktif"},
        {"Adisyon", "Urunler Sadece Fiyat Tanımlanalan Departmanlara Gore Gelsin",
         "Urunler Sadece Fiyat Tanımlanan Departmanlara Gore Gelsin"},
        {"Raporlar", "Zaman Asimi Suresi", "Zaman Asimi Suresi (sn)"},
        {"Okuyucu", "Yok:0/Hafele:1/Mifare:2", "Yok:0/Hafele:1/Mifare:2/RfID:3"},
    };
    for (const Pair& p : pairs) {
        const std::optional<Setting> one = FindSetting(p.section, p.key);
        const std::optional<Setting> other = FindSetting(p.section, p.other);
        ASSERT_TRUE(one) << p.key.toStdString();
        EXPECT_EQ(one->key, p.key);
        if (other) {
            EXPECT_EQ(other->key, p.other);
        }
    }
    // Sections spelled two ways are two sections.
    EXPECT_TRUE(FindSetting("Görünüm", "Barkod Paneli Aktif"));
    EXPECT_FALSE(FindSetting("Gorunum", "Barkod Paneli Aktif"));
    EXPECT_TRUE(FindSetting("Rapor Tasarım", "Raporlarken SQL i Filitreleri ile Birlikte Göster"));
    EXPECT_FALSE(FindSetting("Rapor Tasarim", "Raporlarken SQL i Filitreleri ile Birlikte Göster"));
    EXPECT_NE(setting::Adison_AdisyonUSDKuru.section, setting::Adisyon_AdisyonUSDDovizKodu.section);
    // A workstation setting is not found under the shared section, nor the other way round.
    EXPECT_FALSE(FindSetting("Garson", "Garson Sifre Sor"));
    EXPECT_FALSE(FindSetting("KASA1-Fatura", "KDV Oranı"));
}

TEST(SettingsCatalogueTest, FamiliesAreBuiltAndRecognised) {
    const std::vector<Setting> members = {
        setting::DepartmentHappyHour("05"),
        setting::DepartmentTableService("05"),
        setting::DepartmentDiscountRate("05"),
        setting::DepartmentServiceRate("05"),
        setting::DepartmentDayReportLayout("05"),
        setting::DepartmentCutCommand("05"),
        setting::DepartmentOrdersOnFirstPrinter("05"),
        setting::DepartmentPrintAndCloseButton("05"),
        setting::DepartmentScanPrinting("05"),
        setting::StationScanPrinting("KASA1"),
        setting::DepartmentPrintsBills("BAR"),
        setting::DepartmentPrintsLayoutBillsDirectly("BAR"),
        setting::DepartmentComplimentaryHours("BAR"),
        setting::StationPrintsClosingBill("KASA1"),
        setting::StationPrintsBillWithOrder("KASA1"),
        setting::DepartmentBillPrinter("ayse", "05"),
        setting::DepartmentInvoicePrinter(QString(), "05"),
        setting::DepartmentPlacePrinter(QString(), "05", 3),
        setting::DepartmentScanBillPrinter("05"),
        setting::ComputerPlacePrinter("KASA1", "05", 2),
        setting::StationDepartments("KASA1"),
        setting::StationAutoDepartment("KASA1"),
        setting::SchemaMarker("KOLON EKLENDI"),
        setting::CancelReason("Adisyon İptal Sebebi 2"),
        setting::ReportTitle("ZELVORI"),
        setting::SlipNumber(7),
    };
    // Each setting a family builder makes must be found by its built section and key, with the
    // same default and flags as the catalogue entry.
    for (const Setting& m : members) {
        const std::optional<Setting> found = FindSetting(m.section, m.key);
        ASSERT_TRUE(found) << m.section.toStdString() << "/" << m.key.toStdString();
        EXPECT_EQ(found->fallback, m.fallback) << m.key.toStdString();
        EXPECT_EQ(found->flags, m.flags) << m.key.toStdString();
    }
    // Keys exactly as the screens build them.
    EXPECT_EQ(setting::DepartmentDayReportLayout("05").key,
              "05Nolu Departmanda X Raporunu Grafik Yazdir");
    EXPECT_EQ(setting::DepartmentBillPrinter("ayse", "05").key,
              "ayse 05 Nolu Departman Adisyon Yazıcısı");
    EXPECT_EQ(setting::DepartmentScanBillPrinter("05").key, "05 Nolu Departman Adisyon Yazicisi");
    // The slip number is padded to two digits, so 7 gives the key "07".
    EXPECT_EQ(setting::SlipNumber(7).key, "07");
    // The printer of a place beyond the fourth is no member.
    EXPECT_FALSE(FindSetting("Yazici Ayarlari", "05 Nolu Departman 5.GrupYazicisi"));
    // A password setting built for any operation name counts as secret, and it shares its usedBy
    // with the catalogue's entry for that operation.
    EXPECT_TRUE(setting::OperationPassword("Yeni İşlem").secret());
    EXPECT_EQ(setting::OperationPassword("İade İşlemi").usedBy, setting::Sistem_IadeIslemi.usedBy);
}

// ---- reading through the catalogue, on both engines

class SettingsCatalogueDbTest : public DbTest {
protected:
    // Lists all of this program's values for a section and key. A duplicated row therefore shows
    // up as a second entry.
    QStringList rows(const QString& section, const QString& key) {
        QStringList values;
        for (const QVariantList& r :
             sql("SELECT VALUESTR FROM CONFIG WHERE PROGNAME='LUMA' AND SECTIONSTR=? AND "
                 "KEYNAME=?",
                 {section, key})
                 .rows)
            values << r.value(0).toString();
        return values;
    }
};

TEST_P(SettingsCatalogueDbTest, TheFirstReadOfAKeyWithTwoDefaultsWins) {
    const Setting& price = setting::Adisyon_MaxBirimFiyat;
    // The catalogue's default is stored by the first read through it.
    EXPECT_EQ(ReadSetting(price), "1000");
    EXPECT_EQ(rows(price.section, price.key), QStringList{"1000"});
    // An older call site's default ("10000") no longer counts: the stored value holds.
    QStringList problems;
    // The observer receives each plain setting read with its section, key, default and
    // Database.Ini flag. The cache is cleared so the read below goes past it. The call's default
    // "10000" is then reported through SettingReadProblem, and the stored "1000" is returned
    // unchanged.
    SettingReadObserver() = [&](const QString& s, const QString& k, const QString& f, bool ini) {
        problems << SettingReadProblem(s, k, f, ini);
    };
    ClearParamCache();
    EXPECT_EQ(ReadParam(price.section, price.key, "10000"), "1000");
    SettingReadObserver() = nullptr;
    EXPECT_EQ(rows(price.section, price.key), QStringList{"1000"});
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0], "\"Adisyon\"/\"Max Birim Fiyat\" read with default \"10000\", the "
                           "catalogue says \"1000\"");

    // An installation where the other default was stored first keeps it too.
    sql("UPDATE CONFIG SET VALUESTR='10000' WHERE SECTIONSTR='Adisyon' AND "
        "KEYNAME='Max Birim Fiyat'");
    ClearParamCache();
    // Once "10000" is stored, the catalogue read returns it. The stored value wins over the
    // catalogue's default.
    EXPECT_EQ(ReadSetting(price), "10000");
}

TEST_P(SettingsCatalogueDbTest, KeysWithATrailingBlankAndWorkstationSectionsStayApart) {
    const Setting& height = setting::Gorunum_UrunAramaTuslariAlanininYukseligi;
    ASSERT_TRUE(height.key.endsWith(' '));
    // The row written has no trailing blank. The catalogue's key, which has one, gets its own row
    // with the default "65", and both rows remain.
    WriteParam("Gorunum", "UrunArama Tusları Alanının Yukseligi", "80");
    ClearParamCache();
    EXPECT_EQ(ReadSetting(height), "65");
    EXPECT_EQ(rows("Gorunum", "UrunArama Tusları Alanının Yukseligi "), QStringList{"65"});
    EXPECT_EQ(rows("Gorunum", "UrunArama Tusları Alanının Yukseligi"), QStringList{"80"});

    // The shared row of a workstation setting's section and key is not the workstation's.
    const Setting& lines = setting::StationPrinter_DOSCiktiSatirSayisi;
    // Rows exist for the shared "Printer" section (99) and for KASA2 (70). KASA1 has no row, so it
    // gets the catalogue default 55 rather than the shared 99. ReadSetting uses this computer's
    // prefixed section. Writing KASA1's value leaves the shared row at 99.
    WriteParam("Printer", lines.key, "99");
    WriteParam("KASA2-Printer", lines.key, "70");
    ClearParamCache();
    EXPECT_EQ(ReadStationSetting(lines, "KASA1"), "55");
    EXPECT_EQ(ReadStationSetting(lines, "KASA2"), "70");
    EXPECT_EQ(ReadSetting(lines), "55"); // this computer, TESTPC
    EXPECT_EQ(rows("TESTPC-Printer", lines.key), QStringList{"55"});
    WriteStationSetting(lines, "KASA1", "60");
    EXPECT_EQ(ReadStationSetting(lines, "KASA1"), "60");
    EXPECT_EQ(rows("Printer", lines.key), QStringList{"99"});
}

TEST_P(SettingsCatalogueDbTest, APasswordOfTheCatalogueIsStoredAsAHash) {
    const Setting& code = setting::Sistem_ZRaporuSifresi;
    ASSERT_TRUE(code.secret());
    // The built-in code stays the default; its first use replaces it by its hash.
    EXPECT_FALSE(SettingPasswordMatches(code, "736"));
    const QStringList stored = rows(code.section, code.key);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(IsPasswordHash(stored[0])) << stored[0].toStdString();
    EXPECT_TRUE(SettingPasswordMatches(code, "735"));

    // StoreSettingPassword stores only a hash of "4321". The same entry does not match the similar
    // setting with its own key.
    StoreSettingPassword(setting::VASO_XRaporu, "4321");
    const QStringList xCode = rows("VASO", "X Raporu");
    ASSERT_EQ(xCode.size(), 1);
    EXPECT_TRUE(IsPasswordHash(xCode[0]));
    EXPECT_FALSE(xCode[0].contains("4321"));
    EXPECT_TRUE(SettingPasswordMatches(setting::VASO_XRaporu, "4321"));
    EXPECT_FALSE(SettingPasswordMatches(setting::VASO_XRaporuSadeceFisli, "4321"));
}

TEST_P(SettingsCatalogueDbTest, TheStartOfTheProgramReadsOnlySettingsOfTheCatalogue) {
    QStringList problems;
    int reads = 0;
    // Counts every settings read made during the restart and collects the problem found for each
    // one. The minimum of 20 reads makes sure the observer was actually called.
    SettingReadObserver() = [&](const QString& s, const QString& k, const QString& f, bool ini) {
        ++reads;
        const QString problem = SettingReadProblem(s, k, f, ini);
        if (!problem.isEmpty())
            problems << problem;
    };
    ClearParamCache();
    program().stop();
    program().start();
    SettingReadObserver() = nullptr;
    EXPECT_GT(reads, 20);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

POS_DB_TEST_SUITE(SettingsCatalogueDbTest);

} // namespace
} // namespace pos::test
