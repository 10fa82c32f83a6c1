#pragma once

#include "database/TaskRepository.h"
#include "model/AppTask.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace lirn {

// The observable list of one user's tasks and the only way the screens change them. Every change
// is written and queued for sync in one transaction before the list changes; each command answers
// whether it was stored and keeps the reason of a failure in lastError. Main thread only.
class TaskStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<lirn::AppTask> tasks READ tasks WRITE setTasks NOTIFY tasksChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(
        std::optional<lirn::TaskStore::TaskStoreError> lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(int completedTaskVersion READ completedTaskVersion NOTIFY completedTaskVersionChanged)

public:
    enum class TaskStoreError
    {
        failedToInsert,
        failedToUpdate,
        failedToDelete,
        taskNotFound,
    };
    Q_ENUM(TaskStoreError)

    static QString localizedDescription(TaskStoreError error);

    explicit TaskStore(std::shared_ptr<TaskRepository> repo, QObject* parent = nullptr);

    const QList<AppTask>& tasks() const { return m_tasks; }
    void setTasks(QList<AppTask> tasks);
    bool isLoading() const { return m_isLoading; }
    const std::optional<TaskStoreError>& lastError() const { return m_lastError; }
    int completedTaskVersion() const { return m_completedTaskVersion; }
    const std::function<void()>& onWrite() const { return m_onWrite; }
    void setOnWrite(std::function<void()> onWrite) { m_onWrite = std::move(onWrite); }

    void load();
    // title is trimmed and not empty already.
    bool addTask(const QString& title, std::optional<AppTask::Priority> priority,
                 const std::optional<QDateTime>& dueDate, const std::optional<QString>& projectTag,
                 const std::optional<QUuid>& goalId);
    bool toggleCompletion(const QUuid& id);
    // Applies change to a copy of the task and saves it; true when the copy was saved.
    bool modifyTask(const QUuid& id, const std::function<void(AppTask&)>& change);
    // Completes a task from within a focus session; true when a completion was stored. A task the
    // list holds as completed already answers false and stays as it is.
    bool completeTask(const AppTask& task, const QUuid& focusSessionId);
    // Saves the task as passed; the caller stamps updatedAt.
    bool updateTask(const AppTask& task);
    bool deleteTask(const QUuid& id);
    // ids: the tasks a filtered list shows, in their new order; it stands even when not stored.
    void reorderTasks(const QList<QUuid>& ids);

    QList<AppTask> incompleteTasks() const;
    QList<AppTask> completedTasks() const;

signals:
    void tasksChanged();
    void isLoadingChanged();
    void lastErrorChanged();
    void completedTaskVersionChanged();

private:
    // The listed task with that id, changed, saved and put back in the list; nothing (the error
    // set) when it is not listed or not saved.
    std::optional<AppTask> writeChange(const QUuid& id, const std::function<void(AppTask&)>& change);
    // Saves and queues a copy of the task at index, then puts it in the list.
    bool replaceAt(qsizetype index, const AppTask& task);
    void setLoading(bool loading);
    void setLastError(std::optional<TaskStoreError> error);
    void raiseCompletedTaskVersion();

    std::shared_ptr<TaskRepository> m_repo;
    QList<AppTask> m_tasks;
    bool m_isLoading = false;
    std::optional<TaskStoreError> m_lastError;
    int m_completedTaskVersion = 0;
    std::function<void()> m_onWrite;
};

} // namespace lirn
