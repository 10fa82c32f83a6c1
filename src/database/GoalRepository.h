#pragma once

#include "database/EntityTable.h"
#include "model/Goal.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The goals table as Goal records. The due date is a calendar day: stored as its local day key
// and read back as the start of that day.
class GoalRepository
{
public:
    explicit GoalRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // Active goals by sort_order, the latest created first among equals.
    QList<Goal> fetchAll() const;
    std::optional<Goal> fetchById(const QUuid& id) const;
    // Updates the active row with the goal's id, else inserts; queued with it.
    bool save(const Goal& goal) const;
    bool insert(const Goal& goal) const;
    // True also when no row has the goal's id.
    bool update(const Goal& goal) const;
    bool updateSortOrders(const QList<QUuid>& ids) const;
    bool softDelete(const QUuid& id) const;

    // A pulled row in local form; see EntityTable::applyRemoteRow.
    bool applyRemoteRow(const RemoteValues& values) const;

    static std::optional<Goal> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    EntityTable m_table;
};

} // namespace lirn
