#pragma once

#include <QList>
#include <QUuid>

#include <algorithm>

namespace lirn {

// The stores' lists of records found by id: a changed record replaces the first one with its id,
// a deleted one goes with every copy.
class RecordList
{
public:
    template<typename Record> static qsizetype indexOf(const QList<Record>& list, const QUuid& id)
    {
        const auto found =
            std::find_if(list.cbegin(), list.cend(), [&id](const Record& record) { return record.id == id; });
        return found == list.cend() ? -1 : found - list.cbegin();
    }

    // A record the list does not hold is not added; true when one was replaced.
    template<typename Record> static bool replaceFirst(QList<Record>& list, const Record& record)
    {
        const qsizetype index = indexOf(list, record.id);
        if (index >= 0) {
            list[index] = record;
        }
        return index >= 0;
    }

    template<typename Record> static QList<Record> without(QList<Record> list, const QUuid& id)
    {
        list.removeIf([&id](const Record& record) { return record.id == id; });
        return list;
    }
};

} // namespace lirn
