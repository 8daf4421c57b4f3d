/*
 * Checks the printer settings window. It verifies what the window shows by default and that OK
 * stores the workstation's raw line count, screen font size and bold command, while the output
 * kind stays in memory for the run. It also checks that a malformed command blocks the save.
 */
#include "printing/TFPrnSetup.h"
#include "core/SettingsCatalogue.h"

#include "core/ParamStore.h"
#include "printing/OutputChannel.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/WindowDriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace pos::test {
namespace {

class TFPrnSetupTest : public OutputKindTest {};

TEST_P(TFPrnSetupTest, TheSettingsWindowStoresTheWorkstationsOutputAndTheKindForTheRun) {
    {
        TFPrnSetup setup;
        EXPECT_EQ(setup.rawLines()->currentText(), "55");
        EXPECT_EQ(setup.condensedCommand()->text(), "027015");
        EXPECT_TRUE(widget<QRadioButton>(&setup, "RBCiktiTuru0")->isChecked());
        setup.rawLines()->setCurrentText("60");
        setup.screenFontSize()->setCurrentText("12");
        type(setup.boldCommand(), "027069");
        tap(&setup, "RBCiktiTuru3");
        tap(&setup, "BtnTamam");
        EXPECT_EQ(setup.result(), QDialog::Accepted);
    }
    EXPECT_EQ(StandardOutputKind(), 3);
    EXPECT_EQ(ReadSetting(setting::StationPrinter_DOSCiktiSatirSayisi), "60");
    EXPECT_EQ(ReadSetting(setting::StationPrinter_EkranCiktiFontBuyuklugu), "12");
    EXPECT_EQ(ReadSetting(setting::StationPrinter_DOSCiktiKoyuYaziKomutu), "027069");
    // The kind is for this run only: nothing of it is stored.
    EXPECT_FALSE(sql("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME LIKE 'Listeden%' AND "
                     "VALUESTR='3'")
                     .value()
                     .toInt());

    // A command that is no list of byte codes is refused and nothing changes.
    TFPrnSetup setup;
    // A new window shows kind 3, taken from the run's in-memory value.
    EXPECT_TRUE(widget<QRadioButton>(&setup, "RBCiktiTuru3")->isChecked());
    // Five digits here, against the six-digit form accepted above. The warning keeps the window
    // from accepting, and neither the kind 1 choice nor the 45 lines are taken.
    type(setup.condensedCommand(), "02701");
    setup.rawLines()->setCurrentText("45");
    tap(&setup, "RBCiktiTuru1");
    Responder().expectMessage(MessageKind::Warning, "Dar yazı komutu");
    tap(&setup, "BtnTamam");
    EXPECT_NE(setup.result(), QDialog::Accepted);
    EXPECT_EQ(StandardOutputKind(), 3);
    EXPECT_EQ(ReadSetting(setting::StationPrinter_DOSCiktiSatirSayisi), "60");
}

POS_DB_TEST_SUITE(TFPrnSetupTest);

} // namespace
} // namespace pos::test
