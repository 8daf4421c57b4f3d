/*
 * Widget tests for two screens kept through a TFStdDev pointer: the log list TFLog and the message
 * list TFMesajListesi. open builds the screen, shows it at terminal size and opens it, with
 * screen_ owning it until BeforeStop. Tests then drive actions, buttons and the DBG grid, and
 * check both the grid and the database.
 */
#include "StdForms/TFLog.h"
#include "StdForms/TFMesajListesi.h"
#include "core/LoginContext.h"
#include "tests/StdForms/StdFormsTestSupport.h"
#include "tests/support/Screenshots.h"
#include "tests/support/WindowDriving.h"
#include "tests/support/WindowFit.h"

#include <QCheckBox>
#include <QTableView>

namespace pos::test {
namespace {

class TFLogTest : public StdFormsTest {
protected:
    void BeforeStop() override { screen_.reset(); }
    // screen_ takes ownership before the screen is shown, so it is freed even if openScreen fails,
    // and an earlier screen is freed when it is replaced.
    template <typename Screen> Screen& open() {
        auto* screen = new Screen;
        screen_.reset(screen);
        ShowAtScreenSize(screen, QSize(1024, 768));
        EXPECT_TRUE(screen->openScreen());
        return *screen;
    }
    QTableView* grid() { return widget<QTableView>(screen_.get(), "DBG"); }
    std::unique_ptr<TFStdDev> screen_;
};

// All four editing actions are disabled on the log. The restore action refuses a DUZELT row with
// an info message. For a SIL row it rebuilds the record from ICERIK1, one "field : value" per
// line, so FIYAT "2,5" comes back as 2.5.
TEST_P(TFLogTest, TheLogIsReadOnlyAndPutsADeletedRecordBack) {
    sql("INSERT INTO [LOG] (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,ICERIK1) VALUES "
        "(?,?,?,?,?,?,?)",
        {QDate(2026, 12, 14), "10:00:00", "ADMIN", "SIL", "STDDENEME", "R1",
         "KODU : R1\nADI : Geri Gelen\nFIYAT : 2,5\n"});
    sql("INSERT INTO [LOG] (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,ICERIK1) VALUES "
        "(?,?,?,?,?,?,?)",
        {QDate(2026, 12, 14), "10:05:00", "ADMIN", "DUZELT", "STDDENEME", "R2", "KODU : R2\n"});
    TFLog& log = open<TFLog>();
    EXPECT_EQ(log.windowTitle(), "Log Listesi");
    for (const char* name : {"AEkle", "AYenile", "ASil", "ACogalt"})
        EXPECT_FALSE(log.action(name)->isEnabled()) << name;
    SaveScreenshot(&log, "stddev-log-list");
    // Finds the log row by KAYITNO and returns its record number, which the test uses as the grid
    // row to make current.
    const auto rowOf = [&log](const char* record) {
        EXPECT_TRUE(log.mainSet().locate("KAYITNO", record)) << record;
        return log.mainSet().recNo();
    };
    // A change is not a deletion.
    grid()->setCurrentIndex(grid()->model()->index(rowOf("R2"), 0));
    Responder().expectMessage(MessageKind::Info, "Sadece Silinen LOG kayıtları");
    trigger(&log, "ASilinenGeriAl");
    grid()->setCurrentIndex(grid()->model()->index(rowOf("R1"), 0));
    Responder().expectMessage(MessageKind::Info, "Silinen kayıt tabloya tekrar eklendi.");
    trigger(&log, "ASilinenGeriAl");
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    const StatementResult back = sql("SELECT ADI, FIYAT FROM STDDENEME WHERE KODU='R1'");
    ASSERT_TRUE(back.hasRows());
    EXPECT_EQ(back.value(0, 0).toString(), "Geri Gelen");
    EXPECT_DOUBLE_EQ(back.value(0, 1).toDouble(), 2.5);
}

// The list first shows only unread messages to the logged-in user, one of three rows, and ticking
// CbOkundu adds the read one. A new message is sent from the logged-in user with the surrounding
// spaces trimmed. Saving a received message sets OKUNDU to 1, so it leaves the unread list.
TEST_P(TFLogTest, TheMessageListSendsAndMarksRead) {
    LoginContext::current().UserCode = "AYSE";
    const QString insert = QStringLiteral(
        "INSERT INTO MESAJ (GONDEREN,ALAN,ALANNADI,MESAJ,TARIH,OKUNDU) VALUES (?,?,?,?,?,?)");
    sql(insert, {"ADMIN", "AYSE", "Ayşe", "Kasa açık", QDateTime(QDate(2026, 12, 14), {9, 0}), 0});
    sql(insert, {"ADMIN", "AYSE", "Ayşe", "Eski", QDateTime(QDate(2026, 12, 13), {9, 0}), 1});
    sql(insert, {"ADMIN", "CAN", "Can", "Başkasının", QDateTime(QDate(2026, 12, 14), {9, 0}), 0});
    TFMesajListesi& list = open<TFMesajListesi>();
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    widget<QCheckBox>(&list, "CbOkundu")->setChecked(true);
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    widget<QCheckBox>(&list, "CbOkundu")->setChecked(false);
    ASSERT_EQ(grid()->model()->rowCount(), 1);

    // The save button's text tells a new message being sent from a received one being marked read.
    trigger(&list, "AEkle");
    EXPECT_EQ(textOf(&list, "BtnKaydet"), "&Gönder");
    type(&list, "Edit_ALAN", "CAN");
    type(&list, "Edit_MESAJ", "  Merhaba  ");
    SaveScreenshot(&list, "stddev-message-record");
    tap(&list, "BtnKaydet");
    EXPECT_EQ(
        sql("SELECT MESAJ FROM MESAJ WHERE ALAN='CAN' AND GONDEREN='AYSE'").value().toString(),
        "Merhaba");

    // A received message: saving it marks it read, and the unread list is empty.
    emit grid()->doubleClicked(grid()->model()->index(0, 0));
    EXPECT_EQ(textOf(&list, "BtnKaydet"), "&Okudum");
    tap(&list, "BtnKaydet");
    EXPECT_EQ(sql("SELECT OKUNDU FROM MESAJ WHERE MESAJ='Kasa açık'").value().toInt(), 1);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
}

POS_DB_TEST_SUITE(TFLogTest);

} // namespace
} // namespace pos::test
