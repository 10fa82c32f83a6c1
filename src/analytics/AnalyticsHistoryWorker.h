#pragma once

#include "analytics/AnalyticsHistory.h"
#include "analytics/AnalyticsRepository.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace lirn {

class DatabaseManager;

// Has the whole-history figures of the analytics ready before the panel asks for them. Once
// started, and after every committed write (gathered over a short pause), it reads them on a thread
// of its own through its own read-only connection to the database file, and publishes them here
// with the stamp of the database state taken before the read. A figure read at that stamp or later
// equals the one at that stamp as long as the stamp is still current, so the store takes them only
// then and they are never stale. A write during a computation cancels it and starts another.
// A database in memory cannot be read by a second connection: then nothing is computed here.
// Lives and is used on the main thread.
class AnalyticsHistoryWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultPause{300};

    explicit AnalyticsHistoryWorker(std::shared_ptr<DatabaseManager> db, QObject* parent = nullptr);
    // Stops first.
    ~AnalyticsHistoryWorker() override;
    AnalyticsHistoryWorker(const AnalyticsHistoryWorker&) = delete;
    AnalyticsHistoryWorker& operator=(const AnalyticsHistoryWorker&) = delete;

    // Watches the database's commits and computes the figures once the pause has passed. Once.
    void start();
    // Stops watching, cancels a running computation, waits for it and closes the read-only
    // connection: afterwards nothing here touches the database. Must come before it closes.
    void stop();

    // The figures read at exactly that database state, when they are here.
    std::shared_ptr<const AnalyticsHistory> historyAt(const AnalyticsHistory::Stamp& stamp) const;
    bool isComputing() const { return m_computing; }
    void setPause(std::chrono::milliseconds pause) { m_pause.setInterval(pause); }
    // Runs on the worker's thread before each computation reads the database; for tests.
    void setBeforeReadForTesting(std::function<void()> hook) { m_beforeRead = std::move(hook); }

signals:
    // Figures have been published.
    void historyComputed();

private:
    // The read-only connection, opened by the first computation; only touched on the worker's thread.
    struct Reader
    {
        std::shared_ptr<DatabaseManager> db;
    };

    // On the worker's thread.
    static std::optional<AnalyticsHistory> readHistory(Reader& reader, const QString& path,
                                                       std::stop_token stop);
    void noteCommit();
    void compute();
    void publish();

    std::shared_ptr<DatabaseManager> m_db;
    // On the main connection, whose stamp the store compares.
    AnalyticsRepository m_stamps;
    QTimer m_pause;
    std::function<void()> m_beforeRead;
    bool m_started = false;
    bool m_stopped = false;
    bool m_computing = false;
    bool m_computeAgain = false;
    std::stop_source m_stop;
    AnalyticsHistory::Stamp m_computingStamp;
    std::shared_ptr<const AnalyticsHistory> m_history;
    AnalyticsHistory::Stamp m_historyStamp;
    std::shared_ptr<Reader> m_reader = std::make_shared<Reader>();
    // One thread, kept for the session, so the reader stays on the thread that opened it.
    QThreadPool m_pool;
    QFutureWatcher<std::optional<AnalyticsHistory>> m_watcher;
};

} // namespace lirn
