// "Çek Bölme İşlemi" through its rows and keys: each move is written at once, "Vazgeç" puts the
// lines back.
#include "pos/TFAdisyonBol.h"

#include "core/Counters.h"
#include "pos/TFMain.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/DemoTerminal.h"
#include "tests/support/RunTask.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QListWidget>

namespace pos::test {
namespace {

class TFAdisyonBolTest : public TableTest {};

TEST_P(TFAdisyonBolTest, MovesAreWrittenAtOnceAndVazgecPutsThemBack) {
    product(1, 10);
    product(2, 10);
    table("12");
    const int source = bill("12");
    // Draws ten numbers from the ADISYON counter before the split, so the counter the split draws
    // from stands ten past where bill() left it.
    for (int i = 0; i < 10; ++i)
        NextCounterOn("ADISYON", &db());
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN,SIP,YAZ,H) VALUES "
        "(?,1,3,10,0.1,1,1,0),(?,2,1,10,0,0,0,0)",
        {source, source});
    ASSERT_TRUE(fdm->OpenBill("12", 0));
    TFAdisyonBol window(*fdm);
    window.resize(1024, 768);
    auto* left = widget<QListWidget>(&window, "LstKaynak");
    auto* right = widget<QListWidget>(&window, "LstYeni");
    // Touching row 0 moves a single unit of product 1; then row 1 is made current and "BtnTumuSag"
    // moves all of it. The new total 19,00 is that unit at 10.00 less 10% (9.00) plus product 2
    // (10.00).
    touchRowAt(left, 0);
    left->setCurrentRow(1);
    tap(&window, "BtnTumuSag");
    // The new bill is already stored while the dialog is still open, numbered "12/1" as the first
    // split of table 12.
    const int made = window.split().newBill();
    ASSERT_NE(made, 0);
    EXPECT_EQ(sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {made}).value().toString(),
              "12/1");
    EXPECT_EQ(right->count(), 2);
    EXPECT_EQ(textOf(&window, "LYeniToplam"), "Yeni Çek Toplamı : 19,00");
    // The moved product 2 keeps its unsent mark on the new bill.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=2 AND SIP=0", {made}), 1);
    SaveScreenshot(&window, "bill-split");

    // "Vazgeç" asks first, and answering yes undoes the split: the dialog is rejected, the new
    // bill is deleted and both lines are back on the source with their quantities and sent marks.
    Responder().expectMessage(MessageKind::Big, "Çek Bölme İşleminden Çıkıyorsunuz.Emin misiniz?",
                              true);
    tap(&window, "BtnVazgec");
    EXPECT_EQ(result(&window), QDialog::Rejected);
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {made}), 0);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=1 AND ADET=3 AND SIP=1", {source}), 1);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=2 AND ADET=1 AND SIP=0", {source}), 1);
}

// Print-and-leave: three lines split one by one onto 12/1, 12/2 and 12/3, each paid as it is
// split; the emptied source gets the final note and goes to the payment too.
TEST_P(TFAdisyonBolTest, ThreeSplitsPrintedAndPaidEndWithTheFinalNote) {
    // With both modes on, each "Böl" asks to put the new bill in the printer and whether to take
    // its payment. The third split also shows the final note message.
    PosState::current().TableServiceMode = true;
    PosState::current().PrintAndLeaveMode = true;
    for (int p = 1; p <= 3; ++p)
        product(p, 10);
    table("12");
    const int source = bill("12");
    for (int i = 0; i < 10; ++i)
        NextCounterOn("ADISYON", &db());
    sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,SIP,YAZ,H) VALUES "
        "(?,1,1,10,1,1,0),(?,2,1,10,1,1,0),(?,3,1,10,1,1,0)",
        {source, source, source});
    QList<int> paid;
    // Keeps the real payment hook and puts one in its place that records each bill id and reports
    // Left; the real one is put back after the loop.
    const auto payment = TFMain::openPayment();
    TFMain::openPayment() = [&paid](TFDM& bill) {
        paid << bill.billId();
        return PaymentOutcome::Left;
    };
    ASSERT_TRUE(fdm->OpenBill("12", 0));
    TFAdisyonBol window(*fdm);
    auto* left = widget<QListWidget>(&window, "LstKaynak");
    for (int split = 1; split <= 3; ++split) {
        SCOPED_TRACE(split);
        // Row 0 is the source's first remaining line, so each pass moves the next product onto a
        // new bill.
        touchRowAt(left, 0);
        Responder().expectMessage(MessageKind::Big, "Çeki Yazıcıya Takıp ; Onaylayınız ...", true);
        Responder().expectMessage(MessageKind::Big,
                                  "Yeni Oluşturulan Çek İçin Ödeme  Alınıp Kapatılsın mı?", true);
        if (split == 3)
            Responder().expectMessage(MessageKind::Big,
                                      "Adisyon 3 Adede Bölündü, Eski Çeki Takınız");
        tap(&window, "BtnBol");
        WaitForCommands();
        EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    }
    TFMain::openPayment() = payment;
    EXPECT_EQ(result(&window), QDialog::Accepted);
    QStringList numbers;
    for (const QVariantList& row :
         sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER<>? ORDER BY FISCOUNTER", {source}).rows)
        numbers << row.value(0).toString();
    EXPECT_EQ(numbers, (QStringList{"12/1", "12/2", "12/3"}));
    // The moved lines are stored unprinted (YAZ=0) on the new bills, though they were printed on
    // the source.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER<>? AND STOKID>0 AND YAZ=0", {source}), 3);
    // The emptied source gets one note line (STOKID -1) with the split text. paid holds the three
    // new bills and then the source, four in all.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=-1 AND ACIKLAMA=?",
                    {source, "Adisyon 3Adede Bölündü"}),
              1);
    EXPECT_EQ(paid.size(), 4);
    EXPECT_EQ(paid.last(), source);
}

POS_DB_TEST_SUITE(TFAdisyonBolTest);

// On the demo restaurant at the terminals' screen sizes: nothing outside the window or under
// another control, and every caption fits.
class TFAdisyonBolDemoTest : public DemoTerminal {};

TEST_F(TFAdisyonBolDemoTest, FitsEveryTerminalScreen) {
    // The demo bill here has three lines.
    ASSERT_TRUE(fdm->OpenBill(QString(), billWithLines(3)));
    TFAdisyonBol dialog(*fdm);
    ExpectFitsTerminalScreens(&dialog, "TFAdisyonBol");
}

} // namespace
} // namespace pos::test
