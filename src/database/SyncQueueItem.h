#pragma once

#include <QString>

namespace lirn {

// One sync_queue entry as the push reads it. rowId names this very entry: queuing the record
// again replaces the entry with a new row, so a push can tell whether it saw the latest one.
struct SyncQueueItem
{
    QString tableName;
    QString recordId;
    qint64 rowId = 0;

    bool operator==(const SyncQueueItem&) const = default;
};

} // namespace lirn
