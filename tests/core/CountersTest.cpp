#include "core/Counters.h"
#include "core/SqlServices.h"
#include "core/TDDSet.h"
#include "tests/support/TestProgram.h"

#include <QSet>
#include <QThread>
#include <atomic>

namespace pos::test {
namespace {

class CountersTest : public DbTest {};

TEST_P(CountersTest, ANewNameStartsAtOneAndCountsUp) {
    EXPECT_EQ(NextCounter("ADISYON"), 1);
    EXPECT_EQ(SqlLookup("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'"), "2");
    EXPECT_EQ(NextCounter("ADISYON"), 2);
    EXPECT_EQ(NextCounterOn("ADISYON", &db()), 3);
    EXPECT_EQ(NextCounter("OTHER"), 1);
    // A counter row someone left without a number starts again at 1.
    sql("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('EMPTY',NULL)");
    EXPECT_EQ(NextCounter("EMPTY"), 1);
    EXPECT_EQ(NextCounter("EMPTY"), 2);
}

TEST_P(CountersTest, ADatasetKeyContinuesAfterTheHighestKey) {
    // No SAYACLAR row, keys up to 41: the new row gets 42 and SIRANO is left at 43.
    for (int id : {7, 41})
        sql("INSERT INTO FORMDETAY (FORMDETAYID,FORMADI) VALUES (?,'F')", {id});
    TDDSet set(&db());
    set.eTableName = "FORMDETAY";
    ASSERT_TRUE(set.open());
    ASSERT_TRUE(set.append());
    EXPECT_EQ(set.field("FORMDETAYID").asInteger(), 42);
    EXPECT_EQ(SqlLookup("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='FORMDETAY'"), "43");
    set.setValue("FORMADI", "F");
    ASSERT_TRUE(set.post()) << set.lastError().toStdString();
    // With the row present the counter alone decides.
    ASSERT_TRUE(set.append());
    EXPECT_EQ(set.field("FORMDETAYID").asInteger(), 43);
    set.cancel();
}

TEST_P(CountersTest, ConnectionsDrawingAtTheSameTimeNeverGetTheSameNumber) {
    const int threads = 4;
    const int perThread = 250;
    std::vector<QList<int>> drawn(threads);
    std::atomic<int> failures{0}; // connections that could not open
    std::vector<std::unique_ptr<QThread>> workers;
    const ConnectionTarget target = program().target();
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([&, t] {
            // Each thread its own connection, as each terminal has.
            TZelvoriDB own(QStringLiteral("terminal%1").arg(t));
            own.setTarget(target);
            if (!own.open()) {
                ++failures;
                return;
            }
            for (int i = 0; i < perThread; ++i)
                drawn[size_t(t)] << NextCounterOn("RACE", &own);
        }));
    }
    for (auto& w : workers)
        w->start();
    // The main connection draws through the service at the same time.
    QList<int> mine;
    for (int i = 0; i < perThread; ++i)
        mine << NextCounter("RACE");
    for (auto& w : workers)
        w->wait();
    ASSERT_EQ(failures.load(), 0);
    QSet<int> all(mine.begin(), mine.end());
    int total = int(mine.size());
    for (const auto& list : drawn) {
        total += int(list.size());
        all.unite(QSet<int>(list.begin(), list.end()));
    }
    EXPECT_EQ(total, (threads + 1) * perThread);
    EXPECT_EQ(all.size(), total) << "a number was handed out twice";
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 1);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), total);
}

POS_DB_TEST_SUITE(CountersTest);

} // namespace
} // namespace pos::test
