/*
 * Checks UnitOfWork, the transaction scope over a connection, on each database backend the suite
 * runs. A failed statement fails its unit and every later statement in it, and an inner unit rolls
 * back only its own level. A unit left without a commit is undone, and a lost connection is not
 * replaced before the unit ends. Messages shown inside a unit wait until it is over. The fixture
 * adds branches 01 and 02, named A and B, and branchName reads a name back outside any unit.
 */
#include "core/UnitOfWork.h"
#include "core/SqlServices.h"
#include "tests/support/ConnectionKiller.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

class UnitOfWorkTest : public DbTest {
protected:
    void AfterStart() override {
        sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('01','A'),('02','B')");
    }
    QString branchName(const QString& code) {
        return SqlLookup("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU=?", {code});
    }
};

TEST_P(UnitOfWorkTest, AFailedStatementFailsItsUnitAndTheCommitOnEveryEngine) {
    {
        // started() is true once the unit has begun its transaction.
        UnitOfWork work(db());
        ASSERT_TRUE(work.started());
        EXPECT_TRUE(db().exec("UPDATE SUBELER SET SUBEADI='X' WHERE SUBEKODU='01'").ok);
        EXPECT_FALSE(db().exec("INSERT INTO NOSUCHTABLE VALUES (1)").ok);
        EXPECT_TRUE(db().workFailed());
        // What follows is refused at once, with the first error, on SQLite as on PostgreSQL.
        const StatementResult after = db().exec("UPDATE SUBELER SET SUBEADI='Y' WHERE "
                                                "SUBEKODU='02'");
        EXPECT_FALSE(after.ok);
        EXPECT_TRUE(after.error.contains("NOSUCHTABLE", Qt::CaseInsensitive))
            << after.error.toStdString();
        // The commit fails and the whole unit rolls back, including the update that succeeded.
        EXPECT_FALSE(work.commit());
        EXPECT_TRUE(work.error().contains("hiçbir değişikliği kaydedilmedi"))
            << work.error().toStdString();
    }
    // Leaving the scope ends the transaction and brings the depth back to 0.
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(branchName("01"), "A");
    EXPECT_EQ(branchName("02"), "B");
    // The connection works again after the unit.
    EXPECT_TRUE(db().exec("UPDATE SUBELER SET SUBEADI='Z' WHERE SUBEKODU='02'").ok);
    EXPECT_EQ(branchName("02"), "Z");
}

TEST_P(UnitOfWorkTest, AnInnerUnitUndoneByItsRollbackLetsTheOuterGoOn) {
    {
        UnitOfWork outer(db());
        sql("UPDATE SUBELER SET SUBEADI='X' WHERE SUBEKODU='01'");
        {
            UnitOfWork inner(db());
            EXPECT_FALSE(db().exec("INSERT INTO NOSUCHTABLE VALUES (1)").ok);
            EXPECT_FALSE(inner.commit()); // the failed inner level cannot be kept
        }
        // The inner scope rolled back only its own level when it ended, which cleared the failure,
        // so the outer unit can still commit.
        EXPECT_FALSE(db().workFailed());
        sql("UPDATE SUBELER SET SUBEADI='Y' WHERE SUBEKODU='02'");
        ASSERT_TRUE(outer.commit()) << outer.error().toStdString();
    }
    EXPECT_EQ(branchName("01"), "X");
    EXPECT_EQ(branchName("02"), "Y");
}

TEST_P(UnitOfWorkTest, NoCommitWithoutATransaction) {
    QString error;
    // No unit is open, so there is nothing to commit and an error text is given.
    EXPECT_FALSE(db().commitWork(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(UnitOfWorkTest, ALostConnectionFailsTheWholeUnitAndReconnectsOnlyAfterIt) {
    if (GetParam() != Backend::PostgreSQL)
        GTEST_SKIP() << "a SQLite file has no server process to end";
    // Ends the server connection when a statement on branch 02 runs.
    ConnectionKiller killer(db(), program().target(), "SUBEKODU='02'");
    ASSERT_TRUE(killer.arm());
    {
        UnitOfWork outer(db());
        ASSERT_TRUE(outer.started());
        sql("UPDATE SUBELER SET SUBEADI='X' WHERE SUBEKODU='01'");
        {
            UnitOfWork inner(db());
            const StatementResult killed =
                db().exec("UPDATE SUBELER SET SUBEADI='Y' WHERE SUBEKODU='02'");
            EXPECT_TRUE(killer.fired());
            EXPECT_FALSE(killed.ok);
            // connectionLost tells a dropped connection apart from an ordinary statement error.
            EXPECT_TRUE(killed.connectionLost) << killed.error.toStdString();
        }
        // Neither a new connection nor a new transaction for the rest of the unit.
        const StatementResult rest = db().exec("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES "
                                               "('03','C')");
        EXPECT_FALSE(rest.ok);
        EXPECT_TRUE(db().workFailed());
        UnitOfWork nested(db());
        // A unit begun after the loss does not start.
        EXPECT_FALSE(nested.started());
        EXPECT_FALSE(outer.commit());
    }
    // Disarmed before the reads below, which must reconnect without the connection being ended
    // again.
    killer.disarm();
    EXPECT_EQ(db().transactionDepth(), 0);
    // The next statement outside a unit reconnects; nothing of the unit is stored.
    EXPECT_EQ(branchName("01"), "A");
    EXPECT_EQ(branchName("02"), "B");
    EXPECT_EQ(CountRows("SUBELER", "WHERE SUBEKODU='03'"), 0);
}

TEST_P(UnitOfWorkTest, MessagesWaitForTheUnitAndQuestionsAreRefused) {
    QStringList refused;
    // Receives each question asked inside a unit instead of showing it.
    ModalRefusedHandler() = [&](const QString& what) { refused << what; };
    Responder().expectMessage(MessageKind::Info, "Birinci");
    Responder().expectMessage(MessageKind::Big, "İkinci");
    Responder().expectMessage(MessageKind::Info, "Üçüncü");
    // The texts the responder recorded as shown, in order.
    const auto shown = [] {
        QStringList texts;
        for (const auto& r : Responder().records())
            texts << r.text;
        return texts;
    };
    {
        UnitOfWork work(db());
        ShowInfo("Birinci");
        ShowBigMessage("İkinci");
        EXPECT_TRUE(shown().isEmpty());
        // The question is refused inside the unit: Confirm returns false and the handler is called
        // once.
        EXPECT_FALSE(Confirm("Devam edilsin mi ?"));
        EXPECT_EQ(refused.size(), 1);
        ASSERT_TRUE(work.commit());
    }
    // Outside any unit this message is shown at once, after the two that waited.
    ShowInfo("Üçüncü");
    const QStringList texts = shown();
    ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].contains("Birinci"));
    EXPECT_TRUE(texts[1].contains("İkinci"));
    EXPECT_TRUE(texts[2].contains("Üçüncü"));
}

TEST_P(UnitOfWorkTest, UnitsOfWorkNestAndAFailedStatementInsideDoesNotSpoilThem) {
    // A third branch with no name, which the outer unit names later.
    sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('03',NULL)");
    {
        UnitOfWork outer(db());
        ASSERT_TRUE(outer.started());
        sql("UPDATE SUBELER SET SUBEADI='X' WHERE SUBEKODU='01'");
        {
            UnitOfWork inner(db());
            sql("UPDATE SUBELER SET SUBEADI='Y' WHERE SUBEKODU='02'");
            // Not committed: only the inner part is undone.
        }
        // A statement whose failure must not stop the work runs in its own savepoint.
        EXPECT_FALSE(db().execTolerant("INSERT INTO NOSUCHTABLE VALUES (1)").ok);
        // The outer unit goes on after the tolerated failure.
        sql("UPDATE SUBELER SET SUBEADI='C' WHERE SUBEKODU='03'");
        ASSERT_TRUE(outer.commit()) << outer.error().toStdString();
    }
    EXPECT_EQ(branchName("01"), "X");
    // The inner update to 02 was never committed and is undone.
    EXPECT_EQ(branchName("02"), "B");
    EXPECT_EQ(branchName("03"), "C");
    {
        // No commit, so leaving the scope undoes the delete.
        UnitOfWork abandoned(db());
        sql("DELETE FROM SUBELER");
    }
    // All three branches are still there.
    EXPECT_EQ(CountRows("SUBELER", ""), 3);
    EXPECT_EQ(db().transactionDepth(), 0);
}

POS_DB_TEST_SUITE(UnitOfWorkTest);

} // namespace
} // namespace pos::test
