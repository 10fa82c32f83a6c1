#include "database/TaskRepository.h"

#include "core/UuidText.h"
#include "database/RowReader.h"

namespace lirn {

namespace {

SqlValue priorityValue(const std::optional<AppTask::Priority>& priority)
{
    return priority ? SqlValue{rawValue(*priority)} : SqlValue{};
}

} // namespace

TaskRepository::TaskRepository(std::shared_ptr<DatabaseManager> db)
    : m_table(std::move(db), columns())
{}

const TableColumns& TaskRepository::columns()
{
    static const TableColumns columns{
        QStringLiteral("tasks"),
        {QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("is_completed"),
         QStringLiteral("priority"), QStringLiteral("due_date"), QStringLiteral("project_tag"),
         QStringLiteral("created_at"), QStringLiteral("updated_at"), QStringLiteral("deleted_at"),
         QStringLiteral("goal_id"), QStringLiteral("focus_session_id"), QStringLiteral("sort_order")},
        {QStringLiteral("created_at")},
        {QStringLiteral("sort_order")},
    };
    return columns;
}

QList<AppTask> TaskRepository::fetchAll() const
{
    return m_table.decodeRows<AppTask>(
        db().query(QStringLiteral(
            "SELECT * FROM tasks WHERE deleted_at IS NULL ORDER BY sort_order ASC, created_at DESC")),
        decodeRow);
}

std::optional<AppTask> TaskRepository::fetchById(const QUuid& id) const
{
    return m_table.decodeFirst<AppTask>(m_table.activeRowById(id), decodeRow);
}

bool TaskRepository::save(const AppTask& task) const
{
    return m_table.save(
        task.id, [&] { return insert(task); }, [&] { return update(task); });
}

bool TaskRepository::insert(const AppTask& task) const
{
    return db().execute(
        QStringLiteral(
            "INSERT INTO tasks\n"
            "    (id, title, is_completed, priority, due_date, project_tag, goal_id, focus_session_id,\n"
            "     sort_order, created_at, updated_at, deleted_at, sync_status)\n"
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending')"),
        {sqlId(task.id), task.title, task.isCompleted, priorityValue(task.priority), sqlInstant(task.dueDate),
         sqlText(task.projectTag), sqlId(task.goalId), sqlId(task.focusSessionId), task.sortOrder,
         sqlInstant(task.createdAt), sqlInstant(task.updatedAt), sqlInstant(task.deletedAt)});
}

bool TaskRepository::update(const AppTask& task) const
{
    return db().execute(
        QStringLiteral("UPDATE tasks\n"
                       "SET title = ?, is_completed = ?, priority = ?, due_date = ?,\n"
                       "    project_tag = ?, goal_id = ?, focus_session_id = ?, sort_order = ?,\n"
                       "    updated_at = ?, deleted_at = ?, sync_status = 'pending'\n"
                       "WHERE id = ?"),
        {task.title, task.isCompleted, priorityValue(task.priority), sqlInstant(task.dueDate),
         sqlText(task.projectTag), sqlId(task.goalId), sqlId(task.focusSessionId), task.sortOrder,
         sqlInstant(task.updatedAt), sqlInstant(task.deletedAt), sqlId(task.id)});
}

bool TaskRepository::updateSortOrders(const QList<QUuid>& ids) const
{
    return m_table.updateSortOrders(ids);
}

bool TaskRepository::softDelete(const QUuid& id) const
{
    return m_table.softDelete(id);
}

bool TaskRepository::applyRemoteRow(const RemoteValues& values) const
{
    return m_table.applyRemoteRow(values);
}

std::optional<AppTask> TaskRepository::decodeRow(const SqlRow& row, QString* error)
{
    RowReader reader(row);
    const auto priority = reader.optionalText(QStringLiteral("priority"));
    AppTask task;
    task.id = reader.id(QStringLiteral("id"));
    task.title = reader.text(QStringLiteral("title"));
    task.isCompleted = reader.integer(QStringLiteral("is_completed")) != 0;
    task.createdAt = reader.instant(QStringLiteral("created_at"));
    task.updatedAt = reader.instant(QStringLiteral("updated_at"));
    task.priority = priority ? priorityFromRaw(*priority) : std::nullopt;
    task.dueDate = reader.optionalInstant(QStringLiteral("due_date"));
    task.deletedAt = reader.optionalInstant(QStringLiteral("deleted_at"));
    task.goalId = reader.optionalId(QStringLiteral("goal_id"));
    task.focusSessionId = reader.optionalId(QStringLiteral("focus_session_id"));
    task.sortOrder = reader.optionalInteger(QStringLiteral("sort_order")).value_or(0);
    task.projectTag = reader.optionalText(QStringLiteral("project_tag"));
    return reader.finish(std::move(task), error);
}

} // namespace lirn
