#include "database/DatabaseManager.h"
#include "core/LogCapture.h"
#include "database/Transaction.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace lirn;

namespace {

const QString kMemory = QStringLiteral(":memory:");
const QString kUser = QStringLiteral("6BA7B810-9DAD-11D1-80B4-00C04FD430C8");

class DatabaseManagerTest : public ::testing::Test
{
protected:
    DatabaseManager db{kMemory};

    void SetUp() override { ASSERT_TRUE(db.execute("CREATE TABLE t (a, b)")); }
};

} // namespace

TEST_F(DatabaseManagerTest, ExecuteSucceedsOnlyWhenTheStepIsDone)
{
    EXPECT_TRUE(db.execute("INSERT INTO t (a) VALUES (1)"));
    EXPECT_TRUE(db.execute("UPDATE t SET a = 2 WHERE a = 99"));
    EXPECT_TRUE(db.execute("PRAGMA foreign_keys = ON"));
    EXPECT_TRUE(db.execute("SELECT a FROM t WHERE a = 99"));

    LogCapture log;
    EXPECT_FALSE(db.execute("SELECT a FROM t"));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] step failed rc=100 (thread: main"));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] SQLite error "));
}

TEST_F(DatabaseManagerTest, ReadsEachColumnByItsStoredType)
{
    ASSERT_TRUE(db.execute("INSERT INTO t (a, b) VALUES (1, NULL)"));
    ASSERT_TRUE(db.execute("INSERT INTO t (a, b) VALUES (2.5, x'00ff')"));
    ASSERT_TRUE(db.execute("INSERT INTO t (a, b) VALUES ('text', 7)"));
    const QList<SqlRow> rows = db.query("SELECT a, b FROM t ORDER BY rowid");
    ASSERT_EQ(rows.size(), 3);

    EXPECT_EQ(rows[0].integer("a"), 1);
    EXPECT_FALSE(rows[0].text("a"));
    EXPECT_FALSE(rows[0].real("a"));
    EXPECT_FALSE(rows[0].hasValue("b")) << "NULL is present without a value";
    EXPECT_EQ(rows[1].real("a"), 2.5);
    EXPECT_FALSE(rows[1].hasValue("b")) << "a BLOB reads like NULL";
    EXPECT_EQ(rows[2].text("a"), "text");
    EXPECT_EQ(rows[2].integer("b"), 7);
    EXPECT_FALSE(rows[2].hasValue("missing"));

    const QList<SqlRow> pragma = db.query("PRAGMA table_info(t)");
    ASSERT_EQ(pragma.size(), 2);
    EXPECT_EQ(pragma[1].text("name"), "b");
    EXPECT_EQ(pragma[1].integer("cid"), 1);

    EXPECT_EQ(db.query("SELECT 1 AS a, 2 AS a").value(0).integer("a"), 2) << "the later column wins";
}

TEST_F(DatabaseManagerTest, BindsEveryParameterKind)
{
    const struct
    {
        SqlValue value;
        const char* type;
        const char* text;
    } cases[] = {
        {SqlValue{}, "null", ""},
        {SqlValue{true}, "integer", "1"},
        {SqlValue{false}, "integer", "0"},
        {SqlValue{qint64(9007199254740993)}, "integer", "9007199254740993"},
        {SqlValue{2.5}, "real", "2.5"},
        {SqlValue{QStringLiteral("ünïcode")}, "text", "ünïcode"},
        {SqlValue{QString()}, "text", ""},
    };
    for (const auto& c : cases) {
        const QList<SqlRow> rows = db.query("SELECT typeof(?1) AS type, CAST(?1 AS TEXT) AS text", {c.value});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].text("type"), c.type) << c.text;
        EXPECT_EQ(rows[0].text("text").value_or(QString()), QString::fromUtf8(c.text)) << c.type;
    }
}

TEST_F(DatabaseManagerTest, KeepsTextWithAnEmbeddedNulWhole)
{
    const QString text = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    ASSERT_TRUE(db.execute("INSERT INTO t (a) VALUES (?)", {text}));
    const QList<SqlRow> rows = db.query("SELECT a, length(CAST(a AS BLOB)) AS bytes FROM t");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].integer("bytes"), 12);
    EXPECT_EQ(rows[0].text("a"), text);
}

TEST_F(DatabaseManagerTest, RunsOnlyTheFirstStatement)
{
    EXPECT_TRUE(db.execute("INSERT INTO t (a) VALUES (1); INSERT INTO t (a) VALUES (2)"));
    EXPECT_EQ(db.query("SELECT a FROM t").size(), 1);
}

TEST_F(DatabaseManagerTest, ReusedStatementsFollowSchemaChanges)
{
    ASSERT_TRUE(db.execute("INSERT INTO t (a) VALUES (1)"));
    EXPECT_FALSE(db.query("SELECT * FROM t").value(0).hasValue("c"));
    ASSERT_TRUE(db.execute("ALTER TABLE t ADD COLUMN c DEFAULT 'added'"));
    EXPECT_EQ(db.query("SELECT * FROM t").value(0).text("c"), "added");

    // Far more distinct statements than are kept prepared.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(db.query(QStringLiteral("SELECT %1 AS v").arg(i)).value(0).integer("v"), i);
    }
    EXPECT_EQ(db.query("SELECT * FROM t").size(), 1);
}

TEST_F(DatabaseManagerTest, BlankSqlRunsNothingAndLogsNothing)
{
    LogCapture log;
    for (const char* sql : {"", "   ", "-- a comment"}) {
        EXPECT_FALSE(db.execute(sql)) << sql;
        EXPECT_TRUE(db.query(sql).isEmpty()) << sql;
    }
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DatabaseManagerTest, ReportsBadSqlAndConstraintViolations)
{
    LogCapture log;
    EXPECT_FALSE(db.execute("INSERT INTO missing VALUES (1)"));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] prepare failed (thread: "));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] SQLite error 1: no such table: missing"));
    EXPECT_TRUE(db.query("SELECT nothing FROM t").isEmpty());

    ASSERT_TRUE(db.execute("CREATE TABLE u (id TEXT PRIMARY KEY)"));
    ASSERT_TRUE(db.execute("INSERT INTO u VALUES ('A')"));
    log.clear();
    EXPECT_FALSE(db.execute("INSERT INTO u VALUES ('A')"));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] step failed rc=19 "));

    log.clear();
    EXPECT_FALSE(db.execute("INSERT INTO t (a) VALUES (?)", {qint64(1), qint64(2)}));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] bind failed at index 1 "));
    EXPECT_TRUE(db.query("SELECT a FROM t").isEmpty()) << "nothing runs after a failed bind";
}

TEST_F(DatabaseManagerTest, AStepErrorAfterSomeRowsAnswersNoRows)
{
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(db.execute("INSERT INTO t (a) VALUES (?)", {qint64(i)}));
    }
    LogCapture log;
    // abs() of the smallest integer overflows, so the third row fails mid-way.
    const QList<SqlRow> rows = db.query(
        "SELECT CASE WHEN a = 3 THEN abs(-9223372036854775807 - 1) ELSE a END AS v FROM t ORDER BY a");
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] step failed rc=1 "));
    EXPECT_TRUE(log.containsPrefix("❌ [DB::memory:] SQLite error 1: integer overflow"));

    // A reader that must tell a failure from "no rows" is told.
    EXPECT_FALSE(db.tryQuery("SELECT CASE WHEN a = 3 THEN abs(-9223372036854775807 - 1) ELSE a END FROM t"));
    const std::optional<QList<SqlRow>> none = db.tryQuery("SELECT a FROM t WHERE a > 9");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(DatabaseManagerTest, ClosesOnceAndSkipsEverythingAfter)
{
    LogCapture log;
    db.close();
    db.close();
    EXPECT_EQ(log.lines().filter("] Closed on thread: ").size(), 1);
    EXPECT_FALSE(db.isOpen());

    EXPECT_FALSE(db.execute("INSERT INTO t (a) VALUES (1)"));
    EXPECT_TRUE(log.contains(
        "❌ [DB::memory:] execute() skipped — connection closed. SQL: INSERT INTO t (a) VALUES (1)"));
    EXPECT_TRUE(db.query("SELECT a FROM t").isEmpty());
    EXPECT_TRUE(log.contains("❌ [DB::memory:] query() skipped — connection closed. SQL: SELECT a FROM t"));
}

TEST(DatabaseManagerOpen, InMemoryStartsEmptyEveryTime)
{
    {
        DatabaseManager first(kMemory);
        ASSERT_TRUE(first.execute("INSERT INTO sync_metadata (key, value) VALUES ('k', 'v')"));
    }
    LogCapture log;
    DatabaseManager second(kMemory);
    EXPECT_FALSE(second.getMetadata("k"));
    EXPECT_TRUE(log.lines().last().startsWith("✅ [DB::memory:] Opened on thread: main"));
}

TEST(DatabaseManagerOpen, FileConnectionUsesWalAndForeignKeys)
{
    QTemporaryDir dir;
    const auto url = DatabaseManager::databaseURL(kUser, dir.path());
    ASSERT_TRUE(url);
    LogCapture log;
    DatabaseManager db(*url);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.query("PRAGMA journal_mode").value(0).text("journal_mode"), "wal");
    EXPECT_EQ(db.query("PRAGMA foreign_keys").value(0).integer("foreign_keys"), 1);
    EXPECT_EQ(db.query("PRAGMA synchronous").value(0).integer("synchronous"), 1) << "NORMAL";
    EXPECT_TRUE(log.lines().last().startsWith("✅ [DB:productivity.db] Opened on thread: "));
    EXPECT_TRUE(log.contains("✅ Migrations completed: " + db.path()));
}

TEST(DatabaseManagerOpen, AFailedOpenIsReportedAsTheFinalState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/folder/productivity.db");
    LogCapture log;
    DatabaseManager db(path);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(log.contains("❌ [DB:" + path + "] sqlite3_open failed — db will be nil"));
    EXPECT_TRUE(
        log.containsPrefix("❌ [DB:" + path + "] execute() skipped — connection closed. SQL: CREATE TABLE"));
    EXPECT_TRUE(log.contains("✅ Migrations completed: " + path));
    EXPECT_FALSE(log.containsPrefix("✅ [DB:" + path + "] Opened"));
    EXPECT_TRUE(log.lines().last().startsWith("❌ [DB:" + path + "] Not opened on thread: "));

    log.clear();
    db.close();
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_FALSE(db.execute("SELECT 1"));
    EXPECT_TRUE(db.query("SELECT 1").isEmpty());
}

TEST(DatabaseManagerOpen, AReadOnlyConnectionReadsBesideTheWriterAndWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("productivity.db");
    DatabaseManager writer(path);
    ASSERT_TRUE(writer.execute("INSERT INTO sync_metadata (key, value) VALUES ('k', 'v')"));

    LogCapture log;
    const std::shared_ptr<DatabaseManager> reader = DatabaseManager::openReadOnly(path);
    ASSERT_TRUE(reader->isOpen());
    EXPECT_TRUE(reader->isReadOnly());
    EXPECT_TRUE(log.lines().last().startsWith("✅ [DB:productivity.db] Opened read-only on thread: main"));
    EXPECT_FALSE(log.containsPrefix("✅ Migrations completed")) << "no schema work";
    EXPECT_EQ(reader->getMetadata("k"), "v");

    // A read transaction left open on the reader does not hold up the writer (WAL), and a commit
    // is seen by the reader's next transaction.
    ASSERT_TRUE(reader->execute("BEGIN"));
    EXPECT_EQ(reader->getMetadata("k"), "v");
    ASSERT_TRUE(writer.execute("UPDATE sync_metadata SET value = 'w' WHERE key = 'k'"));
    EXPECT_EQ(reader->getMetadata("k"), "v") << "its snapshot";
    ASSERT_TRUE(reader->execute("COMMIT"));
    EXPECT_EQ(reader->getMetadata("k"), "w");

    const qint64 failures = reader->failureCount();
    EXPECT_FALSE(reader->execute("INSERT INTO sync_metadata (key, value) VALUES ('x', 'y')"));
    EXPECT_TRUE(
        log.containsPrefix("❌ [DB:" + path + "] SQLite error 8: attempt to write a readonly database"));
    EXPECT_EQ(reader->failureCount(), failures + 1);
    EXPECT_FALSE(writer.getMetadata("x"));

    reader->close();
    EXPECT_TRUE(log.containsPrefix("✅ [DB:" + path + "] Closed read-only on thread: main"));
}

TEST(DatabaseManagerOpen, AReadOnlyConnectionToAMissingFileFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("productivity.db");
    LogCapture log;
    EXPECT_FALSE(DatabaseManager::openReadOnly(path)->isOpen());
    EXPECT_FALSE(QFile::exists(path)) << "it creates nothing";
    EXPECT_TRUE(log.contains("❌ [DB:" + path + "] sqlite3_open failed — db will be nil"));
}

TEST_F(DatabaseManagerTest, TheCommitObserverHearsEveryCommittedWriteOnly)
{
    int commits = 0;
    db.setCommitObserver([&commits] { ++commits; });
    ASSERT_TRUE(db.execute("INSERT INTO t (a) VALUES (1)"));
    EXPECT_EQ(commits, 1) << "a single statement commits on its own";
    db.query("SELECT a FROM t");
    EXPECT_EQ(commits, 1) << "reads commit nothing";
    {
        Transaction transaction(db);
        db.execute("INSERT INTO t (a) VALUES (2)");
        db.execute("INSERT INTO t (a) VALUES (3)");
        EXPECT_EQ(commits, 1) << "not before the commit";
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(commits, 2);
    {
        Transaction transaction(db);
        db.execute("INSERT INTO t (a) VALUES (4)");
    }
    EXPECT_EQ(commits, 2) << "rolled back";
    EXPECT_FALSE(db.execute("INSERT INTO missing (a) VALUES (1)"));
    EXPECT_EQ(commits, 2) << "failed";

    db.setCommitObserver({});
    ASSERT_TRUE(db.execute("INSERT INTO t (a) VALUES (5)"));
    EXPECT_EQ(commits, 2) << "cleared";
}

TEST(DatabaseManagerPath, PlacesEachUserUnderTheUsersFolder)
{
    QTemporaryDir dir;
    const auto url = DatabaseManager::databaseURL(kUser, dir.path());
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toLocalFile(), dir.filePath("Lirn/users/" + kUser + "/productivity.db"));
    EXPECT_TRUE(QDir(dir.filePath("Lirn/users/" + kUser)).exists());
    EXPECT_TRUE(DatabaseManager::databaseURL(kUser, dir.path())) << "an existing folder is fine";
}

TEST(DatabaseManagerPath, RefusesAUserIdThatIsNoUpperCaseUuid)
{
    QTemporaryDir dir;
    LogCapture log;
    for (const char* id : {"../../etc", "..", "", "6ba7b810-9dad-11d1-80b4-00c04fd430c8",
                           "6BA7B810-9DAD-11D1-80B4-00C04FD430C8/../x", "__placeholder__"}) {
        EXPECT_FALSE(DatabaseManager::databaseURL(QString::fromUtf8(id), dir.path())) << id;
    }
    EXPECT_EQ(log.lines().size(), 6);
    EXPECT_FALSE(QDir(dir.filePath("Lirn")).exists());
}

TEST(DatabaseManagerThreads, StatementsFromSeveralThreadsNeverOverlap)
{
    DatabaseManager db(kMemory);
    ASSERT_TRUE(db.execute("CREATE TABLE n (v INTEGER)"));
    constexpr int kThreads = 4;
    constexpr int kInserts = 200;
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&db, &failures] {
            for (int i = 0; i < kInserts; ++i) {
                if (!db.execute("INSERT INTO n (v) VALUES (?)", {qint64(i)}) ||
                    db.query("SELECT COUNT(*) AS c FROM n").isEmpty()) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(db.query("SELECT COUNT(*) AS c FROM n").value(0).integer("c"), kThreads * kInserts);
}

TEST(SqlValueTest, UnwrapsPulledJsonValues)
{
    const QJsonObject object = QJsonDocument::fromJson(
                                   R"({"n": null, "b": true, "i": 42, "big": 9007199254740993, "d": 2.5,
                                       "s": "text", "a": [1], "o": {}})")
                                   .object();
    EXPECT_EQ(unwrapOptional(object["n"]), SqlValue{});
    EXPECT_EQ(unwrapOptional(object["missing"]), SqlValue{});
    EXPECT_EQ(unwrapOptional(object["b"]), SqlValue{true});
    EXPECT_EQ(unwrapOptional(object["i"]), SqlValue{qint64(42)});
    EXPECT_EQ(unwrapOptional(object["big"]), SqlValue{qint64(9007199254740993)});
    EXPECT_EQ(unwrapOptional(object["d"]), SqlValue{2.5});
    EXPECT_EQ(unwrapOptional(object["s"]), SqlValue{QStringLiteral("text")});
    EXPECT_FALSE(unwrapOptional(object["a"]));
    EXPECT_FALSE(unwrapOptional(object["o"]));
}
