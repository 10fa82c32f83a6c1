#include "stores/TaskStore.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "stores/RecordList.h"
#include "stores/StoreValue.h"
#include "stores/SubsetReorder.h"

#include <algorithm>
#include <iterator>

namespace lirn {

QString TaskStore::localizedDescription(TaskStoreError error)
{
    switch (error) {
    case TaskStoreError::failedToInsert:
        return QStringLiteral("Failed to create task in database");
    case TaskStoreError::failedToUpdate:
        return QStringLiteral("Failed to update task in database");
    case TaskStoreError::failedToDelete:
        return QStringLiteral("Failed to delete task from database");
    case TaskStoreError::taskNotFound:
        return QStringLiteral("Task not found in current state");
    }
    return {};
}

TaskStore::TaskStore(std::shared_ptr<TaskRepository> repo, QObject* parent)
    : QObject(parent)
    , m_repo(std::move(repo))
{}

void TaskStore::setTasks(QList<AppTask> tasks)
{
    if (StoreValue::assign(m_tasks, std::move(tasks))) {
        emit tasksChanged();
    }
}

void TaskStore::load()
{
    setLoading(true);
    setLastError(std::nullopt);
    setTasks(m_repo->fetchAll());
    setLoading(false);
}

bool TaskStore::addTask(const QString& title, std::optional<AppTask::Priority> priority,
                        const std::optional<QDateTime>& dueDate, const std::optional<QString>& projectTag,
                        const std::optional<QUuid>& goalId)
{
    setLastError(std::nullopt);
    AppTask task;
    task.id = UuidText::create();
    task.title = title;
    task.priority = priority;
    task.dueDate = dueDate;
    task.projectTag = projectTag;
    task.goalId = goalId;
    task.createdAt = Clock::now();
    task.updatedAt = task.createdAt;
    if (!m_repo->save(task)) {
        setLastError(TaskStoreError::failedToInsert);
        return false;
    }
    QList<AppTask> tasks = m_tasks;
    tasks.prepend(task);
    setTasks(std::move(tasks));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool TaskStore::toggleCompletion(const QUuid& id)
{
    const std::optional<AppTask> written = writeChange(id, [](AppTask& task) {
        task.isCompleted = !task.isCompleted;
        task.updatedAt = Clock::now();
    });
    if (!written) {
        return false;
    }
    if (written->isCompleted) {
        raiseCompletedTaskVersion();
    }
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool TaskStore::modifyTask(const QUuid& id, const std::function<void(AppTask&)>& change)
{
    if (!writeChange(id, change)) {
        return false;
    }
    StoreValue::callIfSet(m_onWrite);
    return true;
}

std::optional<AppTask> TaskStore::writeChange(const QUuid& id, const std::function<void(AppTask&)>& change)
{
    setLastError(std::nullopt);
    const qsizetype index = RecordList::indexOf(m_tasks, id);
    if (index < 0) {
        setLastError(TaskStoreError::taskNotFound);
        return std::nullopt;
    }
    AppTask copy = m_tasks[index];
    change(copy);
    if (!replaceAt(index, copy)) {
        return std::nullopt;
    }
    return copy;
}

bool TaskStore::completeTask(const AppTask& task, const QUuid& focusSessionId)
{
    // The list's copy decides: the view's may be older than a completion made a moment ago.
    const qsizetype index = RecordList::indexOf(m_tasks, task.id);
    if (task.isCompleted || (index >= 0 && m_tasks[index].isCompleted)) {
        return false;
    }
    // Set, never inverted: a completion from elsewhere must not be turned into a reopening.
    const bool completed = modifyTask(task.id, [&focusSessionId](AppTask& copy) {
        copy.isCompleted = true;
        copy.updatedAt = Clock::now();
        copy.focusSessionId = focusSessionId;
    });
    // Only a completion that reached the database counts; the analytics re-read on this counter.
    if (completed) {
        raiseCompletedTaskVersion();
    }
    return completed;
}

bool TaskStore::updateTask(const AppTask& task)
{
    setLastError(std::nullopt);
    const qsizetype index = RecordList::indexOf(m_tasks, task.id);
    if (index < 0) {
        setLastError(TaskStoreError::taskNotFound);
        return false;
    }
    if (!replaceAt(index, task)) {
        return false;
    }
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool TaskStore::deleteTask(const QUuid& id)
{
    setLastError(std::nullopt);
    if (!m_repo->softDelete(id)) {
        setLastError(TaskStoreError::failedToDelete);
        return false;
    }
    setTasks(RecordList::without(m_tasks, id));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

void TaskStore::reorderTasks(const QList<QUuid>& ids)
{
    setTasks(SubsetReorder::reorder(m_tasks, ids, *m_repo));
    StoreValue::callIfSet(m_onWrite);
}

QList<AppTask> TaskStore::incompleteTasks() const
{
    QList<AppTask> result;
    std::copy_if(m_tasks.cbegin(), m_tasks.cend(), std::back_inserter(result),
                 [](const AppTask& task) { return !task.isCompleted; });
    return result;
}

QList<AppTask> TaskStore::completedTasks() const
{
    QList<AppTask> result;
    std::copy_if(m_tasks.cbegin(), m_tasks.cend(), std::back_inserter(result),
                 [](const AppTask& task) { return task.isCompleted; });
    return result;
}

bool TaskStore::replaceAt(qsizetype index, const AppTask& task)
{
    if (!m_repo->save(task)) {
        setLastError(TaskStoreError::failedToUpdate);
        return false;
    }
    QList<AppTask> tasks = m_tasks;
    tasks[index] = task;
    setTasks(std::move(tasks));
    return true;
}

void TaskStore::setLoading(bool loading)
{
    if (StoreValue::assign(m_isLoading, loading)) {
        emit isLoadingChanged();
    }
}

void TaskStore::setLastError(std::optional<TaskStoreError> error)
{
    if (StoreValue::assign(m_lastError, error)) {
        emit lastErrorChanged();
    }
}

void TaskStore::raiseCompletedTaskVersion()
{
    ++m_completedTaskVersion;
    emit completedTaskVersionChanged();
}

} // namespace lirn
