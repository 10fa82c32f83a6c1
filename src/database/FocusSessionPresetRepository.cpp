#include "database/FocusSessionPresetRepository.h"

#include "database/RowReader.h"

namespace lirn {

FocusSessionPresetRepository::FocusSessionPresetRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& FocusSessionPresetRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("focus_session_presets"),
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("sort_order"),
         QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at")},
        {QStringLiteral("created_at")},
        {},
    };
    return columns;
}

QList<FocusSessionPreset> FocusSessionPresetRepository::fetchAll() const
{
    return m_table.decodeRows<FocusSessionPreset>(
        db().query(QStringLiteral("SELECT * FROM focus_session_presets\n"
                                  "WHERE deleted_at IS NULL\n"
                                  "ORDER BY sort_order ASC, created_at ASC")),
        decodeRow);
}

std::optional<FocusSessionPreset> FocusSessionPresetRepository::fetchById(const QUuid& id) const
{
    return m_table.decodeFirst<FocusSessionPreset>(m_table.activeRowById(id), decodeRow);
}

bool FocusSessionPresetRepository::save(const FocusSessionPreset& preset) const
{
    return m_table.save(
        preset.id, [&] { return insert(preset); }, [&] { return update(preset); });
}

bool FocusSessionPresetRepository::insert(const FocusSessionPreset& preset) const
{
    return db().execute(
        QStringLiteral("INSERT INTO focus_session_presets\n"
                       "    (id, name, sort_order, created_at, updated_at, deleted_at, sync_status)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, 'pending')"),
        {sqlId(preset.id), preset.name, preset.sortOrder, sqlInstant(preset.createdAt),
         sqlInstant(preset.updatedAt), sqlInstant(preset.deletedAt)});
}

bool FocusSessionPresetRepository::update(const FocusSessionPreset& preset) const
{
    return db().execute(
        QStringLiteral(
            "UPDATE focus_session_presets\n"
            "SET name = ?, sort_order = ?, updated_at = ?, deleted_at = ?, sync_status = 'pending'\n"
            "WHERE id = ?"),
        {preset.name, preset.sortOrder, sqlInstant(preset.updatedAt), sqlInstant(preset.deletedAt),
         sqlId(preset.id)});
}

bool FocusSessionPresetRepository::softDelete(const QUuid& id) const
{
    return m_table.softDelete(id);
}

bool FocusSessionPresetRepository::applyRemoteRow(const RemoteValues& values) const
{
    return m_table.applyRemoteRow(values);
}

std::optional<FocusSessionPreset> FocusSessionPresetRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    FocusSessionPreset preset;
    preset.id = reader.id(QStringLiteral("id"));
    preset.name = reader.text(QStringLiteral("name"));
    preset.createdAt = reader.instant(QStringLiteral("created_at"));
    preset.updatedAt = reader.instant(QStringLiteral("updated_at"));
    preset.sortOrder = reader.optionalInteger(QStringLiteral("sort_order")).value_or(0);
    preset.deletedAt = reader.optionalInstant(QStringLiteral("deleted_at"));
    return reader.finish(std::move(preset), error);
}

} // namespace lirn
