/*
 * Keeps the Focus Patterns card in step with the focus store: refresh runs once on construction
 * and on each sessionsChanged, filters the store's sessions to ended ones, and swaps between the
 * empty state and one heatmap view that later refreshes reuse.
 */
#include "ui/analytics/FocusHeatmapSection.h"

#include "stores/FocusSessionStore.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/FocusHeatmapView.h"
#include "ui/components/Theme.h"

namespace lirn {

QList<FocusSession> finishedSessions(const QList<FocusSession>& sessions)
{
    QList<FocusSession> finished;
    for (const FocusSession& session : sessions) {
        // Sessions without an end time are still running and are left out.
        if (session.endTime) {
            finished << session;
        }
    }
    return finished;
}

FocusHeatmapSection::FocusHeatmapSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Focus Patterns"), QStringLiteral("square.grid.3x3.fill"), Theme::kGreen,
                           parent)
    , m_context(context)
{
    // Without a store there is no connection, and the card shows its empty state.
    if (m_context.focusSessionStore) {
        connect(m_context.focusSessionStore, &FocusSessionStore::sessionsChanged, this,
                &FocusHeatmapSection::refresh);
    }
    refresh();
}

void FocusHeatmapSection::refresh()
{
    const QList<FocusSession> sessions = m_context.focusSessionStore
                                             ? finishedSessions(m_context.focusSessionStore->sessions())
                                             : QList<FocusSession>();
    if (sessions.isEmpty()) {
        // Cleared so the next non-empty refresh builds a new grid instead of reusing one the empty
        // state replaced.
        m_heatmap = nullptr;
        setContent(
            new AnalyticsEmptyState(QStringLiteral("square.grid.3x3"),
                                    tr("Complete focus sessions to reveal your natural focus patterns")));
        return;
    }
    // An existing grid is kept and only given the new sessions.
    if (!m_heatmap) {
        m_heatmap = new FocusHeatmapView;
        setContent(m_heatmap.data());
    }
    m_heatmap->setSessions(sessions);
}

} // namespace lirn
