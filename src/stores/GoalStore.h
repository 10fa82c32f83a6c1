#pragma once

#include "database/GoalRepository.h"
#include "model/Goal.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace lirn {

// The observable list of one user's goals and the operations that create, edit, delete and
// re-order them. Each write is saved and queued for sync in one transaction before the list
// changes, and answers whether it was stored. Main thread only.
class GoalStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<lirn::Goal> goals READ goals WRITE setGoals NOTIFY goalsChanged)

public:
    // Loads the goals at once.
    explicit GoalStore(std::shared_ptr<GoalRepository> repo, QObject* parent = nullptr);

    const QList<Goal>& goals() const { return m_goals; }
    void setGoals(QList<Goal> goals);
    const std::function<void()>& onWrite() const { return m_onWrite; }
    void setOnWrite(std::function<void()> onWrite) { m_onWrite = std::move(onWrite); }

    // No defaults: the add-goal sheet passes the trimmed title and what the user chose.
    bool createGoal(const QString& title, const std::optional<QString>& description, const QString& color,
                    const std::optional<QDateTime>& dueDate);
    // Stamps updatedAt; completing or reopening is the caller's change of isCompleted and completedAt.
    bool updateGoal(const Goal& goal);
    // Applies change to a copy of the listed goal and saves it as updateGoal does; false also when
    // the list does not hold the goal.
    bool modifyGoal(const QUuid& id, const std::function<void(Goal&)>& change);
    bool deleteGoal(const Goal& goal);
    // ids: the goals a list shows, in their new order.
    void reorderGoals(const QList<QUuid>& ids);

signals:
    void goalsChanged();

private:
    std::shared_ptr<GoalRepository> m_repo;
    QList<Goal> m_goals;
    std::function<void()> m_onWrite;
};

} // namespace lirn
