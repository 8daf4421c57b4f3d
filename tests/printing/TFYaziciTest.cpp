#include "printing/TFYazici.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"

#include <QComboBox>

namespace pos::test {
namespace {

class TFYaziciTest : public DbTest {};

TEST_P(TFYaziciTest, TheDefinitionWindowSavesADepartmentsPrintersOnlyWhenConfirmed) {
    TFYazici window({"05 Restoran", "06 Bar"}, {"cups:Kasa", "10.0.0.9:9100"});
    window.department()->setCurrentIndex(1);
    window.printer(0)->setCurrentText("cups:Kasa");
    window.printer(2)->setCurrentText("10.0.0.9:9100");
    Responder().expectMessage(MessageKind::Info, "Windows Çıktısı Kullanılacaktır");
    Responder().expectMessage(MessageKind::Confirm, "Emin misiniz", false);
    EXPECT_FALSE(window.save());
    EXPECT_EQ(PrinterDefinitions::billPrinter("06"), "");

    Responder().expectMessage(MessageKind::Info, "Windows Çıktısı Kullanılacaktır");
    Responder().expectMessage(MessageKind::Confirm, "Emin misiniz", true);
    Responder().expectMessage(MessageKind::Info, "Kaydedilmiştir");
    EXPECT_TRUE(window.save());
    EXPECT_EQ(PrinterDefinitions::billPrinter("06"), "cups:Kasa");
    EXPECT_EQ(PrinterDefinitions::placePrinter("06", 1), "10.0.0.9:9100");
    EXPECT_EQ(PrinterDefinitions::billPrinter("05"), "");
    // Choosing the department again shows what is stored.
    window.department()->setCurrentIndex(0);
    window.department()->setCurrentIndex(1);
    EXPECT_EQ(window.printer(0)->currentText(), "cups:Kasa");
}

POS_DB_TEST_SUITE(TFYaziciTest);

} // namespace
} // namespace pos::test
