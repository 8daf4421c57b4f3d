// The table split through its rows and keys: nothing is written before "&Böl", then the new bill
// stands on the free table with the moved lines.
#include "pos/TFMasaBol.h"

#include "core/Counters.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QComboBox>
#include <QListWidget>

namespace pos::test {
namespace {

// TableTest fixture with no additions; each test creates its products, tables and bills through
// the fixture's helpers.
class TFMasaBolTest : public TableTest {};

TEST_P(TFMasaBolTest, TheMovedLinesGoToANewBillOnTheFreeTable) {
    product(1, 10);
    product(2, 10);
    for (const char* t : {"5", "6", "7"})
        table(t);
    // Only table 5's bill is split. Table 6 gets a bill so that it is busy, which leaves 7 as the
    // free table the dialog preselects.
    const int source = bill("5");
    bill("6");
    for (int i = 0; i < 10; ++i)
        NextCounterOn("ADISYON", &db());
    // The source bill gets two lines. The first is product 1, 3 × 10 with INDORAN 0.1, already
    // sent (SIP=1). The second is product 2, 1 × 10, not sent.
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN,SIP,YAZ,H) VALUES "
        "(?,1,3,10,0.1,1,1,0),(?,2,1,10,0,0,0,0)",
        {source, source});
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFMasaBol window(*fdm);
    window.resize(1024, 768);
    EXPECT_EQ(widget<QComboBox>(&window, "CbBolunen")->currentText(), "5");
    EXPECT_EQ(widget<QComboBox>(&window, "CbYeniMasa")->currentText(), "7");
    auto* left = widget<QListWidget>(&window, "LstBolunen");
    // Touching row 0 moves one unit of the three. The whole of row 1 is then moved with
    // BtnTumuSag.
    touchRowAt(left, 0);
    left->setCurrentRow(1);
    tap(&window, "BtnTumuSag");
    EXPECT_EQ(widget<QListWidget>(&window, "LstYeni")->count(), 2);
    // One unit at 10 less 0.1 is 9, plus 1 × 10 is 19, shown with a decimal comma.
    EXPECT_EQ(textOf(&window, "LYeniToplam"), "Yeni Çek Toplamı : 19,00");
    // Still two bills: moving lines in the lists writes nothing.
    EXPECT_EQ(count("ADISYON"), 2);
    SaveScreenshot(&window, "table-split");

    Responder().expectMessage(
        MessageKind::Big, "5 Nolu Masanın 7 Nolu Masaya Bölme İşlemini Onaylıyor musunuz  ?", true);
    tap(&window, "BtnBol");
    EXPECT_EQ(result(&window), QDialog::Accepted);
    // The bill the split created, read from the dialog's ProductTransfer on its To side.
    const int made = window.transfer()->bill(ProductTransfer::To);
    ASSERT_NE(made, 0);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {made}).value().toString(), "7");
    // The sent flag travels with the moved unit. The source keeps the other two units of the line.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=1 AND ADET=1 AND SIP=1", {made}), 1);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=2 AND ADET=1 AND SIP=0", {made}), 1);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=1 AND ADET=2", {source}), 1);
    EXPECT_DOUBLE_EQ(
        sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {made}).value().toDouble(), 19);
    // The target table reaches state 1, the state a table shows once a stored bill stands on it.
    EXPECT_EQ(tableState("7"), 1);
}

TEST_P(TFMasaBolTest, AFreeTableTakenMeanwhileRefusesTheSplit) {
    product(1, 10);
    table("5");
    table("7");
    const int source = bill("5");
    for (int i = 0; i < 10; ++i)
        NextCounterOn("ADISYON", &db());
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
        "(?,1,3,10,1,1,0)",
        {source});
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    TFMasaBol window(*fdm);
    touchRowAt(widget<QListWidget>(&window, "LstBolunen"), 0);
    // Table 7 was free when the dialog was built, so the dialog still offers it, but it is now
    // taken.
    bill("7"); // another terminal opens the table meanwhile
    Responder().expectMessage(MessageKind::Big, "Bölme İşlemini Onaylıyor musunuz", true);
    // The confirmation is answered yes first; only then is the table found busy and the refusal
    // shown.
    Responder().expectMessage(MessageKind::Big, "Lütfen Boş Bir Masa Seçiniz");
    tap(&window, "BtnBol");
    EXPECT_NE(result(&window), QDialog::Accepted);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    // No third bill was made, and the source line still holds all 3 units.
    EXPECT_EQ(count("ADISYON"), 2);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND ADET=3", {source}), 1);
}

POS_DB_TEST_SUITE(TFMasaBolTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFMasaBolDemoTest : public DemoTerminal {};

TEST_F(TFMasaBolDemoTest, FitsEveryTerminalScreen) {
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(3)));
    TFMasaBol dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFMasaBol");
}

} // namespace
} // namespace pos::test
