#pragma once

#include "database/EntityTable.h"
#include "model/FocusSessionPreset.h"

#include <QList>

#include <memory>
#include <optional>

namespace lirn {

// The focus_session_presets table as FocusSessionPreset records.
class FocusSessionPresetRepository
{
public:
    explicit FocusSessionPresetRepository(std::shared_ptr<DatabaseManager> db);

    static const TableColumns& columns();
    const EntityTable& table() const { return m_table; }

    DatabaseManager& db() const { return m_table.db(); }

    // Active presets by sort_order, the earliest created first among equals.
    QList<FocusSessionPreset> fetchAll() const;
    std::optional<FocusSessionPreset> fetchById(const QUuid& id) const;
    // Updates the active row with the preset's id, else inserts; queued with it.
    bool save(const FocusSessionPreset& preset) const;
    bool insert(const FocusSessionPreset& preset) const;
    bool update(const FocusSessionPreset& preset) const;
    bool softDelete(const QUuid& id) const;

    // A pulled row in local form; see EntityTable::applyRemoteRow.
    bool applyRemoteRow(const RemoteValues& values) const;

    static std::optional<FocusSessionPreset> decodeRow(const SqlRow& row, QString* error = nullptr);

private:
    EntityTable m_table;
};

} // namespace lirn
