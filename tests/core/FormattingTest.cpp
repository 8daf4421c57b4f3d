/*
 * Checks the number and text helpers against fixed cases: amounts written as words, numbers
 * formatted with grouping in the program's locale, rounding with halves to the even neighbour,
 * month and year bounds, and parsing of dates and typed amounts. Tests that change a locale build
 * a FormatLocaleGuard first, so its destructor puts both locales back when the test ends.
 * FormattingDbTest adds a five-row T_BAL table, and its parameterised tests total debit and credit
 * through BalanceText (SQL) and BalanceSummary (an open or closed TDDSet). BalanceSummary must
 * leave the set's state, position, query text and signals exactly as it found them.
 */
#include "core/Formatting.h"
#include "core/TDDSet.h"
#include "tests/support/TestProgram.h"

#include <QSignalSpy>
#include <cfenv>
#include <cmath>
#include <limits>

namespace pos::test {
namespace {

// Puts back the program's number locale and Qt's default locale (the stand-in for the
// machine's settings) whatever a test set.
class FormatLocaleGuard {
public:
    // Both locales are captured here, so the guard must be built before the test calls
    // SetFormatLocale or QLocale::setDefault.
    FormatLocaleGuard() : program_(FormatLocale()), machine_(QLocale()) {}
    // Runs also when an ASSERT returns early from the test body, so a failed test cannot leave
    // Turkish or German formatting behind for later tests.
    ~FormatLocaleGuard() {
        SetFormatLocale(program_);
        QLocale::setDefault(machine_);
    }
    // Copying is blocked so that only one restore runs for each captured pair.
    FormatLocaleGuard(const FormatLocaleGuard&) = delete;
    FormatLocaleGuard& operator=(const FormatLocaleGuard&) = delete;

private:
    QLocale program_;
    QLocale machine_;
};

// Zero, negatives, NaN and values that round to zero give an empty string. The words run together,
// each capitalised. A lone hundred or thousand takes no leading one ("Yüz", "Bin"), but a million
// does. The trillion is the largest scale word, so 1e15 reads as a thousand trillions. Rounding
// here is half away from zero, so 12.5 becomes 13, unlike RoundTo.
TEST(FormattingTest, NumberToWordsWritesTurkishWordsTogether) {
    struct Case {
        double value;
        QString words;
    };
    const Case cases[] = {
        {0, ""},
        {-5, ""},
        {0.4, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1, "Bir"},
        {11, "OnBir"},
        {22, "Yirmiİki"},
        {33, "OtuzÜç"},
        {44, "KırkDört"},
        {55, "ElliBeş"},
        {66, "AltmışAltı"},
        {77, "YetmişYedi"},
        {88, "SeksenSekiz"},
        {99, "DoksanDokuz"},
        {100, "Yüz"},
        {101, "YüzBir"},
        {110, "YüzOn"},
        {200, "İkiYüz"},
        {999, "DokuzYüzDoksanDokuz"},
        {1000, "Bin"},
        {1001, "BinBir"},
        {1250, "BinİkiYüzElli"},
        {2000, "İkiBin"},
        {10000, "OnBin"},
        {100000, "YüzBin"},
        {1001000, "BirMilyonBin"},
        {2000015, "İkiMilyonOnBeş"},
        {1e9, "BirMilyar"},
        {2e12 + 5, "İkiTrilyonBeş"},
        {3004e9, "ÜçTrilyonDörtMilyar"},
        {999999999999999, "DokuzYüzDoksanDokuzTrilyonDokuzYüzDoksanDokuzMilyarDokuzYüzDoksan"
                          "DokuzMilyonDokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz"},
        {1e15, "BinTrilyon"},
        // The whole number is the nearest one, halves away from zero.
        {12.4, "Onİki"},
        {12.5, "OnÜç"},
        {0.5, "Bir"},
    };
    // Streaming the value names the failing case in the message.
    for (const Case& c : cases)
        EXPECT_EQ(NumberToWords(c.value), c.words) << c.value;
}

// The output is lira words, then "TL-", then kuruş words, then "KR". Either side is empty when its
// part is zero, and a negative amount leaves both sides empty. Kuruş are rounded half to even:
// 0.125 is 12.5 kuruş, which rounds to 12. For 0.999, 99.9 kuruş rounds to 100 and carries one
// lira, which leaves the kuruş side empty.
TEST(FormattingTest, AmountToWordsGivesLiraAndKurus) {
    struct Case {
        double amount;
        QString words;
    };
    const Case cases[] = {
        {0.999, "BirTL-KR"}, // the kuruş round to 100 and carry
        {12.00, "OnİkiTL-KR"},
        {1250.75, "BinİkiYüzElliTL-YetmişBeşKR"},
        {2000015.10, "İkiMilyonOnBeşTL-OnKR"},
        {0, "TL-KR"},
        {0.5, "TL-ElliKR"},
        // Halves of a kuruş go to the even neighbour.
        {0.125, "TL-OnİkiKR"},
        {0.375, "TL-OtuzSekizKR"},
        // 99.995 is stored just below, but its kuruş part times 100 is just above 99.5.
        {99.995, "YüzTL-KR"},
        {-5.5, "TL-KR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AmountToWordsTL(c.amount), c.words) << c.amount;
}

// Rounding can carry into a new group: 999.999 at two decimals gives "1.000,00". A value that
// shows as zero drops its minus sign. The case with −1 decimals shows 5 as "5".
TEST(FormattingTest, FormatNumberUsesThousandsSeparatorsAndTheDecimals) {
    FormatLocaleGuard guard;
    SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    struct Case {
        double value;
        int decimals;
        QString text;
    };
    const Case cases[] = {
        {1234.5, 2, "1.234,50"},
        {0, 2, "0,00"},
        {-1234567.891, 2, "-1.234.567,89"},
        {1234.5, 0, "1.235"},
        {999.999, 2, "1.000,00"},
        {-0.001, 2, "0,00"}, // no minus sign on a shown zero
        {12, 3, "12,000"},
        {5, -1, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// Rounds to two places: 19.999 becomes "20,00" and 0.004 becomes "0,00".
TEST(FormattingTest, FormatMoneyShowsTwoDecimals) {
    FormatLocaleGuard guard;
    SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    struct Case {
        double value;
        QString text;
    };
    const Case cases[] = {
        {1234.5, "1.234,50"}, {1e6, "1.000.000,00"}, {-7.5, "-7,50"},
        {0.004, "0,00"},      {19.999, "20,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoney(c.value), c.text) << c.value;
}

// Decimals come first. A negative value shows its magnitude followed by "(A)", a positive value
// "(B)" and zero "(-)", so −2500 at 0 decimals is "2.500 (A)".
TEST(FormattingTest, FormatBalanceMarksDebitCreditAndZero) {
    FormatLocaleGuard guard;
    SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    struct Case {
        int decimals;
        double value;
        QString text;
    };
    const Case cases[] = {
        {2, -1234.5, "1.234,50 (A)"}, {2, 1234.5, "1.234,50 (B)"},
        {2, 0, "0,00 (-)"},           {0, 0, "0 (-)"},
        {3, 0.5, "0,500 (B)"},        {0, -2500, "2.500 (A)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatBalance(c.decimals, c.value), c.text) << c.value;
}

// Ties go to the even neighbour (2.5→2, 3.5→4, −2.5→−2), and anything past the tie rounds normally
// (2.5000001→3). Negative decimals round to tens or hundreds: at −2, 1250 is 12.5 hundreds, which
// rounds to 12 and gives 1200, while 1350 gives 1400. Extreme counts do not overflow: 400 decimals
// leave 1.5, and −400 gives 0.
TEST(FormattingTest, RoundToSendsHalvesToTheEvenNeighbour) {
    struct Case {
        int decimals;
        double value;
        double rounded;
    };
    const Case cases[] = {
        {2, 0.125, 0.12},
        {2, 0.135, 0.14},
        {0, 0.5, 0},
        {0, 1.5, 2},
        {0, 2.5, 2},
        {0, 3.5, 4},
        {0, -2.5, -2},
        {0, -3.5, -4},
        {0, 2.4999, 2},
        {0, 2.5000001, 3},
        {2, 1234.5678, 1234.57},
        {2, -1234.5678, -1234.57},
        {-2, 1250, 1200},
        {-2, 1350, 1400},
        {3, 7, 7},
        {2, 1e300, 1e300}, // already whole at that scale
        {400, 1.5, 1.5},
        {-400, 12345, 0},
    };
    // DOUBLE_EQ allows a few ulps, since results such as 1234.57 are not exact binary values.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundTo(c.decimals, c.value), c.rounded) << c.decimals << " " << c.value;
}

// The results must not depend on the floating-point rounding mode set in <cfenv>. The same tie
// cases are checked under each of the four standard modes.
TEST(FormattingTest, HalvesGoToTheEvenNeighbourInEveryRoundingMode) {
    const int saved = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // fesetround returns 0 on success; if a mode cannot be set, the test stops instead of
        // checking under the wrong mode.
        ASSERT_EQ(std::fesetround(mode), 0);
        const double up = RoundTo(0, 2.5);
        const double down = RoundTo(0, -3.5);
        const double cents = RoundTo(2, 0.125);
        const QString words = AmountToWordsTL(0.375);
        // The saved mode is restored before any expectation runs, so gtest's own output and later
        // iterations work under the original mode.
        std::fesetround(saved);
        EXPECT_EQ(up, 2) << mode;
        EXPECT_EQ(down, -4) << mode;
        EXPECT_NEAR(cents, 0.12, 1e-12) << mode;
        EXPECT_EQ(words, "TL-OtuzSekizKR") << mode;
    }
}

// The leap rules are covered: 2024 and 2000 (divisible by 400) have 29 February, while 1900
// (divisible by 100 but not 400) has 28. An invalid date maps to invalid dates throughout.
TEST(FormattingTest, MonthAndYearBoundaries) {
    struct Case {
        QDate date;
        QDate firstOfMonth;
        QDate firstOfYear;
        QDate lastOfYear;
        QDate lastOfMonth;
    };
    const Case cases[] = {
        {{2024, 2, 10}, {2024, 2, 1}, {2024, 1, 1}, {2024, 12, 31}, {2024, 2, 29}},
        {{2023, 2, 28}, {2023, 2, 1}, {2023, 1, 1}, {2023, 12, 31}, {2023, 2, 28}},
        {{2000, 2, 15}, {2000, 2, 1}, {2000, 1, 1}, {2000, 12, 31}, {2000, 2, 29}},
        {{1900, 2, 1}, {1900, 2, 1}, {1900, 1, 1}, {1900, 12, 31}, {1900, 2, 28}},
        {{2023, 4, 30}, {2023, 4, 1}, {2023, 1, 1}, {2023, 12, 31}, {2023, 4, 30}},
        {{2023, 12, 31}, {2023, 12, 1}, {2023, 1, 1}, {2023, 12, 31}, {2023, 12, 31}},
        {QDate(), QDate(), QDate(), QDate(), QDate()},
    };
    for (const Case& c : cases) {
        // Used only to label failures; the invalid case gives an empty name.
        const std::string name = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(FirstDayOfMonth(c.date), c.firstOfMonth) << name;
        EXPECT_EQ(FirstDayOfYear(c.date), c.firstOfYear) << name;
        EXPECT_EQ(LastDayOfYear(c.date), c.lastOfYear) << name;
        EXPECT_EQ(LastDayOfMonth(c.date), c.lastOfMonth) << name;
    }
}

// Day, month and year are read at fixed positions with any separator, and text after the year is
// ignored. "5/3/2009" fails because the digits are shifted out of position, and 29/02/2023 fails
// because 2023 is not a leap year.
TEST(FormattingTest, ParseDayMonthYearReadsFixedPositions) {
    struct Case {
        QString text;
        QDate date;
    };
    const Case cases[] = {
        {"05/03/2009", {2009, 3, 5}},
        {"05.03.2009", {2009, 3, 5}},
        {"31-12-1999", {1999, 12, 31}},
        {"29 02 2024", {2024, 2, 29}},
        {"05/03/2009 14:30", {2009, 3, 5}},
        {"5/3/2009", QDate()},
        {"29/02/2023", QDate()},
        {"ab/03/2009", QDate()},
        {"", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDayMonthYear(c.text), c.date) << c.text.toStdString();
}

// The last '.' or ',' is taken as the decimal mark, and earlier ones are grouping, so "1,234,5"
// reads as 1234.5. Empty text succeeds as 0, and surrounding blanks are ignored. On failure the
// value is checked against 0.
TEST(FormattingTest, ParseAmountTakesTheLastMarkAsTheDecimalMark) {
    const struct {
        const char* text;
        double value;
        bool ok;
    } cases[] = {{"", 0, true},
                 {"12,5", 12.5, true},
                 {"12.5", 12.5, true},
                 {"1.234,50", 1234.5, true},
                 {"1,234.50", 1234.5, true},
                 {"1,234,5", 1234.5, true},
                 {" 100 ", 100, true},
                 {"-3,25", -3.25, true},
                 {"12a", 0, false},
                 {"T", 0, false}};
    for (const auto& c : cases) {
        // Reset for each case so that an earlier result cannot mask a write that did not happen.
        double value = 0;
        EXPECT_EQ(ParseAmount(c.text, &value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// AmountTextRefusal returns an empty string and writes the value when it accepts the text.
// Otherwise it returns a message that starts with the given field name, and the value stays 0.
// From the money cases, the default limits are two decimals, no negatives and zero allowed; empty
// text counts as an accepted 0. The maximum is checked on the magnitude: −1000 is refused against
// 999 even with negatives allowed. Limits are printed through the program locale ("1.000",
// "0,01"), hence the Turkish setting.
TEST(FormattingTest, TypedAmountsOutsideTheirLimitsAreRefusedWithTheReason) {
    FormatLocaleGuard guard;
    SetFormatLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    AmountLimits money;
    money.maximum = 1000;
    AmountLimits quantity;
    quantity.maximum = 999;
    quantity.decimals = 3;
    quantity.smallest = 0.01;
    quantity.negative = true;
    quantity.zero = false;
    // This copy keeps money's maximum of 1000; decimals −1 lifts the decimal-place check, so
    // 1.0051 passes.
    AmountLimits anyDecimals = money;
    anyDecimals.decimals = -1;
    const struct {
        const AmountLimits* limits;
        const char* text;
        const char* refusal; // empty: taken
        double value;
    } cases[] = {
        {&money, "abc", "Tutar Sayı Olmalıdır: abc", 0},
        {&money, "-5", "Tutar Eksi Olamaz.", 0},
        {&money, "", "", 0},
        {&money, "12,50", "", 12.5},
        {&money, "1000", "", 1000},
        {&money, "1000,01", "Tutar En Fazla 1.000 Olabilir.", 0},
        {&money, "999999999", "Tutar En Fazla 1.000 Olabilir.", 0},
        {&money, "1,005", "Tutar En Fazla 2 Ondalık Hane Alabilir.", 0},
        {&anyDecimals, "1,0051", "", 1.0051},
        {&quantity, "0", "Tutar Sıfır Olamaz.", 0},
        {&quantity, "0,001", "Tutar En Az 0,01 Olabilir.", 0},
        {&quantity, "0,125", "", 0.125},
        {&quantity, "1,2345", "Tutar En Fazla 3 Ondalık Hane Alabilir.", 0},
        {&quantity, "-5", "", -5},
        {&quantity, "-1000", "Tutar En Fazla 999 Olabilir.", 0},
    };
    for (const auto& c : cases) {
        // Reset for each case so that a refusal shows up as a value left at 0.
        double value = 0;
        EXPECT_EQ(AmountTextRefusal("Tutar", c.text, *c.limits, &value), QString(c.refusal))
            << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // AmountRefusal checks a double that is already parsed: a fraction is refused when decimals is
    // 0, and NaN gets the not-a-number message.
    AmountLimits whole = money;
    whole.decimals = 0;
    EXPECT_EQ(AmountRefusal("Kişi", 2.5, whole), "Kişi Tam Sayı Olmalıdır.");
    EXPECT_EQ(AmountRefusal("Kişi", std::nan(""), whole), "Kişi Sayı Olmalıdır.");
}

// The output is the shortest text that reads back to the same double, always with '.', whatever
// either locale says. −0.0 prints as "0", exponents keep a sign and two digits, and infinity
// becomes "NULL". 1/3 needs 16 digits to round-trip.
TEST(FormattingTest, FloatToDotTextIsShortestWithAFullStop) {
    FormatLocaleGuard guard;
    // Decimal commas everywhere a locale could come from.
    SetFormatLocale(QLocale(QLocale::German, QLocale::Germany));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    struct Case {
        double value;
        QString text;
    };
    const Case cases[] = {
        {1.5, "1.5"},
        {0, "0"},
        {-0.0, "0"},
        {1234567, "1234567"},
        {0.1, "0.1"},
        {-12.25, "-12.25"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {1e20, "1e+20"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::infinity(), "NULL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToDotText(c.value), c.text) << c.value;
}

// The default program locale is Turkish/Turkey. Changing QLocale's default must not affect any
// helper, and grouping is applied even when the program locale sets OmitGroupSeparator.
TEST(FormattingTest, EveryNumberFollowsTheProgramLocaleNotTheMachines) {
    FormatLocaleGuard guard;
    // Checked before anything in this test sets a locale; the guard is only taking a copy at this
    // point.
    EXPECT_EQ(FormatLocale(), QLocale(QLocale::Turkish, QLocale::Turkey)); // the default
    QLocale englishWithoutGroups(QLocale::English, QLocale::UnitedStates);
    englishWithoutGroups.setNumberOptions(QLocale::OmitGroupSeparator);
    struct Case {
        QLocale program;
        QLocale machine;
        QString money;
        QString whole;
        QString balance;
    };
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const Case cases[] = {
        {turkish, QLocale(QLocale::English), "1.234,50", "1.235", "1.234,50 (A)"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Turkish), "1,234.50",
         "1,235", "1,234.50 (A)"},
        // Thousands separators even when the locale was set to leave them out.
        {englishWithoutGroups, QLocale(QLocale::Turkish), "1,234.50", "1,235", "1,234.50 (A)"},
    };
    for (const Case& c : cases) {
        SetFormatLocale(c.program);
        QLocale::setDefault(c.machine);
        // The program locale's name labels each case in failure messages.
        const std::string name = c.program.name().toStdString();
        EXPECT_EQ(FormatMoney(1234.5), c.money) << name;
        EXPECT_EQ(FormatNumber(1234.5, 0), c.whole) << name;
        EXPECT_EQ(FormatBalance(2, -1234.5), c.balance) << name;
    }
}

// Adds the DbTest database with a small debit/credit table for the balance helpers.
class FormattingDbTest : public DbTest {
protected:
    // Debit 1,900.25 and credit 2,550.50 in all.
    void addBalances() {
        // Row 4 has a NULL debit, which must count as zero for the totals to hold (1500.25+100+300
        // = 1900.25, and 250+2000+0.5+300 = 2550.50). Row 5 nets to zero on its own.
        sql("CREATE TABLE T_BAL (ID INTEGER, BORC FLOAT, ALACAK FLOAT)");
        sql("INSERT INTO T_BAL (ID,BORC,ALACAK) VALUES (1,1500.25,250),(2,100,0),(3,0,2000),"
            "(4,NULL,0.5),(5,300,300)");
    }
    // Ordered by ID so that record numbers always point at the same rows.
    static QString balanceQuery() { return "SELECT ID,BORC,ALACAK FROM T_BAL ORDER BY ID"; }
};

// The arguments are table, debit column, WHERE clause, credit column and bound parameters. All
// rows give 1900.25 − 2550.50 = −650.25, hence "(A)". IDs 2 and 4 give 100 − 0.5 = 99.50, hence
// "(B)". A zero sum, or no matching rows at all, gives "0,00 " with a trailing blank rather than
// "(-)". An empty credit column sums the debit alone.
TEST_P(FormattingDbTest, BalanceTextSumsDebitMinusCredit) {
    addBalances();
    struct Case {
        QString where;
        QString creditColumn;
        QVariantList params;
        QString text;
    };
    const Case cases[] = {
        {"", "ALACAK", {}, "650,25 (A)"},
        {"WHERE ID=?", "ALACAK", {1}, "1.250,25 (B)"},
        {"WHERE ID=?", "ALACAK", {3}, "2.000,00 (A)"},
        {"WHERE ID IN (?,?)", "ALACAK", {2, 4}, "99,50 (B)"},
        {"WHERE ID=?", "ALACAK", {5}, "0,00 "},
        {"WHERE ID=?", "ALACAK", {99}, "0,00 "},
        {"", "", {}, "1.900,25 (B)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceText("T_BAL", "BORC", c.where, c.creditColumn, c.params), c.text)
            << c.where.toStdString() << " " << c.creditColumn.toStdString();
    }
}

// The balance is debit minus credit, and an empty credit field counts credit as 0. Afterwards the
// set must be exactly as before: open or closed, on the same record, with the same query text, and
// having emitted no currentChanged or dataChanged.
TEST_P(FormattingDbTest, BalanceSummaryWalksEveryRowAndLeavesTheDatasetAsItWas) {
    addBalances();
    struct Case {
        QString creditField;
        bool openBefore;
        int recNo;
        QString text;
    };
    const Case cases[] = {
        {"ALACAK", false, -1, "Borç :1.900,25  Alacak :2.550,50  Bakiye :-650,25"},
        {"ALACAK", true, 2, "Borç :1.900,25  Alacak :2.550,50  Bakiye :-650,25"},
        {"", true, 1, "Borç :1.900,25  Alacak :0,00  Bakiye :1.900,25"},
        {"", false, -1, "Borç :1.900,25  Alacak :0,00  Bakiye :1.900,25"},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, so that one case's open state or position cannot carry over.
        TDDSet set(&db());
        set.commandText = balanceQuery();
        if (c.openBefore) {
            ASSERT_TRUE(set.open()) << set.lastError().toStdString();
            ASSERT_TRUE(set.setRecNo(c.recNo));
        }
        // The spies are attached after positioning, so they count only what BalanceSummary itself
        // emits.
        QSignalSpy moved(&set, &TDDSet::currentChanged);
        QSignalSpy changed(&set, &TDDSet::dataChanged);
        EXPECT_EQ(BalanceSummary(set, "BORC", c.creditField), c.text);
        EXPECT_EQ(set.isActive(), c.openBefore);
        if (c.openBefore) {
            EXPECT_EQ(set.recNo(), c.recNo);
        }
        EXPECT_EQ(set.commandText, balanceQuery()); // reopens the same rows later
        EXPECT_EQ(moved.count(), 0);
        EXPECT_EQ(changed.count(), 0);
    }
}

// Record 1 is ID 2 (debit 100); changing it to 200 gives 1900.25 − 100 + 200 = 2000.25 in the
// summary. The set stays in Edit on the same record, and the stored row is not touched.
TEST_P(FormattingDbTest, BalanceSummaryCountsAPendingEditWithoutPostingIt) {
    addBalances();
    TDDSet set(&db());
    set.commandText = balanceQuery();
    ASSERT_TRUE(set.open());
    ASSERT_TRUE(set.setRecNo(1));
    set.setValue("BORC", 200.0);
    ASSERT_EQ(set.state(), TDDSet::State::Edit);
    EXPECT_EQ(BalanceSummary(set, "BORC", "ALACAK"),
              "Borç :2.000,25  Alacak :2.550,50  Bakiye :-550,25");
    EXPECT_EQ(set.state(), TDDSet::State::Edit);
    EXPECT_EQ(set.recNo(), 1);
    // Read straight from the table to show that the pending value was not posted.
    EXPECT_NEAR(sql("SELECT BORC FROM T_BAL WHERE ID=2").value().toDouble(), 100.0, 0.001);
}

// When the query or a field cannot be read, the result is empty, an error message names what
// failed, the set is left closed and its query text is unchanged.
TEST_P(FormattingDbTest, BalanceSummaryReportsWhatItCannotRead) {
    addBalances();
    struct Case {
        QString commandText;
        QString debitField;
        QString creditField;
        QString message;
    };
    const Case cases[] = {
        {"SELECT BORC FROM NOSUCHTABLE", "BORC", "ALACAK", "NOSUCHTABLE"},
        {balanceQuery(), "NOSUCHFIELD", "ALACAK", "NOSUCHFIELD"},
        {balanceQuery(), "BORC", "NOSUCHFIELD", "NOSUCHFIELD"},
    };
    for (const Case& c : cases) {
        TDDSet set(&db());
        set.commandText = c.commandText;
        // The responder is told beforehand which error message to expect, naming the missing table
        // or field.
        Responder().expectMessage(MessageKind::Error, c.message);
        EXPECT_EQ(BalanceSummary(set, c.debitField, c.creditField), "");
        EXPECT_FALSE(set.isActive());
        EXPECT_EQ(set.commandText, c.commandText);
    }
}

POS_DB_TEST_SUITE(FormattingDbTest);

} // namespace
} // namespace pos::test
