// Moves, merges and renames of open bills: what the rows hold afterwards, the refusals, and
// that a failure in the middle (injected, or the connection ended) leaves every bill as it was.
#include "pos/TableOperations.h"
#include "core/TZelvoriDB.h"
#include "tests/pos/TableTestSupport.h"
#include "tests/support/ConnectionKiller.h"

#include <QRegularExpression>

namespace pos::test {
namespace {

// Fails the unit of work of its connection just before the first statement that matches.
class FailBefore : public StatementObserver {
public:
    // The pattern is matched case-insensitively anywhere in the statement text, so "UPDATE
    // MASALAR" also catches a longer update of that table written in any letter case.
    explicit FailBefore(const QString& pattern)
        : pattern_(pattern, QRegularExpression::CaseInsensitiveOption) {}
    // Runs before each statement on the connection it observes. It does nothing when it has
    // already fired, when no transaction is open (depth 0), or when the text does not match, so
    // only the first matching statement inside a unit of work is failed.
    void willExecute(TZelvoriDB& db, const QString& sql, const QVariantList&) override {
        if (fired || db.transactionDepth() == 0 || !pattern_.match(sql).hasMatch())
            return;
        // fired is set before the work is failed, so a second matching statement in the same run
        // passes through untouched.
        fired = true;
        // Only the current unit of work is failed here; the operation under test must notice this,
        // report an error and roll back.
        db.failCurrentWork(QStringLiteral("injected failure"));
    }
    // Nothing is needed after a statement has run; the override exists only to satisfy the
    // observer interface.
    void executed(TZelvoriDB&, const QString&, const QVariantList&, double) override {}
    // Read by the test afterwards to prove that the operation really reached the matching
    // statement.
    bool fired = false;

private:
    QRegularExpression pattern_;
};

// Every test starts with product 1 at 10 and product 2 at 5, and with free tables 5, 6 and 7 in
// department "01".
class TableOperationsTest : public TableTest {
protected:
    // The base start runs first, so the login department and the database exist before the
    // products and tables are inserted.
    void AfterStart() override {
        TableTest::AfterStart();
        product(1, 10);
        product(2, 5);
        for (const char* t : {"5", "6", "7"})
            table(t);
    }
    // The unit price follows the product, 10 for product 1 and 5 for any other, matching the
    // prices set in AfterStart. discount goes to INDORAN and sent to SIP. The new line's id is
    // read back as MAX(COUNTER), which assumes no other writer inserts a line meanwhile.
    int lineOf(int bill, int product, double quantity, double discount = 0, int sent = 1) {
        sql("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN,SIP,YAZ) VALUES "
            "(?,?,?,?,?,?,0)",
            {bill, product, quantity, product == 1 ? 10.0 : 5.0, discount, sent});
        return sql("SELECT MAX(COUNTER) FROM ADSSATIR").value().toInt();
    }
    // Every line and header as text, to compare before and after.
    QString snapshot() {
        // Every value gets a '|' after it, so two rows whose values run together still give
        // different texts.
        QString text;
        for (const QVariantList& row :
             sql("SELECT FISCOUNTER,MASANO,DEPKODU,KISI,GARSONKODU,ADISYONNO,TOPLAM FROM ADISYON "
                 "ORDER BY FISCOUNTER")
                 .rows)
            for (const QVariant& v : row)
                text += v.toString() + '|';
        for (const QVariantList& row :
             sql("SELECT COUNTER,FISCOUNTER,STOKID,ADET,SIP,YAZ FROM ADSSATIR ORDER BY COUNTER")
                 .rows)
            for (const QVariant& v : row)
                text += v.toString() + '|';
        // The STATU of tables 5 and 6 is appended, so a refused or rolled-back operation that
        // changed only a table state still shows up as a difference.
        return text + QString::number(tableState("5")) + QString::number(tableState("6"));
    }
    QString tableOf(int bill) {
        return sql("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?", {bill}).value().toString();
    }
};

// Table 5 is marked busy first, so the test can see its state go back to 0 while table 6 goes to
// 1. The bill keeps its id and its single line.
TEST_P(TableOperationsTest, ATableTransferMovesTheBillToAFreeTable) {
    const int id = bill("5");
    lineOf(id, 1, 2);
    sql("UPDATE MASALAR SET STATU=1 WHERE MASANO='5'");
    QString error;
    ASSERT_TRUE(TransferTable(db(), id, "01", "6", &error)) << error.toStdString();
    EXPECT_EQ(tableOf(id), "6");
    EXPECT_EQ(tableState("5"), 0);
    EXPECT_EQ(tableState("6"), 1);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=?", {id}), 1);
}

// Three refusals: the bill's own number in its own department, the same number in department "02",
// and table 6, which already holds an open bill. After each one the rows must equal the snapshot.
TEST_P(TableOperationsTest, ATableTransferIsRefusedOntoTheSameNumberOrABusyTable) {
    const int id = bill("5");
    bill("6");
    // A table 5 in department "02" exists, so the second case shows that the same number is
    // refused even when the department differs.
    table("5", 4, 0, {}, {}, "02");
    const QString before = snapshot();
    struct Case {
        const char* department;
        const char* table;
        const char* refusal;
    };
    for (const Case& c : {Case{"01", "5", "Lütfen Farklı Masalar Seçiniz."},
                          Case{"02", "5", "Lütfen Farklı Masalar Seçiniz."},
                          Case{"01", "6", "Lütfen Boş Bir Masa Seçiniz"}}) {
        QString error;
        EXPECT_FALSE(TransferTable(db(), id, c.department, c.table, &error));
        EXPECT_EQ(error, QString::fromUtf8(c.refusal));
        EXPECT_EQ(snapshot(), before);
    }
}

// Table 7 already holds an open bill, so each bill moved there gets "7/n" with the smallest free
// n: a gets 7/1 and b gets 7/2. Once a's number becomes Z7/1, 7/1 is free again and c gets it.
TEST_P(TableOperationsTest, ABillMovedOntoAnOccupiedTableTakesTheFirstFreeSplitNumber) {
    const int seven = bill("7");
    const int a = bill("5");
    const int b = bill("6");
    const int c = bill("5/4");
    QString number;
    QString error;
    ASSERT_TRUE(MoveBillToTable(db(), a, "01", "7", OccupiedTable::ExtraBill, &number, &error))
        << error.toStdString();
    EXPECT_EQ(number, "7/1");
    ASSERT_TRUE(MoveBillToTable(db(), b, "01", "7", OccupiedTable::ExtraBill, &number, &error));
    EXPECT_EQ(number, "7/2");
    // Once 7/1 is closed its number is free again; the open ones are never shared.
    sql("UPDATE ADISYON SET MASANO='Z7/1' WHERE FISCOUNTER=?", {a});
    ASSERT_TRUE(MoveBillToTable(db(), c, "01", "7", OccupiedTable::ExtraBill, &number, &error));
    EXPECT_EQ(number, "7/1");
    EXPECT_EQ(tableOf(seven), "7");
    EXPECT_EQ(tableOf(b), "7/2");
    // Tables 5 and 6 drop to 0 because every bill on them has moved away, c's "5/4" included,
    // while 7 stays busy.
    EXPECT_EQ(tableState("5"), 0);
    EXPECT_EQ(tableState("6"), 0);
    EXPECT_EQ(tableState("7"), 1);
}

// The first bill has 2 of product 1 at 10 and 1 of product 2 at 5 with a 0.1 discount and SIP 0.
// The second has 1 of product 1. After the merge all three lines and the ADSONODEME row belong to
// the second bill, and the first header is gone.
TEST_P(TableOperationsTest, AMergeMovesEveryLineAndLeavesNoHeaderBehind) {
    const int first = bill("5");
    const int second = bill("6");
    lineOf(first, 1, 2);
    lineOf(first, 2, 1, 0.1, 0);
    lineOf(second, 1, 1);
    sql("INSERT INTO ADSONODEME (FISCOUNTER,ONAKIT) VALUES (?,20)", {first});
    sql("UPDATE MASALAR SET STATU=1 WHERE MASANO IN ('5','6')");
    QString error;
    ASSERT_TRUE(MergeTables(db(), first, second, &error)) << error.toStdString();
    EXPECT_EQ(count("ADISYON", "FISCOUNTER=?", {first}), 0);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=?", {second}), 3);
    // The line with SIP 0 keeps that value after the move.
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=2 AND SIP=0", {second}), 1);
    EXPECT_EQ(count("ADSONODEME", "FISCOUNTER=?", {second}), 1);
    // The new total is 20 + 10 for product 1 plus 5 × 0.9 = 4.5 for the discounted line, so 34.5.
    EXPECT_DOUBLE_EQ(
        sql("SELECT TOPLAM FROM ADISYON WHERE FISCOUNTER=?", {second}).value().toDouble(),
        30 + 5 * 0.9);
    EXPECT_EQ(tableState("5"), 0);
    EXPECT_EQ(tableState("6"), 1);

    // A bill merged into itself is refused with the same message as a transfer onto its own
    // number.
    EXPECT_FALSE(MergeTables(db(), second, second, &error));
    EXPECT_EQ(error, "Lütfen Farklı Masalar Seçiniz.");
}

// Each case lets the operation run until the named statement and fails it there. The rows taken
// before each case must come back unchanged, which shows that the earlier statements of the same
// unit of work were rolled back.
TEST_P(TableOperationsTest, AFailureInTheMiddleLeavesBothBillsAsTheyWere) {
    struct Case {
        const char* name;
        const char* failAt;
    };
    const int first = bill("5");
    const int second = bill("6");
    const int moved = lineOf(first, 1, 3);
    lineOf(second, 1, 1);
    lineOf(first, 2, 2);
    for (const Case& c : {Case{"merge, before the header goes", "DELETE FROM ADISYON"},
                          Case{"merge, before the totals", "UPDATE ADISYON SET STOPLAM"},
                          Case{"line move, before the source shrinks", "UPDATE ADSSATIR SET ADET"},
                          Case{"transfer, before the table states", "UPDATE MASALAR"}}) {
        SCOPED_TRACE(c.name);
        // The snapshot is taken per case, so each case is compared only with the state it started
        // from.
        const QString before = snapshot();
        FailBefore failure(QString::fromLatin1(c.failAt));
        // The observer is set only around the operation and removed before the snapshot is
        // compared.
        db().setObserver(&failure);
        QString error;
        bool done = false;
        // The case name picks the operation: "merge" merges the first bill into the second, "line"
        // moves one unit of the first bill's product 1 line, and anything else transfers the first
        // bill to table 7.
        if (QString(c.name).startsWith("merge"))
            done = MergeTables(db(), first, second, &error);
        else if (QString(c.name).startsWith("line"))
            done = MoveLines(db(), first, second, {{moved, second, LineMoveKey::OneUnit}}, nullptr,
                             &error);
        else
            done = TransferTable(db(), first, "01", "7", &error);
        db().setObserver(nullptr);
        EXPECT_TRUE(failure.fired);
        EXPECT_FALSE(done);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(snapshot(), before);
    }
}

// Runs on PostgreSQL only. The server ends the connection at the header delete of a merge, and the
// merge must then report an error and leave every row as it was.
TEST_P(TableOperationsTest, AConnectionEndedInTheMiddleOfAMergeChangesNothing) {
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a SQLite file has no server process to end";
    const int first = bill("5");
    const int second = bill("6");
    lineOf(first, 1, 3);
    lineOf(second, 2, 1);
    const QString before = snapshot();
    // Armed on the target program's database, to end this connection when it reaches "DELETE FROM
    // ADISYON".
    ConnectionKiller killer(db(), program().target(), "DELETE FROM ADISYON");
    // If arming fails the test stops, because without the ended connection the merge would simply
    // succeed.
    ASSERT_TRUE(killer.arm());
    QString error;
    EXPECT_FALSE(MergeTables(db(), first, second, &error));
    // Disarmed before the checks, so the snapshot query runs on a connection that is no longer
    // watched.
    killer.disarm();
    EXPECT_TRUE(killer.fired());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

// The bill is opened on table 5 with the name "Eski". An empty number, a number starting with "Z"
// and the number of open bill 6 are each refused, and the refusal text only has to start with the
// expected message.
TEST_P(TableOperationsTest, TheRenameRefusesEmptyClosedAndTakenNumbers) {
    const int id = bill("5", 2, "G1", 0, "01", "Eski");
    bill("6");
    struct Case {
        const char* table;
        const char* refusal;
    };
    const QString before = snapshot();
    for (const Case& c : {Case{"", "MasaNo Boş Bırakılamaz!"}, Case{"Z5", "MasaNo Kapatılamaz!"},
                          Case{"6", "Bu Masa Numarasında Açık Adisyon Var"}}) {
        QString error;
        EXPECT_FALSE(RenameBill(db(), id, c.table, 3, "Yeni", &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.refusal))) << error.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
    QString error;
    // A valid rename changes the number, the persons and the name together, and the new table 7
    // becomes busy.
    ASSERT_TRUE(RenameBill(db(), id, "7", 3, "Ahmet Bey", &error)) << error.toStdString();
    const StatementResult r =
        sql("SELECT MASANO,KISI,ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {id});
    EXPECT_EQ(r.value(0, 0).toString(), "7");
    EXPECT_EQ(r.value(0, 1).toInt(), 3);
    EXPECT_EQ(r.value(0, 2).toString(), "Ahmet Bey");
    EXPECT_EQ(tableState("7"), 1);
    // The same number with other persons and name is no move.
    ASSERT_TRUE(RenameBill(db(), id, "7", 4, "", &error)) << error.toStdString();
}

// Table 7 already holds a bill, so the move to 7 asks the callback once. Since it answers yes, the
// bill goes to 7/1, and the change is also written as a STOKID -1 line whose ACIKLAMA equals the
// outcome text.
TEST_P(TableOperationsTest, PersonsWaiterAndTableChangeOntoABusyTableGivesSevenSlashOne) {
    PosState::current().TableServiceMode = true;
    PosState::current().PrintAndLeaveMode = true;
    waiter("G2", "Veli", {});
    bill("7");
    const int id = bill("5", 2);
    lineOf(id, 1, 1);
    sql("UPDATE MASALAR SET STATU=1 WHERE MASANO IN ('5','7')");
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    int asked = 0;
    const TableWaiterPersonsOutcome outcome =
        ChangeTableWaiterPersons(*fdm, {"3", "G2", "Veli", "7"}, [&] {
            ++asked;
            return true;
        });
    EXPECT_TRUE(outcome.refusal.isEmpty()) << outcome.refusal.toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(outcome.text, "Kişi:3/Grs:Veli/Masa:7/1");
    const StatementResult r =
        sql("SELECT MASANO,KISI,GARSONKODU FROM ADISYON WHERE FISCOUNTER=?", {id});
    EXPECT_EQ(r.value(0, 0).toString(), "7/1");
    EXPECT_EQ(r.value(0, 1).toInt(), 3);
    EXPECT_EQ(r.value(0, 2).toString(), "G2");
    EXPECT_EQ(tableState("5"), 0);
    EXPECT_EQ(tableState("7"), 1);
    EXPECT_EQ(count("ADSSATIR", "FISCOUNTER=? AND STOKID=-1 AND ACIKLAMA=?",
                    {id, "Kişi:3/Grs:Veli/Masa:7/1"}),
              1);
    // The data module still holds the same bill after the move.
    EXPECT_EQ(fdm->billId(), id);
}

// Zero persons, and nothing chosen at all, are each refused with their own message. A busy table
// that the callback declines leaves everything unchanged.
TEST_P(TableOperationsTest, PersonsChangedToZeroOrNothingChosenWritesNothing) {
    const int id = bill("5", 2);
    ASSERT_TRUE(fdm->OpenBill("5", 0));
    const QString before = snapshot();
    // No callback is passed; both refusals come without any question being asked.
    EXPECT_EQ(ChangeTableWaiterPersons(*fdm, {"0", "", "", ""}, {}).refusal,
              "Kişi Sayısını Kontrol Ediniz...");
    EXPECT_EQ(ChangeTableWaiterPersons(*fdm, {"", "", "", ""}, {}).refusal,
              "Garson,Masa ve Kişi Belirlemediniz ...");
    // A busy table declined: nothing moves.
    bill("6");
    const QString withSix = snapshot();
    const TableWaiterPersonsOutcome declined =
        ChangeTableWaiterPersons(*fdm, {"", "", "", "6"}, [] { return false; });
    EXPECT_FALSE(declined.changed);
    EXPECT_EQ(snapshot(), withSix);
    EXPECT_EQ(tableOf(id), "5");
    // The bill added on table 6 changes the snapshot, so the equality at withSix really compares
    // the state after the decline.
    EXPECT_NE(before, withSix);
}

// A table with no bill gets only a message and false. A table with a bill gets a text prompt whose
// answer becomes ADISYONNO. A cancelled prompt returns false and keeps the earlier name.
TEST_P(TableOperationsTest, TheBillNameIsAskedOnlyForATableWithABill) {
    const int id = bill("5", 2, "G1", 0, "01", "Eski");
    Responder().expectMessage(MessageKind::Big, "Dolu Bir Masayı Seçiniz");
    EXPECT_FALSE(AskBillName(*fdm, "6"));
    Responder().expectText("Masa Adını Giriniz", QString("Doğum Günü"));
    EXPECT_TRUE(AskBillName(*fdm, "5"));
    // Empty pending expectations show that both the message and the prompt were actually shown.
    EXPECT_TRUE(Responder().pendingExpectations().isEmpty());
    EXPECT_EQ(sql("SELECT ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(),
              "Doğum Günü");
    // Cancelled, the name stays.
    Responder().expectText("Masa Adını Giriniz", std::nullopt);
    EXPECT_FALSE(AskBillName(*fdm, "5"));
    EXPECT_EQ(sql("SELECT ADISYONNO FROM ADISYON WHERE FISCOUNTER=?", {id}).value().toString(),
              "Doğum Günü");
}

POS_DB_TEST_SUITE(TableOperationsTest);

} // namespace
} // namespace pos::test
