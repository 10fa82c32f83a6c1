/*
 * Lists the goal store's open goals as rows, one per goal. The whole content is rebuilt on each
 * goal change and each analytics load, so the due status is judged against a new time each time.
 * With no store, or no open goals, it shows an empty state instead.
 */
#include "ui/analytics/GoalProgressSection.h"

#include "analytics/AnalyticsStore.h"
#include "core/Clock.h"
#include "stores/GoalStore.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/GoalProgressRow.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Theme.h"

#include <QVBoxLayout>

namespace lirn {

QList<Goal> GoalProgressSection::activeGoals(const QList<Goal>& goals)
{
    // Keeps the store's order and drops completed goals only.
    QList<Goal> open;
    for (const Goal& goal : goals) {
        if (!goal.isCompleted) {
            open << goal;
        }
    }
    return open;
}

GoalProgressSection::GoalProgressSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Goals"), QStringLiteral("target"), Theme::kDangerRed, parent)
    , m_goals(context.goalStore)
{
    // Without a goal store there is nothing to follow; refresh then sees an empty list and shows
    // the empty state.
    if (m_goals) {
        connect(m_goals, &GoalStore::goalsChanged, this, &GoalProgressSection::refresh);
    }
    refreshNowAndOnLoad(context.analyticsStore, [this] { refresh(); });
}

void GoalProgressSection::refresh()
{
    const QList<Goal> open = activeGoals(m_goals ? m_goals->goals() : QList<Goal>{});
    if (open.isEmpty()) {
        setContent(new AnalyticsEmptyState(QStringLiteral("flag"),
                                           tr("No active goals - add one to track your progress")));
        return;
    }
    // One time is shared by all rows, so they judge their due status against the same moment.
    const QDateTime now = Clock::now();
    auto* list = new QWidget;
    auto* column = BoxLayouts::column(list, {}, 8);
    for (const Goal& goal : open) {
        column->addWidget(new GoalProgressRow(goal, now));
    }
    // setContent replaces whatever the previous refresh put in the card.
    setContent(list);
}

} // namespace lirn
