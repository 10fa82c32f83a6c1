#pragma once

#include "database/EntityTable.h"
#include "model/AppTask.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The tasks table as AppTask records. Inserts and updates write the record's own instants and
// leave queuing to the caller; the soft delete stamps and queues by itself.
class TaskRepository
{
public:
    explicit TaskRepository(std::shared_ptr<DatabaseManager> db);

    DatabaseManager& db() const { return m_table.db(); }

    // Active tasks by sort_order, the latest created first among equals.
    QList<AppTask> fetchAll() const;
    std::optional<AppTask> fetchById(const QUuid& id) const;
    bool insert(const AppTask& task) const;
    // True also when no row has the task's id.
    bool update(const AppTask& task) const;
    bool updateSortOrders(const QList<QUuid>& ids) const;
    bool softDelete(const QUuid& id) const;

    static std::optional<AppTask> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    EntityTable m_table;
};

} // namespace lirn
