#include "ui/analytics/WeeklyFocusBlockSection.h"

#include "analytics/AnalyticsStore.h"
#include "core/DayChangeMonitor.h"
#include "stores/FocusSessionStore.h"
#include "ui/analytics/FocusHeatmapSection.h"
#include "ui/analytics/WeeklyFocusBlockView.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/Theme.h"

namespace lirn {

WeeklyFocusBlockSection::WeeklyFocusBlockSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Weekly Schedule"), QStringLiteral("calendar"), Theme::kGreen, parent)
    , m_context(context)
    , m_schedule(new WeeklyFocusBlockView)
{
    // The schedule keeps its grid's scroll bar strip free at its right: it takes that from the
    // card's padding, so its arrows, grid and details end where the other cards' content does.
    lendRightPadding(OverlayScrollBar::kWidth);
    setContent(m_schedule);
    if (m_context.focusSessionStore) {
        connect(m_context.focusSessionStore, &FocusSessionStore::sessionsChanged, this,
                &WeeklyFocusBlockSection::showSessions);
    }
    if (m_context.analyticsStore) {
        connect(m_context.analyticsStore, &AnalyticsStore::loadCompleted, m_schedule,
                &WeeklyFocusBlockView::refresh);
    }
    if (m_context.dayChange) {
        connect(m_context.dayChange, &DayChangeMonitor::dayChanged, m_schedule,
                &WeeklyFocusBlockView::refresh);
    }
    showSessions();
}

void WeeklyFocusBlockSection::showSessions()
{
    m_schedule->setSessions(m_context.focusSessionStore
                                ? finishedSessions(m_context.focusSessionStore->sessions())
                                : QList<FocusSession>());
}

} // namespace lirn
