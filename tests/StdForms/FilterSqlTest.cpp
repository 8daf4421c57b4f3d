/*
 * Runs filter trees through FilterToSql against the LISTROWS table and checks which row ids each
 * condition finds. Each case covers one kind of field: text, float, integer, date, date-time, time
 * of day, flag or lookup. Nested trees join and negate at any level. Failures carry a message
 * naming the field and leave the condition empty.
 */
#include "StdForms/FilterSql.h"
#include "core/TDDSet.h"
#include "tests/StdForms/ListRows.h"

#include <functional>

namespace pos::test {
namespace {

using Op = FilterOperator;

// Opens LISTROWS through a TDDSet so the field list, with its kinds and lookups, comes from the
// open table rather than from a hand-written list.
class FilterSqlTest : public ListRowsTest {
protected:
    ListFields listFields() {
        TDDSet set(&db());
        set.eTableName = QStringLiteral("LISTROWS");
        EXPECT_TRUE(set.open()) << set.lastError().toStdString();
        return Fields(set);
    }
};

// Builds a tree holding one criterion, with upTo used only by range operators.
FilterTree One(const QString& field, Op op, const QVariant& value, const QVariant& upTo = {}) {
    FilterTree tree;
    tree.add(field, op, value, upTo);
    return tree;
}

TEST_P(FilterSqlTest, TheFilterRowFindsTheRowsItNames) {
    const ListFields fields = listFields();
    // A copy in which TARIH is a Time field; cases flagged timeOfDay use it, so "12:30" compares
    // the time of day only.
    ListFields timed = fields;
    timed.setKind(QStringLiteral("TARIH"), ListFieldKind::Time);
    const QVariant none;
    const struct {
        const char* what;
        FilterTree tree;
        QList<int> ids;
        bool timeOfDay = false;
    } cases[] = {
        {"typed text is a prefix", One("ADI", Op::Equal, "abc"), {1, 2}},
        {"a trailing % is that same prefix", One("ADI", Op::Equal, "abc%"), {1, 2}},
        {"quotes, % and _ inside a value are found literally",
         One("ADI", Op::Like, "o'neil 50%_"),
         {3}},
        {"Turkish capitals match typed small letters", One("ADI", Op::Like, "istan"), {6}},
        {"not like", One("ADI", Op::NotLike, "ABC"), {3, 4, 5, 6}},
        {"<> compares the whole text", One("ADI", Op::NotEqual, "ABC"), {2, 3, 4, 5, 6}},
        {"text range", One("ADI", Op::Between, "a", "b"), {1, 2}},
        {"decimal comma", One("TUTAR", Op::Equal, "1,5"), {1, 3}},
        {"decimal point", One("TUTAR", Op::Equal, "1.5"), {1, 3}},
        {"a stored sum of floats is found by its written value",
         One("TUTAR", Op::Equal, "0,3"),
         {6}},
        {"float ordering", One("TUTAR", Op::Greater, "2"), {2, 5}},
        {"float not equal", One("TUTAR", Op::NotEqual, "1,5"), {2, 5, 6}},
        {"integer", One("ADET", Op::Equal, "20"), {2}},
        {"integer range", One("ADET", Op::Between, 15, "35"), {2, 3}},
        {"integer outside a range", One("ADET", Op::NotBetween, 15, 35), {1, 5, 6}},
        {"= on no value is IS NULL", One("ADET", Op::Equal, none), {4}},
        {"<> on no value is IS NOT NULL", One("ADET", Op::NotEqual, none), {1, 2, 3, 5, 6}},
        {"other operators on no value filter nothing",
         One("ADET", Op::Greater, none),
         {1, 2, 3, 4, 5, 6}},
        {"NULL test on a text", One("GRUPKODU", Op::Equal, none), {4}},
        {"date typed day first", One("GUN", Op::Equal, "02.03.2026"), {2}},
        {"date range", One("GUN", Op::Between, QDate(2026, 3, 1), QDate(2026, 3, 3)), {1, 2, 3}},
        {"a day on a date-time column is the whole day",
         One("TARIH", Op::Equal, "31.03.2026"),
         {5}},
        {"a date range on a date-time column includes its whole last day",
         One("TARIH", Op::Between, "01.03.2026", "2026-03-02"),
         {1, 2}},
        {"<= a day takes that day whole", One("TARIH", Op::LessOrEqual, QDate(2026, 3, 2)), {1, 2}},
        {"> a day starts after it", One("TARIH", Op::Greater, QDate(2026, 3, 2)), {3, 5, 6}},
        {"a date-time with its time is exact",
         One("TARIH", Op::Equal, QDateTime(QDate(2026, 3, 3), QTime(12, 30))),
         {3}},
        {"time of day", One("TARIH", Op::Equal, "12:30"), {3}, true},
        {"time of day range", One("TARIH", Op::Between, "08:00", "12:30"), {1, 3, 6}, true},
        {"00:00 is an empty time editor",
         One("TARIH", Op::Equal, "00:00"),
         {1, 2, 3, 4, 5, 6},
         true},
        {"true is any non-zero flag", One("AKTIF", Op::Equal, true), {1, 3, 6}},
        {"false is 0 or no flag", One("AKTIF", Op::Equal, "False"), {2, 4, 5}},
        {"not true", One("AKTIF", Op::NotEqual, "Evet"), {2, 4, 5}},
        {"a lookup column through its table", One("GRUPADI", Op::Equal, "mut"), {1, 3}},
        {"a lookup column with Turkish letters", One("GRUPADI", Op::Equal, "BAHÇ"), {5}},
    };
    // Ids runs the condition with its bound values against LISTROWS. The second check makes sure
    // the typed values ("abc", "1,5", any 2026 date) appear only among the bound values, never in
    // the condition's text.
    for (const auto& c : cases) {
        SqlCondition condition;
        QString error;
        ASSERT_TRUE(
            FilterToSql(c.tree, c.timeOfDay ? timed : fields, db().dialect(), &condition, &error))
            << c.what << ": " << error.toStdString();
        EXPECT_EQ(Ids(condition.text, condition.values), c.ids)
            << c.what << ": " << condition.text.toStdString();
        EXPECT_FALSE(condition.text.contains("abc", Qt::CaseInsensitive) ||
                     condition.text.contains("1,5") || condition.text.contains("2026"))
            << c.what << ": values are bound, never in the text";
    }
}

// both is ADI "o'neil" AND (ADET 30 OR 40); neither is NOT (ADET 10 OR 20); nested is NOT (AKTIF
// AND GRUPADI "mutfak") AND ADET < 45.
TEST_P(FilterSqlTest, ListsJoinAndNegateAtEveryLevel) {
    const ListFields fields = listFields();
    FilterTree either(FilterJoin::Or);
    either.add("ADET", Op::Equal, 30).add("ADET", Op::Equal, 40);
    FilterTree both;
    both.add("ADI", Op::Equal, "o'neil").add(either);
    FilterTree neither(FilterJoin::NotOr);
    neither.add("ADET", Op::Equal, 10).add("ADET", Op::Equal, 20);
    FilterTree notBoth(FilterJoin::NotAnd);
    notBoth.add("AKTIF", Op::Equal, true).add("GRUPADI", Op::Equal, "mutfak");
    FilterTree nested;
    nested.add(notBoth).add("ADET", Op::Less, 45);
    // An empty NotAnd tree must not turn into a NOT of nothing: it filters nothing and all six
    // rows come back.
    const FilterTree empty(FilterJoin::NotAnd);
    const struct {
        const char* what;
        const FilterTree& tree;
        QList<int> ids;
    } cases[] = {
        {"AND with a nested OR", both, {3, 5}},
        {"NOT OR", neither, {3, 5, 6}},
        {"a nested NOT AND", nested, {2, 5}},
        {"an empty tree filters nothing", empty, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SqlCondition condition;
        QString error;
        ASSERT_TRUE(FilterToSql(c.tree, fields, db().dialect(), &condition, &error))
            << c.what << ": " << error.toStdString();
        EXPECT_EQ(Ids(condition.text, condition.values), c.ids)
            << c.what << ": " << condition.text.toStdString();
    }
}

// Each failure must return false with an error naming the field. A field name with SQL in it is
// refused as unknown, because names are matched against the list's fields.
TEST_P(FilterSqlTest, RefusesWhatDoesNotFitWithAMessageNamingTheField) {
    const ListFields fields = listFields();
    const struct {
        const char* what;
        FilterTree tree;
        const char* message;
    } cases[] = {
        {"a fraction for an integer", One("ADET", Op::Equal, "1,5"), "ADET alanı için tam sayı"},
        {"a word for a number", One("TUTAR", Op::Equal, "bir"), "TUTAR alanı için sayı"},
        {"no date", One("GUN", Op::Equal, "31.02.2026"), "GUN alanı için geçerli bir tarih"},
        {"half a range", One("ADET", Op::Between, 1, QVariant()), "aralığın sonu eksik"},
        {"no flag", One("AKTIF", Op::Equal, "belki"), "AKTIF alanı için Evet ya da Hayır"},
        {"a flag ordered", One("AKTIF", Op::Greater, true), "yalnız eşit"},
        {"a column the list does not have", One("PAROLA", Op::Equal, "x"), "alan yok: PAROLA"},
        {"SQL for a field name", One("ADI) OR (1=1", Op::Equal, "x"), "alan yok"},
    };
    for (const auto& c : cases) {
        // The condition starts out filled, so the isEmpty check shows that a failure clears it.
        SqlCondition condition{"kept?", {1}};
        QString error;
        EXPECT_FALSE(FilterToSql(c.tree, fields, db().dialect(), &condition, &error)) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message)))
            << c.what << ": " << error.toStdString();
        EXPECT_TRUE(condition.isEmpty()) << c.what;
    }
}

POS_DB_TEST_SUITE(FilterSqlTest);

} // namespace
} // namespace pos::test
