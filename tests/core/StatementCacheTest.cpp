/*
 * Checks statements kept on a connection while a second connection, opened in AfterStart on the
 * same target, changes the table or a row. One case widens SUBELER with ALTER TABLE: a kept SELECT
 * must return the new columns outside a transaction, but inside a UnitOfWork the whole unit fails.
 * The other applies a cached TDDSet edit to a row the second connection already changed. That
 * failure must roll back the caller's earlier insert yet leave the edit pending.
 */
#include "core/TDDSet.h"
#include "core/TZelvoriDB.h"
#include "core/UnitOfWork.h"
#include "tests/support/TestProgram.h"

namespace pos::test {
namespace {

// Statements stay prepared on their connection; these are the ways that could go wrong.
class StatementCacheTest : public DbTest {
protected:
    // terminal2 acts as another terminal: a separate TZelvoriDB on the same target, whose changes
    // this connection does not make itself.
    void AfterStart() override {
        sql("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('01','A'),('02','B')");
        other = std::make_unique<TZelvoriDB>(QStringLiteral("terminal2"));
        other->setTarget(program().target());
        ASSERT_TRUE(other->open());
    }
    // One fixed text serves every code, so each call can reuse the same kept statement.
    StatementResult branch(const QString& code) {
        return db().exec("SELECT * FROM SUBELER WHERE SUBEKODU=?", {code});
    }
    std::unique_ptr<TZelvoriDB> other;
};

TEST_P(StatementCacheTest, AKeptStatementFollowsAColumnAnotherTerminalAdded) {
    if (!db().dialect().isPostgres())
        GTEST_SKIP() << "SQLite keeps no statement whose columns can change; Qt's driver cannot "
                        "read a table another connection widened after this one last read it";
    const int columns = branch("01").columns.size();
    ASSERT_GT(columns, 0);
    const quint64 before = db().statementsRun();
    EXPECT_EQ(branch("02").rows.size(), 1);
    // Exactly one statement counted for this call.
    EXPECT_EQ(db().statementsRun() - before, 1u);

    ASSERT_TRUE(other->exec("ALTER TABLE SUBELER ADD EKALAN integer").ok);
    // Outside a transaction the statement is prepared again and runs.
    const StatementResult after = branch("01");
    ASSERT_TRUE(after.ok) << after.error.toStdString();
    EXPECT_EQ(after.columns.size(), columns + 1);
    EXPECT_EQ(after.rows.size(), 1);

    ASSERT_TRUE(other->exec("ALTER TABLE SUBELER ADD EKALAN2 integer").ok);
    {
        // Inside one, the server has already given the transaction up: the unit fails whole.
        UnitOfWork work(db());
        ASSERT_TRUE(work.started());
        ASSERT_TRUE(db().exec("UPDATE SUBELER SET SUBEADI='X' WHERE SUBEKODU='02'").ok);
        EXPECT_FALSE(branch("01").ok);
        EXPECT_FALSE(work.commit());
    }
    const StatementResult next = branch("01");
    ASSERT_TRUE(next.ok) << next.error.toStdString();
    EXPECT_EQ(next.columns.size(), columns + 2);
}

// The set reads row '01' before the other terminal changes it, so the posted edit rests on a stale
// row and the staged apply must fail.
TEST_P(StatementCacheTest, AStagedApplyThatFindsARowChangedElsewhereFailsTheCallersWhole) {
    TDDSet set(&db());
    set.eTableName = QStringLiteral("SUBELER");
    set.cachedUpdates = true;
    ASSERT_TRUE(set.open());
    ASSERT_TRUE(set.locate(QStringLiteral("SUBEKODU"), QStringLiteral("01")));
    ASSERT_TRUE(other->exec("UPDATE SUBELER SET SUBEADI='Other' WHERE SUBEKODU='01'").ok);
    ASSERT_TRUE(set.edit());
    ASSERT_TRUE(set.setValue(QStringLiteral("SUBEADI"), QStringLiteral("Mine")));
    ASSERT_TRUE(set.post());
    {
        UnitOfWork work(db());
        ASSERT_TRUE(work.started());
        ASSERT_TRUE(db().exec("INSERT INTO SUBELER (SUBEKODU,SUBEADI) VALUES ('03','C')").ok);
        EXPECT_FALSE(set.applyUpdatesStaged());
        EXPECT_FALSE(set.lastError().isEmpty());
        // No savepoint of its own, so the caller's earlier write must not survive either.
        EXPECT_FALSE(work.commit());
    }
    // After discarding the staged attempt, the '03' insert is gone and row '01' keeps the other
    // terminal's value.
    set.discardStaged();
    EXPECT_EQ(set.pendingUpdates(), 1) << "the change stays to be saved again";
    EXPECT_EQ(sql("SELECT COUNT(*) FROM SUBELER WHERE SUBEKODU='03'").value().toInt(), 0);
    EXPECT_EQ(sql("SELECT SUBEADI FROM SUBELER WHERE SUBEKODU='01'").value().toString(), "Other");
}

POS_DB_TEST_SUITE(StatementCacheTest);

} // namespace
} // namespace pos::test
