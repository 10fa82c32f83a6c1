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
// is written through the repository and queued for sync before the list changes; a failure is
// kept in lastError instead of being raised. Main thread only.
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
    const std::shared_ptr<TaskRepository>& repo() const { return m_repo; }
    const std::function<void()>& onWrite() const { return m_onWrite; }
    void setOnWrite(std::function<void()> onWrite) { m_onWrite = std::move(onWrite); }

    void load();
    // title is trimmed and not empty already.
    void addTask(const QString& title, std::optional<AppTask::Priority> priority,
                 const std::optional<QDateTime>& dueDate, const std::optional<QString>& projectTag,
                 const std::optional<QUuid>& goalId);
    void toggleCompletion(const QUuid& id);
    // Applies change to a copy of the task and saves it; true when the copy was saved.
    bool modifyTask(const QUuid& id, const std::function<void(AppTask&)>& change);
    // Completes a task from within a focus session.
    void completeTask(const AppTask& task, const QUuid& focusSessionId);
    // Saves the task as passed; the caller stamps updatedAt.
    void updateTask(const AppTask& task);
    void deleteTask(const QUuid& id);
    // ids: the tasks a filtered list shows, in their new order.
    void reorderTasks(const QList<QUuid>& ids);

    QList<AppTask> incompleteTasks() const;
    QList<AppTask> completedTasks() const;

signals:
    void tasksChanged();
    void isLoadingChanged();
    void lastErrorChanged();
    void completedTaskVersionChanged();

private:
    // Saves a copy of the task at index, then queues it and puts it in the list.
    bool replaceAt(qsizetype index, const AppTask& task);
    bool save(const AppTask& task) const;
    void enqueue(const QUuid& id) const;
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
