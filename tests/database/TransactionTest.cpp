/*
 * Tests Transaction, a scope guard over DatabaseManager. Constructing it issues BEGIN IMMEDIATE.
 * commit() reports whether the work was kept, and leaving scope without commit discards it. Any
 * failed execute or query inside the transaction makes commit fail and roll everything back. An
 * inner Transaction joins the outer one, and leaving the inner one uncommitted spoils the outer
 * commit. Other threads' statements wait until the transaction ends.
 */
#include "database/Transaction.h"
#include "core/LogCapture.h"
#include "database/DatabaseManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace lirn;

namespace {

class TransactionTest : public ::testing::Test
{
protected:
    DatabaseManager db{QStringLiteral(":memory:")};

    // UNIQUE on v lets a test force a failing statement by inserting the same value twice.
    void SetUp() override { ASSERT_TRUE(db.execute("CREATE TABLE t (v INTEGER UNIQUE)")); }
    // -1 marks a count that could not be read.
    qint64 count() { return db.query("SELECT COUNT(*) AS c FROM t").value(0).integer("c").value_or(-1); }
};

} // namespace

TEST_F(TransactionTest, KeepsWorkOnlyWhenCommitted)
{
    {
        Transaction transaction(db);
        db.execute("INSERT INTO t VALUES (1)");
        EXPECT_TRUE(transaction.commit());
    }
    {
        // Destroyed without commit, so value 2 is rolled back and only 1 remains.
        Transaction transaction(db);
        db.execute("INSERT INTO t VALUES (2)");
    }
    EXPECT_EQ(count(), 1);
}

// The failed duplicate insert spoils the transaction. The later insert of 2 succeeds on its own,
// but commit returns false and no rows are left. A second commit also returns false.
TEST_F(TransactionTest, RollsBackWhenAnyStatementFails)
{
    LogCapture log;
    Transaction transaction(db);
    EXPECT_TRUE(db.execute("INSERT INTO t VALUES (1)"));
    EXPECT_FALSE(db.execute("INSERT INTO t VALUES (1)"));
    EXPECT_TRUE(db.execute("INSERT INTO t VALUES (2)"));
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(transaction.commit()) << "a finished transaction stays finished";
}

TEST_F(TransactionTest, AFailedQueryAlsoSpoilsTheTransaction)
{
    LogCapture log;
    Transaction transaction(db);
    db.execute("INSERT INTO t VALUES (1)");
    db.query("SELECT missing FROM t");
    EXPECT_FALSE(transaction.commit());
    EXPECT_EQ(count(), 0);
}

// The inner commit succeeds, but the outer commit is what keeps the rows. In the second block the
// inner guard is left uncommitted, so the outer commit fails, value 3 is discarded and the count
// stays 2.
TEST_F(TransactionTest, AnInnerTransactionJoinsTheOuterOne)
{
    {
        Transaction outer(db);
        db.execute("INSERT INTO t VALUES (1)");
        {
            Transaction inner(db);
            db.execute("INSERT INTO t VALUES (2)");
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(count(), 2);
    {
        Transaction outer(db);
        db.execute("INSERT INTO t VALUES (3)");
        {
            Transaction inner(db); // left without commit
        }
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(count(), 2);
}

// The other thread's execute blocks while the transaction is open, so after 100 ms nothing has
// been inserted. The scope ends without commit and value 1 is rolled back. Value 2 survives, which
// shows it ran afterwards, outside the transaction.
TEST_F(TransactionTest, OtherThreadsWaitUntilTheTransactionEnds)
{
    std::atomic<bool> inserted = false;
    std::thread other;
    {
        Transaction transaction(db);
        db.execute("INSERT INTO t VALUES (1)");
        other = std::thread([this, &inserted] {
            db.execute("INSERT INTO t VALUES (2)");
            inserted = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(inserted) << "another thread's statement landed inside the transaction";
        // Rolled back: had the other insert run inside, it would vanish with this one.
    }
    other.join();
    EXPECT_TRUE(inserted);
    const QList<SqlRow> rows = db.query("SELECT v FROM t");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].integer("v"), 2);
}

// On a closed connection BEGIN is skipped and logged, and commit returns false.
TEST(TransactionClosed, CannotCommitOnAClosedConnection)
{
    DatabaseManager db(QStringLiteral(":memory:"));
    db.close();
    LogCapture log;
    Transaction transaction(db);
    EXPECT_FALSE(transaction.commit());
    EXPECT_TRUE(log.contains("❌ [DB::memory:] execute() skipped — connection closed. SQL: BEGIN IMMEDIATE"));
}
