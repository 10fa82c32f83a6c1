#pragma once

#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/FocusHeatmapView.h"
#include "ui/components/ViewContext.h"

#include <QPointer>

namespace lirn {

// The "Focus Patterns" card: the weekday-by-hour grid of every finished session the focus store
// holds, whatever the range; its empty state while there is none.
class FocusHeatmapSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    explicit FocusHeatmapSection(const ViewContext& context, QWidget* parent = nullptr);

    // The grid; null while the card shows its empty state.
    FocusHeatmapView* heatmap() const { return m_heatmap.data(); }

    void refresh();

private:
    ViewContext m_context;
    QPointer<FocusHeatmapView> m_heatmap;
};

// The sessions of the store that have ended, in the store's order.
QList<FocusSession> finishedSessions(const QList<FocusSession>& sessions);

} // namespace lirn
