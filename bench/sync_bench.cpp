// Speed of sync against the local backend: the initial full sync of 10,000 rows, an idle cycle and
// a pull of 10,000 changed rows, over real HTTP on loopback.
//
// The backend: LIRN_BENCH_BACKEND_URL (and LIRN_BENCH_BACKEND_KEY, default the local key) name a
// running one, for example `scripts/backend start`; without them the program starts a throw-away
// one with `scripts/backend fixture-setup` and removes it at the end.
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/IsoDate.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "database/Transaction.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestBackend.h"
#include "sync/AuthManager.h"
#include "sync/SyncEngine.h"
#include "sync/SyncStore.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

using namespace lirn;

namespace {

constexpr int kRows = 10'000;
const QString kPassword = QStringLiteral("bench password");

// The backend the devices talk to, started here unless one is named.
class BenchBackend
{
public:
    static BenchBackend& instance()
    {
        static BenchBackend backend;
        return backend;
    }
    ~BenchBackend()
    {
        if (m_started) {
            QProcess::execute(QStringLiteral(LIRN_BACKEND_SCRIPT), {"fixture-cleanup", m_state.path()});
        }
    }
    BackendConfig config() const { return BackendConfig{m_url, m_key, m_url}; }
    bool ok() const { return m_url.isValid(); }

private:
    BenchBackend()
    {
        if (const QString url = qEnvironmentVariable("LIRN_BENCH_BACKEND_URL"); !url.isEmpty()) {
            m_url = QUrl(url);
            m_key =
                qEnvironmentVariable("LIRN_BENCH_BACKEND_KEY", QStringLiteral("lirn-local-publishable-key"));
            return;
        }
        m_started =
            QProcess::execute(QStringLiteral(LIRN_BACKEND_SCRIPT),
                              {"fixture-setup", m_state.path(), QStringLiteral(LIRN_BACKEND_BINARY)}) == 0;
        QFile env(m_state.filePath("backend.env"));
        if (!m_started || !env.open(QIODevice::ReadOnly)) {
            return;
        }
        for (const QByteArray& line : env.readAll().split('\n')) {
            if (line.startsWith("LIRN_BACKEND_URL=")) {
                m_url = QUrl(QString::fromUtf8(line.mid(17)));
            } else if (line.startsWith("LIRN_BACKEND_KEY=")) {
                m_key = QString::fromUtf8(line.mid(17));
            }
        }
    }

    QTemporaryDir m_state;
    bool m_started = false;
    QUrl m_url;
    QString m_key;
};

// One installation of the app, signed in through the web sign-in page, on a database file.
class Device
{
public:
    explicit Device(const QString& email)
    {
        const BackendConfig backend = BenchBackend::instance().config();
        auto opener = std::make_shared<test::RecordingUrlOpener>();
        m_auth = std::make_unique<AuthManager>(AuthManager::Dependencies{
            std::make_shared<test::FakeSecretStore>(), opener, &m_network, backend});
        QCoro::waitFor(m_auth->startSignIn());
        if (!opener->urls().isEmpty()) {
            QCoro::waitFor(m_auth->handleCallbackURL(
                test::TestBackend::completeWebSignIn(opener->urls().last(), email, kPassword)));
        }
        const QString userId = m_auth->session() ? UuidText::format(m_auth->session()->user.id) : QString();
        m_engine =
            SyncEngine::create(m_file.db, userId, &m_store,
                               SyncEngine::Services{m_auth.get(), backend, &m_network}, SyncEngine::Timing{});
        QObject::connect(&m_network, &QNetworkAccessManager::finished, [this] { ++m_requests; });
    }

    bool signedIn() const { return m_auth->session().has_value(); }
    DatabaseManager& db() { return *m_file.db; }
    void sync() { QCoro::waitFor(m_engine->runCycle()); }
    void initialSync() { QCoro::waitFor(m_engine->performInitialFullSync()); }
    int requests() const { return m_requests; }
    qint64 count(const QString& fromWhere)
    {
        const QList<SqlRow> rows = m_file.db->query("SELECT COUNT(*) AS n " + fromWhere);
        return rows.isEmpty() ? -1 : rows.first().integer("n").value_or(-1);
    }

private:
    FileDatabase m_file;
    QNetworkAccessManager m_network;
    std::unique_ptr<AuthManager> m_auth;
    SyncStore m_store;
    std::shared_ptr<SyncEngine> m_engine;
    int m_requests = 0;
};

QString newEmail()
{
    return QStringLiteral("bench-%1@lirn.test").arg(UuidText::create().toString(QUuid::Id128));
}

// A user's kRows records across the tables (presets aside, which the initial sync leaves alone).
void seed(DatabaseManager& db)
{
    const QString now = IsoDate::format(Clock::now());
    const auto id = [] { return UuidText::format(UuidText::create()); };
    Transaction transaction(db);
    QStringList habits;
    for (int i = 0; i < 500; ++i) {
        habits.append(id());
        db.execute("INSERT INTO habits (id, name, color, created_at, updated_at) VALUES (?, ?, 'blue', ?, ?)",
                   {habits.last(), QStringLiteral("Habit %1").arg(i), now, now});
    }
    for (int i = 0; i < 2'500; ++i) {
        const QString day = QDate(2025, 1, 1).addDays(i / 500).toString(Qt::ISODate);
        db.execute(
            "INSERT INTO habit_completions (id, habit_id, completed_at, date, updated_at, completion_source) "
            "VALUES (?, ?, ?, ?, ?, 'manual')",
            {id(), habits[i % 500], now, day, now});
    }
    for (int i = 0; i < 2'000; ++i) {
        db.execute("INSERT INTO goals (id, title, created_at, updated_at) VALUES (?, ?, ?, ?)",
                   {id(), QStringLiteral("Goal %1").arg(i), now, now});
    }
    for (int i = 0; i < 1'200; ++i) {
        db.execute(
            "INSERT INTO focus_sessions (id, title, start_time, end_time, duration, habit_id, created_at, "
            "updated_at) VALUES (?, ?, ?, ?, 1500, ?, ?, ?)",
            {id(), QStringLiteral("Session %1").arg(i), now, now, habits[i % 500], now, now});
    }
    for (int i = 0; i < 300; ++i) {
        db.execute(
            "INSERT INTO app_groups (id, name, bundle_ids, created_at, updated_at) VALUES (?, ?, ?, ?, ?)",
            {id(), QStringLiteral("Group %1").arg(i), QStringLiteral("[\"org.example.app\"]"), now, now});
    }
    for (int i = 0; i < 3'500; ++i) {
        db.execute("INSERT INTO tasks (id, title, priority, created_at, updated_at, sort_order) "
                   "VALUES (?, ?, 'medium', ?, ?, ?)",
                   {id(), QStringLiteral("Task %1").arg(i), now, now, qint64(i)});
    }
    transaction.commit();
}

// Every record changed at once, as after a long offline session on another device.
void changeEverything(DatabaseManager& db)
{
    const QString later = IsoDate::format(Clock::now().addSecs(1));
    Transaction transaction(db);
    for (const QString& table : DatabaseManager::entityTables()) {
        db.execute(QStringLiteral("UPDATE %1 SET updated_at = ?, sync_status = 'pending'").arg(table),
                   {later});
        db.execute(QStringLiteral("INSERT OR REPLACE INTO sync_queue (table_name, record_id, created_at) "
                                  "SELECT ?, id, ? FROM %1")
                       .arg(table),
                   {table, later});
    }
    db.execute("UPDATE tasks SET title = title || ' (edited)'");
    transaction.commit();
}

bool ready(benchmark::State& state)
{
    if (!BenchBackend::instance().ok()) {
        state.SkipWithError("no backend: set LIRN_BENCH_BACKEND_URL or build lirn-backend");
        return false;
    }
    return true;
}

void BM_InitialFullSync(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    int requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Device device(newEmail());
        seed(device.db());
        state.ResumeTiming();
        device.initialSync();
        state.PauseTiming();
        requests = device.requests();
        if (device.count("FROM sync_queue") != 0) {
            state.SkipWithError("rows left in the queue");
        }
        state.ResumeTiming();
    }
    state.counters["requests"] = requests;
    state.counters["rows"] = kRows;
}

void BM_IdleCycle(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    Device device(newEmail());
    seed(device.db());
    device.initialSync();
    // Until a table's newest rows have stood for a while, a pull reads them again (a late commit could
    // still add rows stamped before them); the first cycle after that settles it. Measured here: the
    // cycles after, as every periodic cycle of an idle day is.
    QThread::sleep(16);
    device.sync();
    const int before = device.requests();
    for (auto _ : state) {
        device.sync();
    }
    state.counters["requests"] = double(device.requests() - before) / double(state.iterations());
}

void BM_PullChangedRows(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    int requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString email = newEmail();
        Device writer(email);
        seed(writer.db());
        writer.initialSync();
        Device reader(email);
        reader.initialSync();
        changeEverything(writer.db());
        writer.sync();
        const int before = reader.requests();
        state.ResumeTiming();
        reader.sync();
        state.PauseTiming();
        requests = reader.requests() - before;
        if (reader.count("FROM tasks WHERE title LIKE '% (edited)'") != 3'500) {
            state.SkipWithError("changed rows missing");
        }
        state.ResumeTiming();
    }
    state.counters["requests"] = requests;
    state.counters["rows"] = kRows;
}

} // namespace

// Wall-clock time: the cycle waits for the server as much as for the processor.
BENCHMARK(BM_InitialFullSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_IdleCycle)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_PullChangedRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
