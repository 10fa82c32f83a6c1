#pragma once

#include "database/EntityTable.h"
#include "model/AppGroup.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The app_groups table as AppGroup records, and the one-time import of the groups that older
// versions kept in the settings under "focusAppGroups". Both writes queue the row when they worked.
class AppGroupRepository
{
public:
    explicit AppGroupRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // Live groups by name, in byte order (upper case before lower case).
    QList<AppGroup> fetchAll() const;
    // Inserts, or on an existing id changes name, identifiers and updated_at only: created_at
    // keeps its first value and a deleted group stays deleted.
    bool upsert(const AppGroup& group) const;
    bool softDelete(const QUuid& id) const;
    void migrateFromUserDefaultsIfNeeded() const;

    // A pulled row in local form; see EntityTable::applyRemoteRow.
    bool applyRemoteRow(const RemoteValues& values) const;

    static std::optional<AppGroup> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    EntityTable m_table;
};

} // namespace lirn
