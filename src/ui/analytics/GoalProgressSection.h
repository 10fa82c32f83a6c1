#pragma once

#include "model/Goal.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <QList>

namespace lirn {

// The Goals card: every open goal in the store's order, or an empty state. It follows the goal
// store and works the due status out again after each analytics load, so the day change shows.
class GoalProgressSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    static QList<Goal> activeGoals(const QList<Goal>& goals);

    explicit GoalProgressSection(const ViewContext& context, QWidget* parent = nullptr);

private:
    void refresh();

    QPointer<GoalStore> m_goals;
};

} // namespace lirn
