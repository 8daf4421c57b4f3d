/*
 * Sets up each test on a freshly filled SQLite demo database. The demo maker writes the database
 * file before the program starts on it. Then the login and POS state are set for department 01 and
 * the data module is made. TearDown ends the data module before the program.
 */
#include "tests/support/DemoTerminal.h"

#include "core/LoginContext.h"
#include "pos/bill/PosState.h"
#include "tools/DemoData.h"
#include "ui/TouchStyle.h"

namespace pos::test {

void DemoTerminal::SetUp() {
    InstallTouchStyle(); // as the program does at start
    program = std::make_unique<TestProgram>(Backend::SQLite);
    QString error;
    // The demo file is filled before start(), and a failure stops SetUp with the maker's error
    // text.
    ASSERT_TRUE(FillDemoData(program->path(QStringLiteral("DB/ZELVORI.db")), &error))
        << error.toStdString();
    program->start();
    PosState::reset();
    LoginContext& login = LoginContext::current();
    login.DepartmentCode = QStringLiteral("01");
    login.DepartmentName = QStringLiteral("RESTORAN");
    login.WaiterCode = QStringLiteral("AYSE");
    login.WaiterName = QStringLiteral("Ayşe");
    PosState::current().CashierCode = QStringLiteral("AYSE");
    PosState::current().TableServiceMode = true;
    fdm = std::make_unique<TFDM>();
}

void DemoTerminal::TearDown() {
    fdm.reset();
    program.reset();
}

QVariant DemoTerminal::value(const QString& sql, const QVariantList& params) {
    const StatementResult r = program->module().DB.exec(sql, params);
    // A failing statement is reported with its text and error, and the test goes on with whatever
    // value the result holds.
    EXPECT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    return r.value();
}

QString DemoTerminal::freeTable() {
    // MIN picks the lowest-sorting table of department 01 with no bill. With none free, the result
    // is NULL and the string is empty.
    return value(QStringLiteral("SELECT MIN(MASANO) FROM MASALAR WHERE DEPART='01' AND MASANO "
                                "NOT IN (SELECT MASANO FROM ADISYON)"))
        .toString();
}

int DemoTerminal::billWithLines(int lines) {
    // The table is set before NewBill, which opens the bill on the current table.
    PosState::current().CurrentTable = freeTable();
    EXPECT_TRUE(fdm->NewBill());
    fdm->tAdisyon.setValue(QStringLiteral("GARSONKODU"), QStringLiteral("AYSE"));
    const StatementResult products = program->module().DB.exec(
        QStringLiteral("SELECT STOKID FROM STOK WHERE TURU='Mamul' AND SFIYAT1<1000 ORDER BY ADI"));
    EXPECT_GE(int(products.rows.size()), lines);
    // The loop stops at the products that exist, so a short menu only fails the check above.
    for (int i = 0; i < lines && i < int(products.rows.size()); ++i) {
        EXPECT_TRUE(fdm->NewLine(products.value(i).toInt())) << products.value(i).toInt();
        // Quantities cycle 1, 2, 3: for example, i = 4 gives 1 + 4 % 3 = 2.
        fdm->tAdsSatir.setValue(QStringLiteral("ADET"), 1 + i % 3);
        EXPECT_TRUE(fdm->tAdsSatir.post()) << fdm->tAdsSatir.lastError().toStdString();
    }
    fdm->RecomputeBillTotals();
    QString error;
    EXPECT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
    return fdm->billId();
}

} // namespace pos::test
