/*
 * Checks the salon definitions window that sits behind a password. OpenSalonDefinitions asks for a
 * text through Responder and refuses a wrong one with a message; otherwise it runs
 * TFSalonMasaGarson modally. The first call stores the built-in password as a hashed setting.
 * Inside the window the test adds a department, a table twice and a waiter with a card, then reads
 * the stored rows back.
 */
#include "pos/TFSalonMasaGarson.h"
#include "auth/CardIdentity.h"
#include "core/ParamStore.h"
#include "core/PasswordHash.h"
#include "pos/SalonDefinitions.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/TestProgram.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace pos::test {
namespace {

class TFSalonMasaGarsonTest : public DbTest {};

TEST_P(TFSalonMasaGarsonTest, TheWindowOpensBehindItsPasswordAndAddsATableAndAWaiterWithACard) {
    // The built-in password becomes a hashed setting; a wrong one keeps the window shut.
    Responder().expectText("", QString("yanlış"));
    Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
    // A refused password returns false without running the window.
    EXPECT_FALSE(OpenSalonDefinitions());
    const QString stored = ReadParam("Sistem", "Salon Masa ve Garson", "");
    // The setting verifies against the built-in password, yet does not hold the plain text.
    EXPECT_TRUE(VerifyPassword(stored, "Qlwcu Upyq Uokesx"));
    EXPECT_FALSE(stored.contains("Qlwcu"));

    // Department 01 exists beforehand, so the one added in the window comes in beside it as 02.
    sql("INSERT INTO DEPART (KODU,ADI,TUR,YI) VALUES ('01','RESTORAN','B',1)");
    QStringList waiterColumns;
    Responder().expectText("", QString("Qlwcu Upyq Uokesx"));
    Responder().expectModal("pos::TFSalonMasaGarson", [&](QObject* dialog) {
        auto* window = qobject_cast<TFSalonMasaGarson*>(dialog);
        EXPECT_TRUE(window);
        // Returning early when the cast fails keeps the callback from using a null window.
        if (!window)
            return 0;
        type(window, "EDepKodu", "02");
        type(window, "EDepAdi", "BAR");
        tap(window, "btnDepartEkle");
        type(window, "EMasaNo", "B7");
        type(window, "ESalon", "TERAS");
        tap(window, "btnMasaEkle");
        // The second add of B7 in the same department is refused. Its message is registered after
        // this callback, before the window opens.
        type(window, "EMasaNo", "B7"); // the same table again is refused with a message
        tap(window, "btnMasaEkle");
        tapTab(window, "pcTanimlar", 1);
        type(window, "EGKodu", "DENIZ");
        type(window, "EGAdi", "Deniz");
        type(window, "EGKart", "CARD-77");
        type(window, "EGDepKodu", "02");
        tap(window, "btnGarsonEkle");
        auto* grid = widget<QTableView>(window, "grdGarson");
        // Header names are gathered while the grid exists, for checking after the dialog has
        // closed.
        for (int c = 0; grid && c < grid->model()->columnCount(); ++c)
            waiterColumns << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(textOf(window, "LKart"), "Kart / Şifre: Tanımlı");
        return 1;
    });
    Responder().expectMessage(MessageKind::Info, "B7 Nolu Masa Bu Departmanda Zaten Tanımlı");
    EXPECT_TRUE(OpenSalonDefinitions());

    // No persons were typed, yet the table stores KISIS 2.
    EXPECT_EQ(sql("SELECT MASANO, MASAGRUP, KISIS FROM MASALAR WHERE DEPART='02'").rows,
              (QList<QVariantList>{{"B7", "TERAS", 2}}));
    EXPECT_EQ(sql("SELECT TUR FROM DEPART WHERE KODU='02'").value().toString(), "B");
    const StatementResult waiter = sql("SELECT GSIFRE, DEPKODU FROM GARSON WHERE GKODU='DENIZ'");
    ASSERT_TRUE(waiter.hasRows());
    // GSIFRE holds a hash of the card. FindWaitersByEntry still finds the waiter from the plain
    // card text.
    EXPECT_TRUE(IsWaiterSecretHash(waiter.value(0, 0).toString()));
    EXPECT_EQ(waiter.value(0, 1).toString(), "02");
    ASSERT_EQ(FindWaitersByEntry("CARD-77").size(), 1u);
    // The waiter grid shows the code column but never the secret column.
    EXPECT_FALSE(waiterColumns.contains("GSIFRE"));
    EXPECT_TRUE(waiterColumns.contains("GKODU"));
}

POS_DB_TEST_SUITE(TFSalonMasaGarsonTest);

// On the demo restaurant, at the terminals' screen sizes: nothing lies outside the window or
// under another control, and every caption fits.
class TFSalonMasaGarsonDemoTest : public DemoTerminal {};

TEST_F(TFSalonMasaGarsonDemoTest, FitsEveryTerminalScreen) {
    TFSalonMasaGarson dialog;
    ASSERT_TRUE(dialog.isReady());
    ExpectFitsTerminalScreens(&dialog, "TFSalonMasaGarson");
}

TEST_F(TFSalonMasaGarsonDemoTest, OpensWithTheSystemPasswordOfTheDemo) {
    // Two passwords open the window and a third is refused.
    const struct {
        const char* typed;
        bool opens;
    } cases[] = {{"2468", true}, {"Qlwcu Upyq Uokesx", true}, {"1234", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Responder().expectText("Salon Masa ve Garson Giriniz", QString::fromUtf8(c.typed));
        if (c.opens)
            Responder().expectModal("pos::TFSalonMasaGarson", [](QObject*) { return 0; });
        else
            Responder().expectMessage(MessageKind::Info, "Yetkiniz Yok");
        EXPECT_EQ(OpenSalonDefinitions(), c.opens);
        // Every expectation is consumed within its case, so none carries over into the next.
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
}

} // namespace
} // namespace pos::test
