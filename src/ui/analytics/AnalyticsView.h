#pragma once

#include "ui/components/SidePanelFrame.h"
#include "ui/components/ViewContext.h"

#include <QList>

class QScrollArea;

namespace lirn {

class AnalyticsTimeRange;
class RangeSegmentedControl;

// The analytics side panel: the header, the time-range control and the scrolling column of the
// ten cards. It owns no figures: it asks the analytics store to recompute them for the current
// habits each time it is shown, when a range is picked (also the one already chosen) and, while
// it is shown, after every habit completion change or completed task. The cards follow the store.
class AnalyticsView : public SidePanelFrame
{
    Q_OBJECT

public:
    explicit AnalyticsView(const ViewContext& context, QWidget* parent = nullptr);

    RangeSegmentedControl* rangeControl() const { return m_rangeControl; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // In the panel's order, top to bottom.
    const QList<QWidget*>& cards() const { return m_cards; }

    // Stores the range and loads, whether or not the range changed.
    void selectTimeRange(AnalyticsTimeRange range);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBody();
    QWidget* buildCardColumn();
    void reload();
    void reloadIfShown();
    void showChosenRange();

    ViewContext m_context;
    RangeSegmentedControl* m_rangeControl = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<QWidget*> m_cards;
};

} // namespace lirn
