#include "database/HabitRepository.h"

#include "core/Log.h"
#include "core/UuidText.h"
#include "database/RowReader.h"

namespace lirn {

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

HabitRepository::HabitRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& HabitRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("habits"),
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("color"),
         QStringLiteral("target_focus_seconds"), QStringLiteral("weekly_frequency_goal"),
         QStringLiteral("auto_complete_from_focus"), QStringLiteral("created_at"),
         QStringLiteral("updated_at"), QStringLiteral("is_archived"), QStringLiteral("deleted_at"),
         QStringLiteral("sort_order"), QStringLiteral("daily_time_goal_minutes")},
        {QStringLiteral("created_at")},
        {QStringLiteral("auto_complete_from_focus"), QStringLiteral("sort_order"),
         QStringLiteral("daily_time_goal_minutes")},
    };
    return columns;
}

QList<Habit> HabitRepository::fetchAll() const
{
    return m_table.decodeRows<Habit>(
        db().query(QStringLiteral("SELECT * FROM habits\n"
                                  "WHERE is_archived = 0 AND deleted_at IS NULL\n"
                                  "ORDER BY sort_order ASC, created_at DESC")),
        decodeRow);
}

std::optional<Habit> HabitRepository::fetchById(const QUuid& id) const
{
    return m_table.decodeFirst<Habit>(m_table.activeRowById(id), decodeRow);
}

bool HabitRepository::save(const Habit& habit) const
{
    Log::write(
        QStringLiteral("🔍 [HabitRepo] save %1 on DB: %2").arg(UuidText::format(habit.id), db().path()));
    const auto logChoice = [](bool existed) {
        Log::write(
            QStringLiteral("🔍 [HabitRepo] existed=%1, calling %2")
                .arg(boolText(existed), existed ? QStringLiteral("update") : QStringLiteral("insert")));
    };
    const bool saved = m_table.save(
        habit.id,
        [&] {
            logChoice(false);
            return insert(habit);
        },
        [&] {
            logChoice(true);
            return update(habit);
        });
    Log::write(QStringLiteral("🔍 [HabitRepo] save result: ") + boolText(saved));
    return saved;
}

bool HabitRepository::update(const Habit& habit) const
{
    return db().execute(
        QStringLiteral("UPDATE habits\n"
                       "SET name = ?, description = ?, color = ?, target_focus_seconds = ?,\n"
                       "    weekly_frequency_goal = ?, auto_complete_from_focus = ?, sort_order = ?,\n"
                       "    is_archived = ?, updated_at = ?, deleted_at = ?, sync_status = 'pending'\n"
                       "WHERE id = ?"),
        {habit.name, sqlText(habit.description), rawValue(habit.color), habit.targetFocusSeconds,
         habit.weeklyFrequencyGoal, habit.autoCompleteFromFocus, habit.sortOrder, habit.isArchived,
         sqlInstant(habit.updatedAt), sqlInstant(habit.deletedAt), sqlId(habit.id)});
}

bool HabitRepository::insert(const Habit& habit) const
{
    Log::write(QStringLiteral("🔍 [HabitRepo] Inserting habit '%1' id=%2")
                   .arg(Log::printable(habit.name), UuidText::format(habit.id)));
    return db().execute(
        QStringLiteral("INSERT INTO habits\n"
                       "    (id, name, description, color, target_focus_seconds, weekly_frequency_goal,\n"
                       "     auto_complete_from_focus, sort_order,\n"
                       "     created_at, updated_at, is_archived, deleted_at, sync_status)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending')"),
        {sqlId(habit.id), habit.name, sqlText(habit.description), rawValue(habit.color),
         habit.targetFocusSeconds, habit.weeklyFrequencyGoal, habit.autoCompleteFromFocus, habit.sortOrder,
         sqlInstant(habit.createdAt), sqlInstant(habit.updatedAt), habit.isArchived,
         sqlInstant(habit.deletedAt)});
}

bool HabitRepository::updateSortOrders(const QList<QUuid>& ids) const
{
    return m_table.updateSortOrders(ids);
}

bool HabitRepository::softDelete(const QUuid& id) const
{
    return m_table.softDelete(id);
}

bool HabitRepository::applyRemoteRow(const RemoteValues& values) const
{
    return m_table.applyRemoteRow(values);
}

std::optional<Habit> HabitRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    Habit habit;
    habit.id = reader.id(QStringLiteral("id"));
    habit.name = reader.text(QStringLiteral("name"));
    habit.description = reader.optionalText(QStringLiteral("description"));
    const QString color = reader.text(QStringLiteral("color"));
    if (const auto known = habitColorFromRaw(color)) {
        habit.color = *known;
    } else if (reader.ok()) {
        reader.fail(QStringLiteral("color \"%1\" is none of the twelve names").arg(color));
    }
    habit.targetFocusSeconds = reader.integer(QStringLiteral("target_focus_seconds"));
    habit.weeklyFrequencyGoal = reader.integer(QStringLiteral("weekly_frequency_goal"));
    habit.autoCompleteFromFocus = reader.flag(QStringLiteral("auto_complete_from_focus"));
    habit.sortOrder = reader.optionalInteger(QStringLiteral("sort_order")).value_or(0);
    habit.createdAt = reader.instant(QStringLiteral("created_at"));
    // Rows from before updated_at existed hold the empty text there.
    habit.updatedAt = reader.optionalInstant(QStringLiteral("updated_at")).value_or(habit.createdAt);
    habit.isArchived = reader.flag(QStringLiteral("is_archived"));
    habit.deletedAt = reader.optionalInstant(QStringLiteral("deleted_at"));
    return reader.finish(std::move(habit), error);
}

} // namespace lirn
