/*
 * Tests a screen's row in FORMLAR. The label-text parser is checked on its own. On a screen's
 * first opening, LoadScreenConfig makes the row from a ScreenDesign, cutting long texts to their
 * column widths. Later openings read the row, keeping any editor's changes. DefinedScreenConfig
 * reads an existing row and upgrades an older FORMLAR table once. Two cases interfere at the
 * moment of the insert: one lets a second connection insert the same row first, and one ends the
 * connection on PostgreSQL. BeforeStatement hooks the connection's statement observer so that code
 * can run just before a chosen statement.
 */
#include "StdForms/ScreenConfig.h"
#include "core/CoreSettings.h"
#include "core/ParamStore.h"
#include "tests/support/ConnectionKiller.h"
#include "tests/support/TestProgram.h"

#include <functional>

namespace pos::test {
namespace {

TEST(ScreenConfigLabelsTest, EntriesWithoutAnEqualsSignAreSkipped) {
    // Entries split on ";". "bozuk" has no "=" and "=x" has an empty name, so both are dropped.
    // Only the first "=" splits, so " Not =" keeps its spaces and its "=".
    const auto entries = ParseLabelTexts(QStringLiteral("LblAdi=Adı;bozuk;LblNot= Not =;=x;"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], (QPair<QString, QString>{"LblAdi", "Adı"}));
    EXPECT_EQ(entries[1], (QPair<QString, QString>{"LblNot", " Not ="}));
}

class ScreenConfigTest : public DbTest {
protected:
    ScreenDesign design() {
        ScreenDesign d;
        d.name = QStringLiteral("FKonfig");
        d.caption = QStringLiteral("Konfigürasyon Tablosu");
        d.maximised = true;
        d.listGridEditing = true;
        d.table = QStringLiteral("CONFIG");
        // Filter and columns are longer than their FORMLAR columns, so the first opening stores
        // them cut to 150 and 100 characters.
        d.filter = QString(200, QLatin1Char('f'));
        d.columns = QString(120, QLatin1Char('c'));
        d.order = QStringLiteral("SECTIONSTR,KEYSTR");
        d.width = 800;
        d.height = 600;
        return d;
    }
    int rows() {
        return sql("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='FKonfig'").value().toInt();
    }
};

TEST_P(ScreenConfigTest, TheFirstOpeningMakesTheRowAndTheSecondReadsIt) {
    // A new row's MAXKAYIT comes from this parameter, and maxRows is read back as the text "250".
    WriteParam("DataSet", "Listelerde Std Kayit Sayisi", "250");
    const std::optional<ScreenConfig> first = LoadScreenConfig(design());
    ASSERT_TRUE(first);
    EXPECT_EQ(rows(), 1);
    const StatementResult row =
        sql("SELECT CAPTION,WSTATE,MAXKAYIT,LBASLIK,KBASLIK,DBASLIK,LGIRIS,DGIRIS,ETABLENAME,"
            "EFILTER,ECOLUMNS,EORDER,WIDTH,HEIGHT,TASARIMAKTIF,CLASSNAME FROM FORMLAR");
    ASSERT_TRUE(row.hasRows());
    EXPECT_EQ(row.value(0, 0).toString(), "Konfigürasyon Tablosu");
    // A maximised design is stored as WSTATE 2. List grid editing gives LGIRIS 1, and DGIRIS is 0.
    EXPECT_EQ(row.value(0, 1).toInt(), 2);
    EXPECT_EQ(row.value(0, 2).toInt(), 250);
    EXPECT_EQ(row.value(0, 5).toString(), "Konfigürasyon Tablosu");
    EXPECT_EQ(row.value(0, 6).toInt(), 1);
    EXPECT_EQ(row.value(0, 7).toInt(), 0);
    EXPECT_EQ(row.value(0, 8).toString(), "CONFIG");
    EXPECT_EQ(row.value(0, 9).toString(), QString(150, QLatin1Char('f')));
    EXPECT_EQ(row.value(0, 10).toString(), QString(100, QLatin1Char('c')));
    EXPECT_EQ(row.value(0, 11).toString(), "SECTIONSTR,KEYS") << "the order is cut to 15";
    EXPECT_EQ(row.value(0, 12).toInt(), 800);
    EXPECT_EQ(row.value(0, 15).toString(), "TFStdDev");
    EXPECT_EQ(first->maxRows, "250");
    EXPECT_TRUE(first->maximised);
    EXPECT_TRUE(first->listGridEditing);
    EXPECT_FALSE(first->detailGridEditing);
    EXPECT_TRUE(first->designActive);
    EXPECT_FALSE(first->hasDateBar());

    // What an editor changed is what the second opening reads; nothing is inserted again.
    sql("UPDATE FORMLAR SET MAXKAYIT=5, KBASLIK='Ayar', TABALAN='SECTIONSTR', TABS='Sistem', "
        "ZORUNLUALAN='KEYSTR,', DETAYTABLO='CONFIGD', DETAYKEY='CONFIGID', MASTERKEY='ID', "
        "TASARIMAKTIF=0, KAYITSAYFASIAKTIF=1, ETIKETLER='LblKey=Anahtar;' WHERE FORMADI='FKonfig'");
    // The row already exists, so the design's new caption "Başka" is ignored and the stored one is
    // returned.
    ScreenDesign changed = design();
    changed.caption = QStringLiteral("Başka");
    const std::optional<ScreenConfig> second = LoadScreenConfig(changed);
    ASSERT_TRUE(second);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(second->caption, "Konfigürasyon Tablosu");
    EXPECT_EQ(second->maxRows, "5");
    EXPECT_EQ(second->listCaption, "Konfigürasyon Tablosu");
    EXPECT_EQ(second->recordCaption, "Ayar");
    EXPECT_EQ(second->detailCaption, "Konfigürasyon Tablosu") << "same as the list";
    EXPECT_EQ(second->tabField, "SECTIONSTR");
    EXPECT_EQ(second->requiredFields, "KEYSTR,");
    // hasDetail follows the DETAYTABLO set by the update.
    EXPECT_TRUE(second->hasDetail());
    EXPECT_EQ(second->masterKey, "ID");
    EXPECT_FALSE(second->designActive);
    EXPECT_TRUE(second->recordPageActive);
    ASSERT_EQ(second->labelTexts.size(), 1);
    EXPECT_EQ(second->labelTexts[0].second, "Anahtar");
}

TEST_P(ScreenConfigTest, TheDateBarTakesTheColumnItsCaptionNames) {
    ScreenDesign d = design();
    d.name = QStringLiteral("FAdisyonL");
    // The date caption is matched against the dataset's fields to pick dateField, and the choice
    // is stored in TARIHALANI.
    d.dateCaption = QStringLiteral("TARIH");
    d.datasetFields = QStringList{"ID", "TARIH", "TUTAR"};
    const std::optional<ScreenConfig> config = LoadScreenConfig(d);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->dateField, "TARIH");
    // With TARIHALANI cleared, the field is chosen again from the dataset. There is none when the
    // dataset lacks it. When the dataset has it in lower case, the match ignores case and TARIH is
    // stored again.
    sql("UPDATE FORMLAR SET TARIHALANI=NULL WHERE FORMADI='FAdisyonL'");
    d.datasetFields = QStringList{"ID", "TUTAR"};
    EXPECT_FALSE(LoadScreenConfig(d)->hasDateBar()) << "the dataset has no such field";
    d.datasetFields = QStringList{"ID", "tarih"};
    EXPECT_EQ(LoadScreenConfig(d)->dateField, "TARIH");
    EXPECT_EQ(sql("SELECT TARIHALANI FROM FORMLAR WHERE FORMADI='FAdisyonL'").value().toString(),
              "TARIH");
}

TEST_P(ScreenConfigTest, TheUpgradeOfAnOlderTableKeepsItsBaseFilters) {
    // FORMLAR as an older version made it: no size, design or detail columns.
    sql("DROP TABLE FORMLAR");
    sql("CREATE TABLE FORMLAR (FORMADI VARCHAR(50) NOT NULL PRIMARY KEY, CAPTION VARCHAR(50), "
        "WSTATE SMALLINT, MAXKAYIT INTEGER, LBASLIK VARCHAR(50), KBASLIK VARCHAR(50), "
        "DBASLIK VARCHAR(50), LGIRIS SMALLINT, DGIRIS SMALLINT, TARIHALANI VARCHAR(15), "
        "TABALAN VARCHAR(15), TABGENISLIK INTEGER, TABSQL VARCHAR(100), TABS VARCHAR(150), "
        "ETABLENAME VARCHAR(50), ECOLUMNS VARCHAR(100), EORDER VARCHAR(15), "
        "EFILTER VARCHAR(150), ZORUNLUALAN VARCHAR(100), ETIKETLER VARCHAR(255))");
    sql("INSERT INTO FORMLAR (FORMADI,CAPTION,LBASLIK,MAXKAYIT,EFILTER) VALUES "
        "('FEski','Eski','Eski',10,'AKTIF=1')");
    // The step is unmarked before DefinedScreenConfig and marked after it. The old row keeps its
    // EFILTER, TASARIMAKTIF is filled as 1, and the added columns stay NULL.
    EXPECT_FALSE(SchemaStepDone("Formlar Tablosu Yenilendi"));

    const std::optional<ScreenConfig> config = DefinedScreenConfig("FEski");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->filter, "AKTIF=1");
    EXPECT_TRUE(config->designActive);
    EXPECT_TRUE(SchemaStepDone("Formlar Tablosu Yenilendi"));
    const StatementResult row = sql(
        "SELECT EFILTER,TASARIMAKTIF,WIDTH,DETAYTABLO,FSCRIPT FROM FORMLAR WHERE FORMADI='FEski'");
    EXPECT_EQ(row.value(0, 0).toString(), "AKTIF=1");
    EXPECT_EQ(row.value(0, 1).toInt(), 1);
    EXPECT_TRUE(row.value(0, 2).isNull());
    EXPECT_TRUE(row.value(0, 3).isNull());
    // A second screen opening leaves the marked table alone.
    sql("UPDATE FORMLAR SET TASARIMAKTIF=NULL");
    UpgradeScreenTable();
    EXPECT_TRUE(sql("SELECT TASARIMAKTIF FROM FORMLAR").value().isNull());
    // An unknown name gives no config, while " FEski Eski Liste" still finds the FEski row.
    EXPECT_FALSE(DefinedScreenConfig("FYok"));
    EXPECT_EQ(DefinedScreenConfig(" FEski Eski Liste")->caption, "Eski");
}

// Runs `action` once, right before the connection's first statement that matches.
class BeforeStatement : public StatementObserver {
public:
    // The constructor saves the connection's current observer and installs itself in its place.
    // The destructor puts the saved observer back.
    BeforeStatement(TZelvoriDB& db, QString match, std::function<void()> action)
        : db_(db), match_(std::move(match)), action_(std::move(action)), previous_(db.observer()) {
        db_.setObserver(this);
    }
    ~BeforeStatement() override { db_.setObserver(previous_); }
    // The earlier observer is told first. action_ is moved out and cleared before it runs, so it
    // fires only once, even if the action runs statements on this connection that match again.
    void willExecute(TZelvoriDB& db, const QString& sql, const QVariantList& values) override {
        if (previous_)
            previous_->willExecute(db, sql, values);
        if (action_ && sql.startsWith(match_)) {
            const auto action = std::move(action_);
            action_ = nullptr;
            action();
        }
    }
    void executed(TZelvoriDB& db, const QString& sql, const QVariantList& values,
                  double seconds) override {
        if (previous_)
            previous_->executed(db, sql, values, seconds);
    }

private:
    TZelvoriDB& db_;
    QString match_;
    std::function<void()> action_;
    StatementObserver* previous_;
};

TEST_P(ScreenConfigTest, TwoTerminalsOpeningANewScreenMakeOneRow) {
    UpgradeScreenTable();
    // A second connection to the same target plays the other terminal.
    TZelvoriDB other(QStringLiteral("other terminal"));
    other.setTarget(program().target());
    // The other terminal makes the row between this one's read and its insert.
    const BeforeStatement race(db(), QStringLiteral("INSERT INTO FORMLAR"), [&] {
        ASSERT_TRUE(other
                        .exec("INSERT INTO FORMLAR (FORMADI,CAPTION,LBASLIK,MAXKAYIT) VALUES "
                              "('FKonfig','Öbür Terminal','Öbür Terminal',7)")
                        .ok);
    });
    // The other terminal's insert lands first. The opening then returns that row, with its caption
    // and MAXKAYIT 7, instead of failing on the duplicate name.
    const std::optional<ScreenConfig> config = LoadScreenConfig(design());
    ASSERT_TRUE(config) << "no error for the row the other terminal made";
    EXPECT_EQ(config->caption, "Öbür Terminal");
    EXPECT_EQ(config->maxRows, "7");
    EXPECT_EQ(rows(), 1);
}

TEST_P(ScreenConfigTest, AConnectionEndedBeforeTheInsertLeavesNoRowBehind) {
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "ends a server connection";
    UpgradeScreenTable();
    // The killer ends this connection at a statement matching ^INSERT INTO FORMLAR. The opening
    // fails with an error and leaves no row. After disarming, the next opening connects again and
    // makes exactly one row.
    ConnectionKiller killer(db(), program().target(), QStringLiteral("^INSERT INTO FORMLAR"));
    killer.fireOutsideUnits();
    ASSERT_TRUE(killer.arm());
    Responder().expectMessage(MessageKind::Error, "");
    EXPECT_FALSE(LoadScreenConfig(design()));
    EXPECT_TRUE(killer.fired());
    killer.disarm();
    // The next opening connects again and makes the row once.
    const std::optional<ScreenConfig> config = LoadScreenConfig(design());
    ASSERT_TRUE(config);
    EXPECT_EQ(rows(), 1);
}

POS_DB_TEST_SUITE(ScreenConfigTest);

} // namespace
} // namespace pos::test
