#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

namespace lirn {

// The re-ordering of a drag-and-drop list that shows only some records of a store's list: the
// records it names take, in the new order, the slots that named records held; the others keep
// theirs. Works on any record with an `id` and a `sortOrder`.
class SubsetReorder
{
public:
    // Ids the list does not hold and repeated ids are dropped before the slots are refilled: a
    // stale id list would otherwise put one record into two slots and lose another.
    template<typename Record> static QList<Record> apply(const QList<Record>& list, const QList<QUuid>& ids)
    {
        QHash<QUuid, qsizetype> firstIndex;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!firstIndex.contains(list[i].id)) {
                firstIndex.insert(list[i].id, i);
            }
        }
        QSet<QUuid> named;
        QList<qsizetype> newOrder;
        for (const QUuid& id : ids) {
            const auto found = firstIndex.constFind(id);
            if (found != firstIndex.cend() && !named.contains(id)) {
                named.insert(id);
                newOrder.append(*found);
            }
        }
        QList<Record> result = list;
        qsizetype next = 0;
        for (qsizetype i = 0; i < list.size() && next < newOrder.size(); ++i) {
            if (named.contains(list[i].id)) {
                result[i] = list[newOrder[next++]];
            }
        }
        return result;
    }

    // apply, then sort order = position for every record, written by the repository in one
    // transaction and not queued for sync. When that write fails the new order still stands in
    // memory; the next save of a record writes its sort order with it.
    template<typename Record, typename Repository>
    static QList<Record> reorder(const QList<Record>& list, const QList<QUuid>& ids, const Repository& repo)
    {
        QList<Record> reordered = apply(list, ids);
        QList<QUuid> allIds;
        allIds.reserve(reordered.size());
        for (qsizetype i = 0; i < reordered.size(); ++i) {
            allIds.append(reordered[i].id);
            reordered[i].sortOrder = i;
        }
        repo.updateSortOrders(allIds);
        return reordered;
    }
};

} // namespace lirn
