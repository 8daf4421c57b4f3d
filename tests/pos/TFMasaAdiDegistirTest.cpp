// The table rename through its pads: "Z" numbers refused, the new number, persons and name saved.
#include "pos/TFMasaAdiDegistir.h"

#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace pos::test {
namespace {

class TFMasaAdiDegistirTest : public TableTest {};

TEST_P(TFMasaAdiDegistirTest, TheNumberAndNameAreTypedOnThePads) {
    table("12");
    const int id = bill("12", 2);
    ASSERT_TRUE(fdm->OpenBill("12", 0));
    TFMasaAdiDegistir window(*fdm);
    window.resize(1024, 768);
    EXPECT_EQ(textOf(&window, "EMasaNo"), "12");
    EXPECT_EQ(textOf(&window, "EKisi"), "2");

    window.padKey("Sil");
    Responder().expectMessage(MessageKind::Big, "MasaNo Boş Bırakılamaz!");
    tap(&window, "BtnKaydet");
    EXPECT_NE(result(&window), QDialog::Accepted);

    for (const char* key : {"Z", "1", "2"})
        window.padKey(key);
    Responder().expectMessage(MessageKind::Big, "MasaNo Kapatılamaz!");
    tap(&window, "BtnKaydet");
    EXPECT_NE(result(&window), QDialog::Accepted);

    window.padKey("Sil");
    for (const char* key : {"1", "2", "/", "5"})
        window.padKey(key);
    // The name field takes the pad once it has the focus.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(widget<QLineEdit>(&window, "EAdi"), &focus);
    tap(&window, "BtnAdiSil");
    for (const char* key : {"A", "L", "İ", "Boşluk", "B"})
        window.padKey(QString::fromUtf8(key));
    EXPECT_EQ(textOf(&window, "EMasaNo"), "12/5");
    EXPECT_EQ(textOf(&window, "EAdi"), "ALİ B");
    SaveScreenshot(&window, "table-rename");
    tap(&window, "BtnKaydet");
    EXPECT_EQ(result(&window), QDialog::Accepted);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    const StatementResult r = sql("SELECT MASANO,ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {id});
    EXPECT_EQ(r.value(0, 0).toString(), "12/5");
    EXPECT_EQ(r.value(0, 1).toString(), "ALİ B");
    EXPECT_EQ(fdm->tAdisyon.value("MASANO").toString(), "12/5");
}

POS_DB_TEST_SUITE(TFMasaAdiDegistirTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFMasaAdiDegistirDemoTest : public DemoTerminal {};

TEST_F(TFMasaAdiDegistirDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(1)));
    TFMasaAdiDegistir dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFMasaAdiDegistir");
}

} // namespace
} // namespace pos::test
