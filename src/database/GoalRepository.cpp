#include "database/GoalRepository.h"

#include "core/DayCalendar.h"
#include "database/RowReader.h"

namespace lirn {

namespace {

SqlValue dueDayValue(const std::optional<QDateTime>& dueDate)
{
    return dueDate ? SqlValue{DayCalendar::dayKey(*dueDate)} : SqlValue{};
}

} // namespace

GoalRepository::GoalRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& GoalRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("goals"),
        {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("description"),
         QStringLiteral("color"), QStringLiteral("due_date"), QStringLiteral("is_completed"),
         QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at"),
         QStringLiteral("completed_at"), QStringLiteral("sort_order")},
        {QStringLiteral("created_at")},
        {QStringLiteral("sort_order")},
    };
    return columns;
}

QList<Goal> GoalRepository::fetchAll() const
{
    return m_table.decodeRows<Goal>(db().query(QStringLiteral("SELECT * FROM goals\n"
                                                              "WHERE deleted_at IS NULL\n"
                                                              "ORDER BY sort_order ASC, created_at DESC")),
                                    decodeRow);
}

std::optional<Goal> GoalRepository::fetchById(const QUuid& id) const
{
    return m_table.decodeFirst<Goal>(m_table.activeRowById(id), decodeRow);
}

bool GoalRepository::save(const Goal& goal) const
{
    return m_table.save(
        goal.id, [&] { return insert(goal); }, [&] { return update(goal); });
}

bool GoalRepository::insert(const Goal& goal) const
{
    return db().execute(
        QStringLiteral("INSERT INTO goals\n"
                       "    (id, title, description, color, due_date, is_completed, completed_at,\n"
                       "     sort_order, created_at, updated_at, deleted_at, sync_status)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending')"),
        {sqlId(goal.id), goal.title, sqlText(goal.description), goal.color, dueDayValue(goal.dueDate),
         goal.isCompleted, sqlInstant(goal.completedAt), goal.sortOrder, sqlInstant(goal.createdAt),
         sqlInstant(goal.updatedAt), sqlInstant(goal.deletedAt)});
}

bool GoalRepository::update(const Goal& goal) const
{
    return db().execute(
        QStringLiteral(
            "UPDATE goals\n"
            "SET title = ?, description = ?, color = ?, due_date = ?, is_completed = ?,\n"
            "    completed_at = ?, sort_order = ?, updated_at = ?, deleted_at = ?, sync_status = 'pending'\n"
            "WHERE id = ?"),
        {goal.title, sqlText(goal.description), goal.color, dueDayValue(goal.dueDate), goal.isCompleted,
         sqlInstant(goal.completedAt), goal.sortOrder, sqlInstant(goal.updatedAt), sqlInstant(goal.deletedAt),
         sqlId(goal.id)});
}

bool GoalRepository::updateSortOrders(const QList<QUuid>& ids) const
{
    return m_table.updateSortOrders(ids);
}

bool GoalRepository::softDelete(const QUuid& id) const
{
    return m_table.softDelete(id);
}

bool GoalRepository::applyRemoteRow(const RemoteValues& values) const
{
    return m_table.applyRemoteRow(values);
}

std::optional<Goal> GoalRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    Goal goal;
    goal.id = reader.id(QStringLiteral("id"));
    goal.title = reader.text(QStringLiteral("title"));
    goal.color = reader.text(QStringLiteral("color"));
    goal.createdAt = reader.instant(QStringLiteral("created_at"));
    goal.dueDate = reader.optionalDayStart(QStringLiteral("due_date"));
    goal.isCompleted = reader.flag(QStringLiteral("is_completed"));
    goal.completedAt = reader.optionalInstant(QStringLiteral("completed_at"));
    // Rows from before updated_at existed hold the empty text there.
    goal.updatedAt = reader.optionalInstant(QStringLiteral("updated_at")).value_or(goal.createdAt);
    goal.deletedAt = reader.optionalInstant(QStringLiteral("deleted_at"));
    goal.sortOrder = reader.optionalInteger(QStringLiteral("sort_order")).value_or(0);
    goal.description = reader.optionalText(QStringLiteral("description"));
    return reader.finish(std::move(goal), error);
}

} // namespace lirn
