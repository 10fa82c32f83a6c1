#pragma once

#include "database/EntityTable.h"
#include "model/Habit.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The habits table as Habit records. save() updates or inserts and queues the row in the same
// transaction.
class HabitRepository
{
public:
    explicit HabitRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // Habits neither archived nor deleted, by sort_order, the latest created first among equals.
    QList<Habit> fetchAll() const;
    std::optional<Habit> fetchById(const QUuid& id) const;
    // Updates the row when an active one has the id, else inserts; queued with it.
    bool save(const Habit& habit) const;
    bool update(const Habit& habit) const;
    bool insert(const Habit& habit) const;
    bool updateSortOrders(const QList<QUuid>& ids) const;
    // Leaves the habit's completions as they are.
    bool softDelete(const QUuid& id) const;

    // A pulled row in local form; see EntityTable::applyRemoteRow.
    bool applyRemoteRow(const RemoteValues& values) const;

    static std::optional<Habit> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    EntityTable m_table;
};

} // namespace lirn
