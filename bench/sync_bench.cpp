// Speed of sync against the local backend: the initial full sync of 10,000 rows, an idle cycle and
// a pull of 10,000 changed rows, over real HTTP on loopback; and, as the floor the initial sync is
// measured against, the same rows uploaded through plain REST requests.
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
#include "sync/SupabaseAPIClient.h"
#include "sync/SyncEngine.h"
#include "sync/SyncPull.h"
#include "sync/SyncPush.h"
#include "sync/SyncStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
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
    QString accessToken() const { return m_auth->session() ? m_auth->session()->accessToken : QString(); }
    DatabaseManager& db() { return *m_file.db; }
    SyncEngine& engine() { return *m_engine; }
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

// HTTP/1.1 on one kept-alive connection, the way a small script sends REST requests: each request
// written in one piece, Nagle's algorithm off, answers read by their Content-Length.
class PlainRest
{
public:
    explicit PlainRest(const QUrl& base)
    {
        m_socket.connectToHost(base.host(), quint16(base.port(80)));
        if (m_socket.waitForConnected()) {
            m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        }
    }

    struct Answer
    {
        int status = 0; // 0: no answer
        QByteArray body;
    };

    Answer send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body = {})
    {
        const QUrl url = request.url();
        QByteArray message = verb + ' ' + url.path(QUrl::FullyEncoded).toLatin1();
        if (url.hasQuery()) {
            message += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        }
        message += " HTTP/1.1\r\nHost: " + url.authority().toLatin1() + "\r\n";
        for (const QByteArray& name : request.rawHeaderList()) {
            message += name + ": " + request.rawHeader(name) + "\r\n";
        }
        message += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        m_socket.write(message);
        return readAnswer();
    }

private:
    Answer readAnswer()
    {
        QByteArray head;
        while (!head.endsWith("\r\n\r\n")) {
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead()) {
                return {};
            }
            head += m_socket.read(1);
        }
        Answer answer;
        answer.status = head.mid(9, 3).toInt();
        qint64 length = 0;
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:")) {
                length = line.mid(15).trimmed().toLongLong();
            }
        }
        while (answer.body.size() < length) {
            if (!m_socket.bytesAvailable() && !m_socket.waitForReadyRead()) {
                return {};
            }
            answer.body += m_socket.read(length - answer.body.size());
        }
        return answer;
    }

    QTcpSocket m_socket;
};

// Every queued row as the push sends it, in upload order and batches of the push's size.
QList<std::pair<QString, QByteArray>> uploadBatches(DatabaseManager& db, SyncEngine& engine)
{
    QList<std::pair<QString, QByteArray>> batches;
    for (const QString& table : SyncPush::uploadOrder()) {
        QJsonArray rows;
        const auto flush = [&] {
            if (!rows.isEmpty()) {
                batches.append({table, QJsonDocument(rows).toJson(QJsonDocument::Compact)});
                rows = QJsonArray();
            }
        };
        for (const SqlRow& row : db.query(QStringLiteral("SELECT id FROM %1").arg(table))) {
            rows.append(*engine.buildPayload(table, *row.text("id")));
            if (rows.size() == SyncPush::kChunkSize) {
                flush();
            }
        }
        flush();
    }
    return batches;
}

// Reads every row of every table back, page by page; answers how many came.
qint64 readEverything(PlainRest& rest, const SupabaseAPIClient& client)
{
    qint64 rows = 0;
    for (const QString& table : SyncPull::pullOrder()) {
        for (qint64 offset = 0;; offset += SupabaseAPIClient::kPageSize) {
            const PlainRest::Answer page =
                rest.send(*client.fetchRequest(table, std::nullopt, offset), "GET");
            const qsizetype count = QJsonDocument::fromJson(page.body).array().size();
            rows += count;
            if (count < SupabaseAPIClient::kPageSize) {
                break;
            }
        }
    }
    return rows;
}

// Mean wall time of the floor's iterations, for the initial sync's ratio; 0 until it has run.
double g_floorSeconds = 0;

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

void BM_PlainRestFloor(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    const BackendConfig backend = BenchBackend::instance().config();
    int requests = 0;
    qint64 readBack = 0;
    double seconds = 0;
    double readBackSeconds = 0;
    // Kept until the end, so that taking them down is not timed.
    std::vector<std::unique_ptr<Device>> devices;
    for (auto _ : state) {
        state.PauseTiming();
        Device& device = *devices.emplace_back(std::make_unique<Device>(newEmail()));
        seed(device.db());
        const auto batches = uploadBatches(device.db(), device.engine());
        const SupabaseAPIClient client(backend, device.accessToken());
        PlainRest rest(backend.baseUrl);
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        for (const auto& [table, body] : batches) {
            if (const int status = rest.send(*client.upsertRequest(table), "POST", body).status;
                status < 200 || status > 299) {
                state.SkipWithError("an upload was refused");
            }
        }
        state.PauseTiming();
        seconds += double(timer.nsecsElapsed()) / 1e9;
        requests = int(batches.size());
        // Reading the rows back is not part of the floor; its time is reported beside it.
        timer.restart();
        readBack = readEverything(rest, client);
        readBackSeconds += double(timer.nsecsElapsed()) / 1e9;
        if (readBack != kRows) {
            state.SkipWithError("rows missing when read back");
        }
        state.ResumeTiming();
    }
    g_floorSeconds = seconds / double(state.iterations());
    state.counters["requests"] = requests;
    state.counters["rows"] = kRows;
    state.counters["readback_ms"] = readBackSeconds * 1000 / double(state.iterations());
}

void BM_InitialFullSync(benchmark::State& state)
{
    if (!ready(state)) {
        return;
    }
    int requests = 0;
    double seconds = 0;
    std::vector<std::unique_ptr<Device>> devices;
    for (auto _ : state) {
        state.PauseTiming();
        Device& device = *devices.emplace_back(std::make_unique<Device>(newEmail()));
        seed(device.db());
        const int signInRequests = device.requests();
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        device.initialSync();
        state.PauseTiming();
        seconds += double(timer.nsecsElapsed()) / 1e9;
        requests = device.requests() - signInRequests;
        if (device.count("FROM sync_queue") != 0) {
            state.SkipWithError("rows left in the queue");
        }
        state.ResumeTiming();
    }
    state.counters["requests"] = requests;
    state.counters["rows"] = kRows;
    if (g_floorSeconds > 0) {
        state.counters["x_floor"] = seconds / double(state.iterations()) / g_floorSeconds;
    }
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

// Wall-clock time: the cycle waits for the server as much as for the processor. The floor runs first:
// the initial sync reports its time as a multiple of it (x_floor).
BENCHMARK(BM_PlainRestFloor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InitialFullSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_IdleCycle)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_PullChangedRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
