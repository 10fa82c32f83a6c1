#include "analytics/AnalyticsHistoryWorker.h"

#include "core/Log.h"
#include "core/RunOnPool.h"
#include "database/DatabaseManager.h"

#include <QThread>

namespace lirn {

namespace {

const QString kThreadName = QStringLiteral("com.lirn.analytics.history");

} // namespace

AnalyticsHistoryWorker::AnalyticsHistoryWorker(std::shared_ptr<DatabaseManager> db, QObject* parent)
    : QObject(parent)
    , m_db(std::move(db))
    , m_stamps(m_db)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kDefaultPause);
    connect(&m_pause, &QTimer::timeout, this, &AnalyticsHistoryWorker::compute);
    m_pool.setObjectName(kThreadName);
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &AnalyticsHistoryWorker::publish);
}

AnalyticsHistoryWorker::~AnalyticsHistoryWorker()
{
    stop();
}

void AnalyticsHistoryWorker::start()
{
    // A second connection to ":memory:" would open a database of its own, empty.
    if (m_started || m_stopped || !m_db->isOpen() || m_db->path() == QLatin1String(":memory:")) {
        return;
    }
    m_started = true;
    // Called on the writing thread with the database's lock held: only post to the main thread.
    m_db->setCommitObserver([this] {
        QMetaObject::invokeMethod(this, &AnalyticsHistoryWorker::noteCommit, Qt::QueuedConnection);
    });
    m_pause.start();
}

void AnalyticsHistoryWorker::stop()
{
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    m_pause.stop();
    if (!m_started) {
        return;
    }
    // Waits for a commit being announced, so none reaches this object afterwards.
    m_db->setCommitObserver({});
    m_stop.request_stop();
    // After the running computation, on the thread that opened it.
    runOnPool(m_pool, [reader = m_reader] { reader->db.reset(); });
    m_pool.waitForDone();
    m_computing = false;
}

std::shared_ptr<const AnalyticsHistory>
AnalyticsHistoryWorker::historyAt(const AnalyticsHistory::Stamp& stamp) const
{
    return m_history && m_historyStamp == stamp ? m_history : nullptr;
}

void AnalyticsHistoryWorker::noteCommit()
{
    if (m_stopped) {
        return;
    }
    if (m_computing) {
        // What it reads can no longer match the database.
        m_stop.request_stop();
        m_computeAgain = true;
        return;
    }
    if (!m_pause.isActive()) {
        // Not restarted by later commits, so a steady stream of writes still lets it run.
        m_pause.start();
    }
}

void AnalyticsHistoryWorker::compute()
{
    if (m_stopped || m_computing) {
        return;
    }
    const std::optional<AnalyticsHistory::Stamp> stamp = m_stamps.historyStamp();
    if (!stamp || (m_history && m_historyStamp == *stamp)) {
        return;
    }
    m_computing = true;
    m_computingStamp = *stamp;
    m_stop = std::stop_source();
    m_watcher.setFuture(runOnPool(m_pool,
                                  [reader = m_reader, path = m_db->path(), beforeRead = m_beforeRead,
                                   stop = m_stop.get_token()]() -> std::optional<AnalyticsHistory> {
                                      QThread::currentThread()->setObjectName(kThreadName);
                                      if (beforeRead) {
                                          beforeRead();
                                      }
                                      return readHistory(*reader, path, stop);
                                  }));
}

std::optional<AnalyticsHistory> AnalyticsHistoryWorker::readHistory(Reader& reader, const QString& path,
                                                                    std::stop_token stop)
{
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    if (!reader.db || !reader.db->isOpen()) {
        reader.db = DatabaseManager::openReadOnly(path);
        if (!reader.db->isOpen()) {
            return std::nullopt;
        }
    }
    // A failed statement reads as no rows, which would pass for an empty history.
    const qint64 failures = reader.db->failureCount();
    std::optional<AnalyticsHistory> history = AnalyticsRepository(reader.db).history(stop);
    if (reader.db->failureCount() != failures) {
        Log::write(QStringLiteral("❌ [Analytics] History not read in the background: a statement failed"));
        return std::nullopt;
    }
    return history;
}

void AnalyticsHistoryWorker::publish()
{
    m_computing = false;
    if (m_stopped) {
        return;
    }
    QFuture<std::optional<AnalyticsHistory>> future = m_watcher.future();
    std::optional<AnalyticsHistory> history = future.resultCount() > 0 ? future.takeResult() : std::nullopt;
    if (history && !m_stop.stop_requested()) {
        m_history = std::make_shared<const AnalyticsHistory>(std::move(*history));
        m_historyStamp = m_computingStamp;
        emit historyComputed();
    }
    if (std::exchange(m_computeAgain, false)) {
        m_pause.start();
    }
}

} // namespace lirn
