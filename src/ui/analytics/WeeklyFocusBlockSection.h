#pragma once

#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

namespace lirn {

class WeeklyFocusBlockView;

// The "Weekly Schedule" card: the finished sessions of one week on a week grid. It follows the
// focus store's list; today and the current week are taken again at every analytics load and at
// the day change.
class WeeklyFocusBlockSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    explicit WeeklyFocusBlockSection(const ViewContext& context, QWidget* parent = nullptr);

    WeeklyFocusBlockView* schedule() const { return m_schedule; }

private:
    void showSessions();

    ViewContext m_context;
    WeeklyFocusBlockView* m_schedule;
};

} // namespace lirn
