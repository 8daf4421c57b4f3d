/*
 * Tests the paper bill number window on a one-line bill. Keys tapped on its pad build the text,
 * and 'ANo ya Yaz' saves it to ADISYONNO. The next opening shows the saved number, and cancelling
 * drops a newly typed key in both the working copy and the stored row. Once the bill view is
 * closed, run shows a message and returns false.
 */
#include "settlement/TFANoVer.h"

#include "tests/settlement/PaymentTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"

#include <QLineEdit>

namespace pos::test {
namespace {

class TFANoVerTest : public PaymentFixture {};

TEST_P(TFANoVerTest, PaperBillNumberIsTypedOnThePadAndSaved) {
    const int id = bill({{1, 1}});
    Responder().expectModal("pos::TFANoVer", [](QObject* window) {
        tapKeys(window, {"X", "SİL", "A", "Ş", "1", "2"});
        EXPECT_EQ(widget<QLineEdit>(window, "EANo")->text(), "AŞ12");
        SaveScreenshot(qobject_cast<QWidget*>(window), "payment-paper-number");
        tapKeys(window, {"ANo ya Yaz"});
        return result(window);
    });
    ASSERT_TRUE(TFANoVer::run(*fdm));
    EXPECT_EQ(stored("ADISYONNO", id).toString(), "AŞ12");

    Responder().expectModal("pos::TFANoVer", [](QObject* window) {
        EXPECT_EQ(widget<QLineEdit>(window, "EANo")->text(), "AŞ12");
        tapKeys(window, {"9"});
        tap(window, "BtnVazgec");
        return result(window);
    });
    EXPECT_FALSE(TFANoVer::run(*fdm));
    EXPECT_EQ(fdm->tAdisyon.value("ADISYONNO").toString(), "AŞ12");
    EXPECT_EQ(stored("ADISYONNO", id).toString(), "AŞ12");

    fdm->CloseBillView();
    Responder().expectMessage(MessageKind::Big, "Açık Adisyon Yok");
    EXPECT_FALSE(TFANoVer::run(*fdm));
}

POS_DB_TEST_SUITE(TFANoVerTest);

} // namespace
} // namespace pos::test
