#include "stores/GoalStore.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "stores/RecordList.h"
#include "stores/StoreValue.h"
#include "stores/SubsetReorder.h"

namespace lirn {

GoalStore::GoalStore(std::shared_ptr<GoalRepository> repo, QObject* parent)
    : QObject(parent)
    , m_repo(std::move(repo))
{
    setGoals(m_repo->fetchAll());
}

void GoalStore::setGoals(QList<Goal> goals)
{
    if (StoreValue::assign(m_goals, std::move(goals))) {
        emit goalsChanged();
    }
}

bool GoalStore::createGoal(const QString& title, const std::optional<QString>& description,
                           const QString& color, const std::optional<QDateTime>& dueDate)
{
    Goal goal;
    goal.id = UuidText::create();
    goal.title = title;
    goal.description = description;
    goal.color = color;
    goal.dueDate = dueDate;
    goal.createdAt = Clock::now();
    goal.updatedAt = goal.createdAt;
    if (!m_repo->save(goal)) {
        return false;
    }
    QList<Goal> goals = m_goals;
    goals.prepend(goal);
    setGoals(std::move(goals));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool GoalStore::updateGoal(const Goal& goal)
{
    Goal copy = goal;
    copy.updatedAt = Clock::now();
    if (!m_repo->save(copy)) {
        return false;
    }
    QList<Goal> goals = m_goals;
    if (RecordList::replaceFirst(goals, copy)) {
        setGoals(std::move(goals));
    }
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool GoalStore::modifyGoal(const QUuid& id, const std::function<void(Goal&)>& change)
{
    const qsizetype index = RecordList::indexOf(m_goals, id);
    if (index < 0) {
        return false;
    }
    Goal copy = m_goals[index];
    change(copy);
    return updateGoal(copy);
}

bool GoalStore::deleteGoal(const Goal& goal)
{
    if (!m_repo->softDelete(goal.id)) {
        return false;
    }
    setGoals(RecordList::without(m_goals, goal.id));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

void GoalStore::reorderGoals(const QList<QUuid>& ids)
{
    setGoals(SubsetReorder::reorder(m_goals, ids, *m_repo));
    StoreValue::callIfSet(m_onWrite);
}

} // namespace lirn
