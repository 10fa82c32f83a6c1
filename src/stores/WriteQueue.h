#pragma once

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <functional>

namespace lirn {

// The process-wide serial write queue "com.lirn.db.write": one worker thread that carries out
// database writes in the order they were submitted, so the main thread never waits for SQLite
// while a session runs. The main thread awaits the returned futures (co_await) without blocking.
class WriteQueue
{
public:
    static WriteQueue& shared();

    explicit WriteQueue(const QString& label);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    const QString& label() const { return m_label; }

    // Queues one write; the future holds its outcome once the worker has run it.
    QFuture<bool> submit(std::function<bool()> write);
    // Blocks the caller until every write submitted so far has run.
    void drain();

private:
    QString m_label;
    QThreadPool m_pool;
};

} // namespace lirn
