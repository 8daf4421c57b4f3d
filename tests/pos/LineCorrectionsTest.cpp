/*
 * Exercises LineCorrections on a bill whose one line is already sent and printed, covering
 * complimentary portions, returns, and cancellations with and without waste, plus the
 * complimentary-hours check on its own. Each case calls LineCorrections on the fixture's data
 * module fdm. It then compares the stored ADSSATIR rows and the ADISYON total with expected
 * values. Responder scripts every message, confirmation and typed answer the code asks for, so a
 * refusal is checked by its text. Two cases race a second terminal through TerminalRace, so that
 * two returns of the same line meet at the database.
 */
#include "pos/LineCorrections.h"

#include "core/ParamStore.h"
#include "core/Passwords.h"
#include "core/UnitOfWork.h"
#include "platform/FixedClock.h"
#include "pos/bill/PosState.h"
#include "tests/pos/SentLineTestSupport.h"
#include "tests/support/TerminalRace.h"

#include <atomic>
#include <vector>

namespace pos::test {
namespace {

// A bill of table 12 with 3 × product 1 (10.00, revenue group "01") already sent and printed.
class LineCorrectionsTest : public SentLineTest {
protected:
    // sentMarks carries the "sent and printed" state of the class comment as SIP=1 and YAZ=1,
    // which stored() reads back as sent 1 and printed 1 on the seeded line.
    LineCorrectionsTest() { sentMarks = "SIP=1,YAZ=1,GARSONKODU='G1'"; }
    // Some cases install a FixedClock, so Clock::install(nullptr) is called here before the base
    // teardown runs.
    void BeforeStop() override {
        Clock::install(nullptr);
        SentLineTest::BeforeStop();
    }
    // One stored line as the cases compare it: the defaulted == compares all six fields, and
    // PrintTo gives gtest a readable form of each line when a vector comparison fails.
    struct Line {
        double quantity, price;
        int sent, printed, waste;
        QString note;
        bool operator==(const Line&) const = default;
        friend void PrintTo(const Line& l, std::ostream* os) {
            *os << l.quantity << " × " << l.price << " sent " << l.sent << " printed " << l.printed
                << " waste " << l.waste << " '" << l.note.toStdString() << "'";
        }
    };
    // The stored lines in their order.
    std::vector<Line> stored() {
        std::vector<Line> lines;
        // COALESCE turns a NULL SIP, YAZ, ZAYII or ACIKLAMA into 0 or an empty note, so a fresh
        // minus line compares as sent 0, printed 0, waste 0 instead of failing on NULL.
        for (const QVariantList& r :
             storedLines("ADET,BIRIMFIYAT,COALESCE(SIP,0),COALESCE(YAZ,0),COALESCE(ZAYII,0),"
                         "COALESCE(ACIKLAMA,'')"))
            lines.push_back({r[0].toDouble(), r[1].toDouble(), r[2].toInt(), r[3].toInt(),
                             r[4].toInt(), r[5].toString()});
        return lines;
    }
    double storedTotal() {
        // Reads the total from the database row of bill id, not from the working copy, so it shows
        // only what a correction actually saved.
        return sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toDouble();
    }
    bool returnWhileAnotherTerminalReturns(bool otherCommits);
};

// Worked cases: a window's end takes in its whole last minute, so 19:00:59 is inside 17:00-19:00
// and 19:01 is not. A window whose end is earlier than its start wraps past midnight, so 23:30 and
// 01:30 fall inside 22:00-02:00 and noon does not. An unreadable window gives false.
TEST(LineCorrectionsHoursTest, TheComplimentaryHoursIncludeTheirEndsAndMayRunPastMidnight) {
    const struct {
        const char* window;
        QTime now;
        bool inside;
    } cases[] = {
        {"00:00-24:00", {0, 0}, true},   {"00:00-24:00", {23, 59, 59}, true},
        {"17:00-19:00", {17, 0}, true},  {"17:00-19:00", {19, 0, 59}, true},
        {"17:00-19:00", {19, 1}, false}, {"17:00-19:00", {16, 59, 59}, false},
        {"22:00-02:00", {23, 30}, true}, {"22:00-02:00", {1, 30}, true},
        {"22:00-02:00", {12, 0}, false}, {"bozuk", {12, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineCorrections::InComplimentaryHours(c.window, c.now), c.inside)
            << c.window << ' ' << c.now.toString().toStdString();
}

// Worked: the line holds 3 at 10.00. Giving 1 away leaves 2 at 10 and adds a line of 1 at price 0
// noted IKRAM, so the total is 2×10 = 20. Giving both remaining 2 zeroes the line in place instead
// of splitting it, and the total becomes 0.
TEST_P(LineCorrectionsTest, OneOfThreeGivenFreeSplitsTheLineAndAllOfThemZeroesIt) {
    LineCorrections corrections(*fdm);
    ASSERT_TRUE(corrections.GiveComplimentary(1));
    EXPECT_EQ(stored(), (std::vector<Line>{{2, 10, 1, 1, 0, ""}, {1, 0, 1, 1, 0, "IKRAM"}}));
    EXPECT_NEAR(storedTotal(), 20, 1e-9);

    // Moves the cursor back to the line of 2, since GiveComplimentary acts on the current row.
    fdm->tAdsSatir.first();
    ASSERT_TRUE(corrections.GiveComplimentary(2));
    EXPECT_EQ(stored(), (std::vector<Line>{{2, 0, 1, 1, 0, "IKRAM"}, {1, 0, 1, 1, 0, "IKRAM"}}));
    EXPECT_NEAR(storedTotal(), 0, 1e-9);
}

TEST_P(LineCorrectionsTest, APartOfAFractionalLineKeepsItsFraction) {
    // The count is changed only in the database, so OpenBill reloads the working copy before the
    // correction. Then 1.5 − 0.5 leaves 1 at 10 and a free 0.5, with the fraction kept.
    sql("UPDATE ADSSATIR SET ADET=1.5 WHERE FISCOUNTER=?", {id});
    ASSERT_TRUE(fdm->OpenBill(QString(), id));
    fdm->tAdsSatir.first();
    ASSERT_TRUE(LineCorrections(*fdm).GiveComplimentary(0.5));
    EXPECT_EQ(stored(), (std::vector<Line>{{1, 10, 1, 1, 0, ""}, {0.5, 0, 1, 1, 0, "IKRAM"}}));
}

TEST_P(LineCorrectionsTest, ComplimentaryRefusalsChangeNothing) {
    LineCorrections corrections(*fdm);
    const std::vector<Line> before = stored();
    // Each expectation is set before the call that shows it. Here 4 exceeds the 3 sold and −1 is
    // negative, and neither call may touch a stored row.
    Responder().expectMessage(MessageKind::Big, "İkram Edilecek Adet Toplam Adetten Fazla Olamaz!");
    EXPECT_FALSE(corrections.GiveComplimentary(4));
    Responder().expectMessage(MessageKind::Big, "Negatif İkram Yapılamaz");
    EXPECT_FALSE(corrections.GiveComplimentary(-1));
    EXPECT_EQ(stored(), before);

    // Outside the department's hours, after the password.
    StoreSettingPassword("Sistem", "Adisyon Ikram Sifresi", "4711");
    LoginContext::current().DepartmentName = "RESTORAN";
    // The window is read under the department name set just above. With the clock at 21:00 it lies
    // outside 22:00-02:00, so the password is asked first and the hours refusal follows.
    WriteParam("Happy Hour", "RESTORAN Happy Hour Saatleri", "22:00-02:00");
    Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 14), QTime(21, 0))));
    Responder().expectText("Adisyon Ikram Sifresi Giriniz", QString("4711"));
    Responder().expectMessage(MessageKind::Big, "Happy Hour Saatleri Değil !");
    EXPECT_FALSE(corrections.ComplimentaryAllowed());

    // At 01:00 the wrapped window holds, so after the password a confirmation is asked and
    // accepted. ComplimentaryAllowed only checks and writes nothing, which the stored lines show.
    Clock::install(std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(1, 0))));
    Responder().expectText("Adisyon Ikram Sifresi Giriniz", QString("4711"));
    Responder().expectMessage(MessageKind::Confirm, "Bu ürünün fiyatı sıfırlanacaktır", true);
    EXPECT_TRUE(corrections.ComplimentaryAllowed());
    EXPECT_EQ(stored(), before);
}

// Worked: the sold line of 3 stays as it is, and −2 at 10 is added with sent and printed 0. The
// total becomes 3×10 − 2×10 = 10.
TEST_P(LineCorrectionsTest, AReturnAddsANegativeLineAndNeverPassesWhatWasSold) {
    LineCorrections corrections(*fdm);
    ASSERT_TRUE(corrections.ReturnLine(2));
    // A minus line carries the cancellation note of every minus line.
    EXPECT_EQ(stored(), (std::vector<Line>{{3, 10, 1, 1, 0, ""}, {-2, 10, 0, 0, 0, "I P T A L"}}));
    EXPECT_NEAR(storedTotal(), 10, 1e-9);

    const struct {
        double quantity;
        const char* refusal;
    } refused[] = {
        {0, "Iade Adedini Giriniz"},
        {-1, "Iade Adedini Giriniz"},
        {2, "Iade Adedi Ürün Adedinden Fazla Olamaz"}, // 2 + 2 earlier > 3 sold
        {4, "Iade Adedi Ürün Adedinden Fazla Olamaz"},
    };
    // Each attempt starts from the sold line. 0 and −1 ask for a quantity, while 2 is refused
    // because the 2 already returned plus 2 is more than the 3 sold.
    for (const auto& c : refused) {
        fdm->tAdsSatir.first();
        Responder().expectMessage(MessageKind::Big, c.refusal);
        EXPECT_FALSE(corrections.ReturnLine(c.quantity)) << c.quantity;
    }
    fdm->tAdsSatir.first();
    // Returning the last 1 passes: 3 − 2 − 1 leaves the total at 0, with three stored lines.
    ASSERT_TRUE(corrections.ReturnLine(1));
    EXPECT_NEAR(storedTotal(), 0, 1e-9);
    EXPECT_EQ(stored().size(), 3u);
}

// Two terminals with the bill open each return 2 of the 3 sold. The other terminal saves first
// and holds the bill's lock until this one waits for it (PostgreSQL shows that; on SQLite this
// one waits out the write lock); then it commits, or its connection ends. This terminal's
// return; the other's return stays the stored one only when it committed.
bool LineCorrectionsTest::returnWhileAnotherTerminalReturns(bool otherCommits) {
    {
        // The same work once on this terminal, on a bill of its own: the race's settings are
        // then read.
        const QString table = PosState::current().CurrentTable;
        // The warm-up bill is made under another table name, which is restored at once, so bill id
        // keeps only its own line.
        PosState::current().CurrentTable = table + "1";
        const int warmUp = billWith({{1, 1}});
        PosState::current().CurrentTable = table;
        // The warm-up line is marked SIP=1 like the fixture's line, so its return runs the same
        // path the race will.
        sql("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?", {warmUp});
        EXPECT_TRUE(fdm->OpenBill(QString(), warmUp));
        fdm->tAdsSatir.first();
        EXPECT_TRUE(LineCorrections(*fdm).ReturnLine(1));
        // Reopens bill id with its sold line current, which the ReturnLine(2) below acts on.
        EXPECT_TRUE(fdm->OpenBill(QString(), id));
        fdm->tAdsSatir.first();
    }
    // The other terminal's thread sets this once its return is pending in its unit of work. It is
    // atomic because the main thread polls it.
    std::atomic<bool> holding = false;
    TerminalRace race(program().target());
    // The other terminal's work returns 2 inside a UnitOfWork and sets holding. It keeps the
    // transaction open until this terminal is seen waiting on a lock (PostgreSQL) or for 300 ms,
    // then commits or drops its connection.
    race.start({[&](TFDM& terminal, TZelvoriDB& connection) {
                   UnitOfWork work(connection);
                   EXPECT_TRUE(work.started() && LineCorrections(terminal).ReturnLine(2));
                   holding = true;
                   if (connection.dialect().isPostgres())
                       EXPECT_TRUE(SomeTerminalWaitsForALock(connection));
                   else
                       QThread::msleep(300);
                   if (otherCommits)
                       EXPECT_TRUE(work.commit());
                   else
                       connection.close();
               }},
               [&](size_t, TFDM& terminal, TZelvoriDB&) {
                   // Setup of the other terminal: bill id open, with its sold line current.
                   ASSERT_TRUE(terminal.OpenBill(QString(), id));
                   terminal.tAdsSatir.first();
               });
    // Polls so that this terminal's ReturnLine starts only after the other's return is pending.
    while (!holding)
        QThread::msleep(1);
    // Only a committed return on the other terminal is found here among the stored lines, which
    // brings this refusal message.
    if (otherCommits)
        Responder().expectMessage(MessageKind::Big, "Başka Bir Terminalde İade / İptal Edildi");
    const bool returned = LineCorrections(*fdm).ReturnLine(2);
    // Joins the race, so the other terminal's expectations finish before the result is used.
    race.wait();
    return returned;
}

// The second to save sees the first's return among the stored lines and is refused: the bill
// never takes back more than it sold, and nothing of the refused return stays on this terminal.
TEST_P(LineCorrectionsTest, TwoTerminalsReturningAtOnceNeverTakeBackMoreThanWasSold) {
    // Worked: the committed −2 blocks this −2, since 2 + 2 > 3. Only one minus line is stored. The
    // working copy is back to its one line with nothing pending, and its in-memory total still
    // reads the 3×10 = 30 of the sold line.
    EXPECT_FALSE(returnWhileAnotherTerminalReturns(true));
    EXPECT_EQ(stored(), (std::vector<Line>{{3, 10, 1, 1, 0, ""}, {-2, 10, 0, 0, 0, "I P T A L"}}));
    EXPECT_EQ(fdm->tAdsSatir.recordCount(), 1) << "the refused return left the working copy";
    EXPECT_EQ(fdm->tAdsSatir.pendingUpdates(), 0);
    EXPECT_NEAR(fdm->tAdisyon.value("TOPLAM").toDouble(), 30, 1e-9);
}

// A terminal whose connection ends in the middle of its return leaves nothing: this one's return
// is the only one stored.
TEST_P(LineCorrectionsTest, AReturnCutOffAtAnotherTerminalLeavesNothingBehind) {
    // The cut-off transaction stores nothing, so this terminal's −2 is the only return and the
    // total is 3×10 − 2×10 = 10.
    EXPECT_TRUE(returnWhileAnotherTerminalReturns(false));
    EXPECT_EQ(stored(), (std::vector<Line>{{3, 10, 1, 1, 0, ""}, {-2, 10, 0, 0, 0, "I P T A L"}}));
    EXPECT_NEAR(storedTotal(), 10, 1e-9);
}

// Cancelling 1 with waste adds −1 at 10 and a free waste line of 1, both carrying the reason, so
// the total is 2×10 = 20. Cancelling 2 without waste then brings it to 0.
TEST_P(LineCorrectionsTest, CancelAndWasteAddTheirLinesWithTheReason) {
    LineCorrections corrections(*fdm);
    ASSERT_TRUE(corrections.CancelLine(1, true, "YANLIŞ SİPARİŞ"));
    EXPECT_EQ(stored(), (std::vector<Line>{{3, 10, 1, 1, 0, ""},
                                           {-1, 10, 0, 0, 0, "YANLIŞ SİPARİŞ"},
                                           {1, 0, 0, 0, 1, "YANLIŞ SİPARİŞ"}}));
    EXPECT_NEAR(storedTotal(), 20, 1e-9);

    fdm->tAdsSatir.first();
    ASSERT_TRUE(corrections.CancelLine(2, false, "İPTAL SEBEBİ"));
    EXPECT_NEAR(storedTotal(), 0, 1e-9);

    // With all 3 cancelled, another cancel of 1 is refused as already done. 4 and 0 both get the
    // range refusal, and no stored line changes.
    const std::vector<Line> before = stored();
    fdm->tAdsSatir.first();
    Responder().expectMessage(MessageKind::Big, "Satır Daha Önce İptal Edilmiş");
    EXPECT_FALSE(corrections.CancelLine(1, false, "İPTAL SEBEBİ"));
    Responder().expectMessage(MessageKind::Big, "Fazla Ya da Eksi / Sıfır Olamaz");
    EXPECT_FALSE(corrections.CancelLine(4, false, ""));
    Responder().expectMessage(MessageKind::Big, "Fazla Ya da Eksi / Sıfır Olamaz");
    EXPECT_FALSE(corrections.CancelLine(0, true, ""));
    EXPECT_EQ(stored(), before);
}

POS_DB_TEST_SUITE(LineCorrectionsTest);

} // namespace
} // namespace pos::test
