#include "pos/bill/RateOfDay.h"
#include "core/ParamStore.h"
#include "core/SqlDialect.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class RateOfDayTest : public DbTest {
protected:
    void addRates(const QDate& day, const QString& code, const QVariantList& rates) {
        QVariantList values{SqlDialect::bindDate(day), code};
        values << rates;
        sql("INSERT INTO DOVIZISL (TARIH,KODU,KUR1,KUR2,KUR3,KUR4) VALUES (?,?,?,?,?,?)", values);
    }
};

TEST_P(RateOfDayTest, FindsTheRateOfTheDayAndNeverGivesZero) {
    const QDate day(2024, 3, 9);
    addRates(day, "USD", {29.1262, 30.9, 30.0, 30.5});
    addRates(day.addDays(-1), "USD", {28.0, 29.0, 28.5, 28.7});
    addRates(day, "EURO", {0.0, QVariant(QMetaType(QMetaType::Double)), 33.0, 0.0});
    // A second row typed by hand for the same day: the first one entered counts.
    addRates(day, "USD", {1.0, 2.0, 3.0, 4.0});

    struct Case {
        QString code;
        QString column;
        QDate date;
        double rate;
    };
    const Case cases[] = {
        {"USD", "KUR4", day, 30.5},
        {"USD", "kur1", day, 29.1262},
        {"USD", "KUR2", day, 30.9},
        {"USD", "KUR4", day.addDays(-1), 28.7},
        {"usd", "KUR3", day, 30.0},
        // An empty column is KUR3; a name that is not a rate column is the standard column.
        {"USD", "", day, 30.0},
        {"USD", "FIYAT", day, 30.0},
        // No row, a zero rate and an empty rate all give 1.
        {"USD", "KUR4", day.addDays(1), 1.0},
        {"GBP", "KUR4", day, 1.0},
        {"EURO", "KUR4", day, 1.0},
        {"EURO", "KUR2", day, 1.0},
        {"EURO", "KUR3", day, 33.0},
        {"", "KUR4", day, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RateOfDay(c.code, c.column, c.date), c.rate)
            << c.code.toStdString() << " " << c.column.toStdString() << " "
            << c.date.toString(Qt::ISODate).toStdString();
    }

    // The installation's standard column replaces names that are not rate columns.
    WriteParam("Sistem", "Standart Kur Tipi", "KUR2");
    EXPECT_DOUBLE_EQ(RateOfDay("USD", "FIYAT", day), 30.9);
    EXPECT_DOUBLE_EQ(RateOfDay("USD", "", day), 30.0);
}

TEST_P(RateOfDayTest, ColumnsTheRateTableDoesNotHaveAreRefused) {
    const QDate day(2024, 3, 9);
    addRates(day, "USD", {29.0, 31.0, 30.0, 30.0});
    const QStringList refused = {"KUR9", "KUR1 FROM DOVIZISL; DELETE FROM DOVIZISL; --", "KURX"};
    for (const QString& column : refused) {
        Responder().expectMessage(MessageKind::Error, "Tanımsız Kur Tipi");
        EXPECT_DOUBLE_EQ(RateOfDay("USD", column, day), 1.0) << column.toStdString();
    }
    // A standard column that is not a rate column is refused the same way.
    WriteParam("Sistem", "Standart Kur Tipi", "FIYAT");
    Responder().expectMessage(MessageKind::Error, "FIYAT");
    EXPECT_DOUBLE_EQ(RateOfDay("USD", "SFIYAT1", day), 1.0);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(sql("SELECT COUNT(*) FROM DOVIZISL").value().toInt(), 1);
    EXPECT_DOUBLE_EQ(RateOfDay("USD", "KUR2", day), 31.0);
}

POS_DB_TEST_SUITE(RateOfDayTest);

} // namespace
} // namespace pos::test
