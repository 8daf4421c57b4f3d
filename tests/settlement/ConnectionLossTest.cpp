// The database server ends the terminal's connection in the middle of a save, a close and the
// Z report: nothing of the interrupted work is stored, the caller is told, the bill stays on
// screen as it was, and the next action reconnects and works.
#include "core/PasswordHash.h"
#include "dayend/ZReport.h"
#include "platform/Clock.h"
#include "tests/settlement/SettlementTestSupport.h"
#include "tests/support/ConnectionKiller.h"

namespace pos::test {
namespace {

class ConnectionLossTest : public PaymentTest {
protected:
    void BeforeStart() override {
        if (GetParam() != Backend::PostgreSQL)
            GTEST_SKIP() << "a SQLite file has no server process to end";
    }
    // Ends the main connection before (or after) the n-th statement inside a unit that matches.
    std::unique_ptr<ConnectionKiller>
    kill(const QString& pattern, ConnectionKiller::When when = ConnectionKiller::When::Before,
         int nth = 1) {
        auto killer =
            std::make_unique<ConnectionKiller>(db(), program().target(), pattern, when, nth);
        EXPECT_TRUE(killer->arm());
        return killer;
    }
    int count(const QString& from, const QVariantList& params = {}) {
        return sql("SELECT COUNT(*) FROM " + from, params).value().toInt();
    }
};

TEST_P(ConnectionLossTest, ASaveCutOffKeepsItsLinesOnScreenAndStoresThemOnTheNextSave) {
    const int lines = count("ADSSATIR WHERE FISCOUNTER=?", {id});
    addLine(1, 2);
    addLine(2, 1);
    fdm->RecomputeBillTotals();
    // The audit rows are written last, each in a savepoint of its own whose failure the save
    // tolerates: the connection dies right after the bill's last row went in.
    db().eUserCode = "ADMIN";
    auto killer = kill("INSERT INTO \\W?ADSSATIR", ConnectionKiller::When::After, 2);
    Responder().expectMessage(MessageKind::Plain, "Log Kaydedilemedi");
    QString error;
    EXPECT_FALSE(fdm->SaveBill(&error));
    EXPECT_TRUE(killer->fired());
    EXPECT_FALSE(error.isEmpty());
    killer->disarm();

    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=?", {id}), lines);
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 100,
                0.001)
        << "the header's new total went with its lines";
    ASSERT_TRUE(fdm->hasBill());
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), lines + 2);
    EXPECT_EQ(fdm->tAdsSatir.pendingUpdates(), 2);

    ASSERT_TRUE(fdm->SaveBill(&error)) << error.toStdString();
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=?", {id}), lines + 2);
    EXPECT_NEAR(sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble(), 125,
                0.001);
}

TEST_P(ConnectionLossTest, ACloseCutOffPostsNothingAndTheNextCloseWorks) {
    pay(60, 0, 40);
    // The closing number is drawn by a statement whose failure the close itself handles.
    auto killer = kill("SAYACLAR");
    Responder().expectMessage(MessageKind::Error, "Sıradaki Fis No Okunamıyor");
    Responder().expectMessage(MessageKind::Big, "İşlem Durduruldu");
    EXPECT_FALSE(close());
    EXPECT_TRUE(killer->fired());
    killer->disarm();
    expectOpen();
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 2);

    pay(60, 0, 40);
    ASSERT_TRUE(close());
    EXPECT_EQ(header("MASANO").toString(), "Z12");
    EXPECT_EQ(header("FISNO").toInt(), 1) << "the number drawn by the lost close came back";
    EXPECT_NEAR(folioSum(guestFolio), 40, 0.001);
}

TEST_P(ConnectionLossTest, AZReportCutOffArchivesAndDeletesNothing) {
    pay(100, 0, 0);
    ASSERT_TRUE(close());
    WriteParam("Sistem", "Z Raporu Şifresi", HashPassword("735"));
    sql("UPDATE DEPART SET DEPOY='7',DEPOI='7' WHERE KODU='05'"); // the day's stock slips
    const auto start = [] {
        Responder().expectText("Z Raporu Şifresini Giriniz", QString("735"));
        Responder().expectMessage(MessageKind::Confirm, "Adisyonlarınız Arsivlenecek", true);
    };
    start();
    // The stock slip's number is drawn after the archive copy, before the bills are deleted.
    auto killer = kill("SAYACLAR");
    Responder().expectMessage(MessageKind::Error, "Sıradaki Fis No Okunamıyor");
    Responder().expectMessage(MessageKind::YesNo, "Stoktan düşerken hata oluştu", true);
    Responder().expectMessage(MessageKind::Big, "Z Raporu Alınamadı.");
    const ZReportResult failed = RunZReport({"05"});
    EXPECT_TRUE(killer->fired());
    killer->disarm();
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(count("FISARSIV"), 0);
    EXPECT_EQ(count("ADISYON WHERE FISCOUNTER=?", {id}), 1);
    EXPECT_EQ(count("ADSSATIR WHERE FISCOUNTER=?", {id}), 2);
    EXPECT_EQ(count("DEPOFIS"), 0);
    EXPECT_EQ(count("XRAP"), 0);

    start();
    Responder().expectMessage(MessageKind::Info, "Rapor Kaydedildi : ");
    Responder().expectMessage(MessageKind::Big, "Z Raporu Tamamlandı.");
    const ZReportResult done = RunZReport({"05"});
    ASSERT_TRUE(done.ok) << done.error.toStdString();
    EXPECT_EQ(count("FISARSIV WHERE FISCOUNTER=?", {id}), 1);
    EXPECT_EQ(count("DEPOFIS"), 1);
    EXPECT_EQ(count("ADISYON"), 0);
}

POS_DB_TEST_SUITE(ConnectionLossTest);

} // namespace
} // namespace pos::test
