/*
 * Tests how tab captions are parsed into a value, produced from a tab query or a fixed list, and
 * turned into a row condition. The caption test needs no database. The other two use the
 * ListRowsTest rows and check each condition by running its text and values through Ids.
 */
#include "StdForms/ListTabs.h"
#include "core/TDDSet.h"
#include "tests/StdForms/ListRows.h"

namespace pos::test {
namespace {

TEST(ListTabsCaptionTest, ACaptionNamesItsValue) {
    // The cases show several rules. A leading "&digit " prefix is dropped, and text before ": " is
    // the value. A "::" marks the value as numeric. HEPSI, ALL and "Hepsi Değil" all count as the
    // all tab. "10:30" has no colon followed by a space, so it stays whole.
    const struct {
        const char* caption;
        const char* text;
        bool numeric;
        bool all;
    } cases[] = {
        {"&0 HEPSI", "HEPSI", false, true},
        {"&3 12:: Bar", "12", true, false},
        {"&2 MUTFAK: Kitchen", "MUTFAK", false, false},
        {"&1 ALL", "ALL", false, true},
        {"&4 Hepsi Değil", "Hepsi Değil", false, true},
        {"&5 O'Neil: x", "O'Neil", false, false},
        {"Teras", "Teras", false, false},
        {"&6 10:30", "10:30", false, false},
    };
    for (const auto& c : cases) {
        const ListTabs::Value value = ListTabs::parse(QString::fromUtf8(c.caption));
        EXPECT_EQ(value.text, QString::fromUtf8(c.text)) << c.caption;
        EXPECT_EQ(value.numeric, c.numeric) << c.caption;
        EXPECT_EQ(value.all, c.all) << c.caption;
    }
}

class ListTabsTest : public ListRowsTest {};

TEST_P(ListTabsTest, CaptionsComeFromTheTabQueryOrTheFixedList) {
    QStringList captions;
    QString error;
    // TOP 2 gives two rows, each numbered from &1 after the &0 HEPSI tab. The fixed list "X\nY"
    // goes unused because the query returned rows.
    ASSERT_TRUE(ListTabs::captions("GRUPKODU",
                                   "SELECT TOP 2 GRUPKODU + ': ' + GRUPADI FROM LISTGRUP "
                                   "ORDER BY GRUPKODU",
                                   "X\nY", db(), &captions, &error))
        << error.toStdString();
    EXPECT_EQ(captions, (QStringList{"&0 HEPSI", "&1 G1: Mutfak", "&2 G2: Bar"}));
    // A query without rows falls back on the fixed captions, one per line.
    ASSERT_TRUE(ListTabs::captions("GRUPKODU", "SELECT GRUPKODU FROM LISTGRUP WHERE 1=0",
                                   "&1 G1: Mutfak\n\n&2 30:: Otuz\n", db(), &captions, &error));
    EXPECT_EQ(captions, (QStringList{"&0 HEPSI", "&1 G1: Mutfak", "&2 30:: Otuz"}));
    // With no tab field there are no tabs, even though a fixed list is given.
    ASSERT_TRUE(ListTabs::captions("", "", "A\nB", db(), &captions, &error));
    EXPECT_TRUE(captions.isEmpty()) << "no tab field, no tabs";
    EXPECT_FALSE(
        ListTabs::captions("GRUPKODU", "SELECT NOSUCH FROM LISTGRUP", "", db(), &captions, &error));
    EXPECT_FALSE(error.isEmpty());
    // CONVERT is refused, and the error names it.
    EXPECT_FALSE(ListTabs::captions("GRUPKODU", "SELECT CONVERT(int, GRUPKODU) FROM LISTGRUP", "",
                                    db(), &captions, &error));
    EXPECT_TRUE(error.contains("CONVERT")) << error.toStdString();
}

TEST_P(ListTabsTest, ATabSelectsItsRows) {
    TDDSet set(&db());
    set.eTableName = "LISTROWS";
    ASSERT_TRUE(set.open());
    const ListFields fields = ListFields::fromDataset(set);
    const struct {
        const char* field;
        const char* caption;
        QList<int> ids;
    } cases[] = {
        {"ADET", "&3 30:: Otuz", {3}},         {"TUTAR", "&1 1,5:: Bir buçuk", {1, 3}},
        {"GRUPKODU", "&2 g1: Mutfak", {1, 3}}, {"ADI", "&1 O'Neil 50%_x: tırnak", {3}},
        {"TARIH", "&1 2026-03-31", {5}},       {"GRUPKODU", "&0 HEPSI", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SqlCondition condition;
        QString error;
        ASSERT_TRUE(ListTabs::condition(QString::fromUtf8(c.caption), c.field, fields,
                                        db().dialect(), &condition, &error))
            << c.caption << ": " << error.toStdString();
        EXPECT_EQ(Ids(condition.text, condition.values), c.ids) << c.caption;
    }
    SqlCondition condition;
    QString error;
    // PAROLA is no field of the dataset, and 31.02.2026 is no real date, so both are refused.
    EXPECT_FALSE(ListTabs::condition("&1 x", "PAROLA", fields, db().dialect(), &condition, &error));
    EXPECT_FALSE(
        ListTabs::condition("&1 31.02.2026", "TARIH", fields, db().dialect(), &condition, &error));
}

POS_DB_TEST_SUITE(ListTabsTest);

} // namespace
} // namespace pos::test
