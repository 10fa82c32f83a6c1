#pragma once

#include "database/EntityTable.h"
#include "model/AppTask.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The tasks table as AppTask records. Writes keep the record's own instants; save() and the soft
// delete queue the row in the same transaction.
class TaskRepository
{
public:
    explicit TaskRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // Active tasks by sort_order, the latest created first among equals.
    QList<AppTask> fetchAll() const;
    std::optional<AppTask> fetchById(const QUuid& id) const;
    // Updates the active row with the task's id, else inserts; queued with it.
    bool save(const AppTask& task) const;
    bool insert(const AppTask& task) const;
    // True also when no row has the task's id.
    bool update(const AppTask& task) const;
    bool updateSortOrders(const QList<QUuid>& ids) const;
    bool softDelete(const QUuid& id) const;

    // A pulled row in local form; see EntityTable::applyRemoteRow.
    bool applyRemoteRow(const RemoteValues& values) const;

    static std::optional<AppTask> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    EntityTable m_table;
};

} // namespace lirn
