/*
 * Checks the department printer definition window. Printers chosen for a department reach
 * PrinterDefinitions only after the confirmation is answered yes. Switching departments reloads
 * what is stored, and a typed address is kept exactly as typed.
 */
#include "printing/TFYazici.h"
#include "core/ParamStore.h"
#include "tests/support/TestProgram.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace pos::test {
namespace {

class TFYaziciTest : public DbTest {};

TEST_P(TFYaziciTest, TheDefinitionWindowSavesADepartmentsPrintersOnlyWhenConfirmed) {
    TFYazici window({"05 Restoran", "06 Bar"}, {"cups:Kasa", "10.0.0.9:9100"});
    // Index 1 is 06 Bar. Slot 0 is read back as its bill printer and slot 2 as its place printer
    // 1.
    window.department()->setCurrentIndex(1);
    window.printer(0)->setCurrentText("cups:Kasa");
    window.printer(2)->setCurrentText("10.0.0.9:9100");
    Responder().expectMessage(MessageKind::Info, "Windows Çıktısı Kullanılacaktır");
    // Saying no to the confirmation leaves department 06 without a bill printer.
    Responder().expectMessage(MessageKind::Confirm, "Emin misiniz", false);
    EXPECT_FALSE(window.save());
    EXPECT_EQ(PrinterDefinitions::billPrinter("06"), "");

    Responder().expectMessage(MessageKind::Info, "Windows Çıktısı Kullanılacaktır");
    Responder().expectMessage(MessageKind::Confirm, "Emin misiniz", true);
    Responder().expectMessage(MessageKind::Info, "Kaydedilmiştir");
    EXPECT_TRUE(window.save());
    EXPECT_EQ(PrinterDefinitions::billPrinter("06"), "cups:Kasa");
    EXPECT_EQ(PrinterDefinitions::placePrinter("06", 1), "10.0.0.9:9100");
    // Only the chosen department is written, so 05 stays empty.
    EXPECT_EQ(PrinterDefinitions::billPrinter("05"), "");
    // Choosing the department again shows what is stored.
    window.department()->setCurrentIndex(0);
    window.department()->setCurrentIndex(1);
    EXPECT_EQ(window.printer(0)->currentText(), "cups:Kasa");
}

TEST_P(TFYaziciTest, ATypedAddressIsStoredAsTypedWithoutCompletion) {
    TFYazici window({"05 Restoran"}, {"127.0.0.1:9111", "file:Cikti/ADISYON.txt"});
    window.show();
    QComboBox* bill = window.printer(0);
    ASSERT_EQ(bill->objectName(), "CBYazici0");
    bill->setCurrentText(QString());
    QTest::keyClicks(bill->lineEdit(), "127.0.0.1:9");
    EXPECT_EQ(bill->currentText(), "127.0.0.1:9");
    QTest::keyClick(bill->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(bill->currentText(), "127.0.0.1:9");
    EXPECT_EQ(bill->count(), 2) << "a typed address is no new entry of the list";
    Responder().expectMessage(MessageKind::Info, "Çıktısı Kullanılacaktır");
    Responder().expectMessage(MessageKind::Confirm, "Emin misiniz", true);
    Responder().expectMessage(MessageKind::Info, "Kaydedilmiştir");
    EXPECT_TRUE(window.save());
    EXPECT_EQ(PrinterDefinitions::billPrinter("05"), "127.0.0.1:9");
}

POS_DB_TEST_SUITE(TFYaziciTest);

} // namespace
} // namespace pos::test
