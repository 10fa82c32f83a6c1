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

void GoalStore::createGoal(const QString& title, const std::optional<QString>& description,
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
    if (!save(goal)) {
        return;
    }
    QList<Goal> goals = m_goals;
    goals.prepend(goal);
    setGoals(std::move(goals));
    StoreValue::callIfSet(m_onWrite);
}

void GoalStore::updateGoal(const Goal& goal)
{
    Goal copy = goal;
    copy.updatedAt = Clock::now();
    if (!save(copy)) {
        return;
    }
    QList<Goal> goals = m_goals;
    if (RecordList::replaceFirst(goals, copy)) {
        setGoals(std::move(goals));
    }
    StoreValue::callIfSet(m_onWrite);
}

void GoalStore::deleteGoal(const Goal& goal)
{
    // The repository queues the deleted row itself.
    if (!m_repo->softDelete(goal.id)) {
        return;
    }
    setGoals(RecordList::without(m_goals, goal.id));
    StoreValue::callIfSet(m_onWrite);
}

void GoalStore::reorderGoals(const QList<QUuid>& ids)
{
    setGoals(SubsetReorder::reorder(m_goals, ids, *m_repo));
    StoreValue::callIfSet(m_onWrite);
}

bool GoalStore::save(const Goal& goal) const
{
    const bool saved = m_repo->fetchById(goal.id) ? m_repo->update(goal) : m_repo->insert(goal);
    if (saved) {
        m_repo->db().enqueueForSync(QStringLiteral("goals"), UuidText::format(goal.id));
    }
    return saved;
}

} // namespace lirn
