#include "stores/WriteQueue.h"

#include "core/RunOnPool.h"

#include <QThread>

namespace lirn {

WriteQueue& WriteQueue::shared()
{
    static WriteQueue queue(QStringLiteral("com.lirn.db.write"));
    return queue;
}

WriteQueue::WriteQueue(const QString& label)
    : m_label(label)
{
    m_pool.setObjectName(label);
    // One thread makes the pool a serial queue: the pool hands out work in submission order.
    m_pool.setMaxThreadCount(1);
}

WriteQueue::~WriteQueue()
{
    drain();
}

QFuture<bool> WriteQueue::submit(std::function<bool()> write)
{
    // Named for the database's failure lines, which say on which thread a statement ran.
    return runOnPool(m_pool, [label = m_label, write = std::move(write)] {
        QThread::currentThread()->setObjectName(label);
        return write();
    });
}

void WriteQueue::drain()
{
    m_pool.waitForDone();
}

} // namespace lirn
