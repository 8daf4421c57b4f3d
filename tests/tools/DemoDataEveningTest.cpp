// The demo's evening at a 1024x768 terminal, by touch only: a waiter takes an order, sends it and
// prints the bill, logs out, and a cashier closes the bill in cash. Each step's screen is saved.
#include "core/LoginContext.h"
#include "core/ParamStore.h"
#include "core/ProgramFolder.h"
#include "platform/RawPrint.h"
#include "pos/TFMain.h"
#include "pos/TableIcon.h"
#include "pos/TableMapView.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QCheckBox>
#include <QFile>

namespace pos::test {
namespace {

class DemoDataEveningTest : public DemoTerminal {
protected:
    // What a demo printer (a file of the program folder) has received so far.
    static QByteArray printed(const QString& file) {
        QFile f(ProgramFolder::file(QStringLiteral("Cikti/") + file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool holds(const QByteArray& bytes, const QString& text) {
        return bytes.contains(EncodeForPrinter(text));
    }
    // Each window as the terminal's 1024x768 screen shows it.
    void shot(QWidget* screen, const QString& step) {
        ShowAtScreenSize(screen, QSize(1024, 768));
        EXPECT_FALSE(SaveScreenshot(screen, QStringLiteral("demo-road-") + step).isEmpty());
    }
    // The card typed on the terminal login's keypad.
    void logIn(const QString& card, const QString& step) {
        Responder().expectModal("pos::TFTSLogin", [this, card, step](QObject* login) {
            tapDigits(login, card);
            shot(qobject_cast<QWidget*>(login), step);
            press(login, "ESifre", Qt::Key_Return);
            return result(login);
        });
    }
    int product(const QString& name) {
        return value(QStringLiteral("SELECT STOKID FROM STOK WHERE ADI=?"), {name}).toInt();
    }
};

TEST_F(DemoDataEveningTest, AWaiterOrdersSendsAndPrintsAndACashierClosesInCashByTouch) {
    WriteParam("TESTPC", "POS un Otomatik Acilan Departman Kodu", "01");
    TFMain window(*fdm);
    logIn("1111", "01-login-waiter");
    window.Open();
    window.resize(1024, 768);
    window.show();
    ASSERT_EQ(LoginContext::current().WaiterCode, "AYSE");
    ASSERT_EQ(window.MR->currentIndex(), TFMain::MasaPage);
    EXPECT_FALSE(widget<QCheckBox>(&window, "CbYerlestirmeModu")->isVisible())
        << "placing tables is no waiter's work";
    shot(&window, "02-table-map");

    // A free table, two persons and the waiter in the table dialog.
    const QString table = freeTable();
    Responder().expectModal("pos::TFMasaIslem", [this](QObject* dialog) {
        choose(dialog, "CbKisi", "2");
        choose(dialog, "CbGarson", "AYSE", Qt::MatchStartsWith);
        shot(qobject_cast<QWidget*>(dialog), "03-table-dialog");
        tap(dialog, "BtnYeniCek");
        return result(dialog);
    });
    ASSERT_NE(window.tableMap()->icon(table), nullptr) << table.toStdString();
    window.tableMap()->icon(table)->click();
    ASSERT_TRUE(fdm->hasBill());
    ASSERT_EQ(window.MR->currentIndex(), TFMain::MenuPageIndex);
    tap(&window, "grup_12");
    tap(&window, QStringLiteral("urun_%1").arg(product("Adana Kebap")));
    tap(&window, "grup_20");
    tap(&window, QStringLiteral("urun_%1").arg(product("Ayran")));
    ASSERT_EQ(fdm->tAdsSatir.recordCount(), 2);
    shot(&window, "04-order");

    // "Sipariş": the kitchen's printer gets the food; the screen goes back to the map.
    Responder().expectMessage(MessageKind::Info, "Adlı Yazıcıya Gönderildi");
    tap(&window, "AraHesap");
    EXPECT_FALSE(fdm->hasBill());
    const QByteArray kitchen = printed("MUTFAK.txt");
    EXPECT_TRUE(holds(kitchen, "Adana Kebap")) << kitchen.toStdString();
    EXPECT_FALSE(holds(kitchen, "Ayran")) << "drinks are no kitchen's business";
    EXPECT_EQ(value("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=1").toInt(), 2);
    shot(&window, "05-sent");

    // "Adisyon": the bill printer gets the bill.
    window.tableMap()->icon(table)->click();
    ASSERT_TRUE(fdm->hasBill());
    tap(&window, "btnAdisyon");
    const QByteArray bill = printed("ADISYON.txt");
    EXPECT_TRUE(holds(bill, "Adana Kebap")) << bill.toStdString();
    EXPECT_TRUE(holds(bill, "Ayran"));
    EXPECT_EQ(value("SELECT STATU FROM MASALAR WHERE DEPART='01' AND MASANO=?", {table}).toInt(),
              2);
    shot(&window, "06-printed");

    // The waiter logs out; the cashier logs in on the same terminal.
    logIn("5555", "07-login-cashier");
    tap(&window, "BtnOturumuKapat");
    ASSERT_EQ(LoginContext::current().WaiterCode, "SELIN");
    ASSERT_EQ(window.MR->currentIndex(), TFMain::MasaPage);

    // "Kapat", "Nakit", "Yazdır+Kapat".
    window.tableMap()->icon(table)->click();
    ASSERT_TRUE(fdm->hasBill());
    const int id = fdm->billId();
    Responder().expectModal("pos::TFOdaNo", [this](QObject* screen) {
        tap(screen, "BtnNakit");
        shot(qobject_cast<QWidget*>(screen), "08-payment");
        tap(screen, "BtnYazdirKapat");
        return result(screen);
    });
    tap(&window, "BtnOdemeAl");
    EXPECT_FALSE(fdm->hasBill());
    EXPECT_EQ(value("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {id}).toString(), "Z" + table);
    EXPECT_GT(value("SELECT ONAKIT FROM ADISYON WHERE FISCOUNTER=?", {id}).toDouble(), 0);
    EXPECT_GT(printed("ADISYON.txt").size(), bill.size()) << "the closing bill is printed too";
    shot(&window, "09-closed");

    // Nothing asked that the evening did not expect, and no SQL on the screen.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty())
        << Responder().pendingExpectations().join(", ").toStdString();
    EXPECT_TRUE(Responder().unexpected().isEmpty())
        << Responder().unexpected().join(", ").toStdString();
    for (const QString& status : Responder().statusTexts())
        for (const char* word : {"SELECT ", "INSERT ", "UPDATE ", "DELETE "})
            EXPECT_FALSE(status.contains(word)) << status.toStdString();
}

} // namespace
} // namespace pos::test
