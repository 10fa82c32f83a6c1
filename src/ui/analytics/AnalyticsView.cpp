/*
 * Builds the analytics panel: a range control and a faint separator above a scroll area holding
 * the column of ten cards. The panel works the buttons' indices and the ranges out from the order
 * of AnalyticsTimeRange::allCases(). Picking a range stores it and reloads the store. Showing the
 * panel syncs the control to the store's range and reloads. Habit-completion and completed-task
 * changes reload only while the panel is visible. Loading needs both the analytics store and the
 * habit store, and each card follows the store on its own.
 */
#include "ui/analytics/AnalyticsView.h"

#include "analytics/AnalyticsStore.h"
#include "model/HabitColor.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/ConsistencySection.h"
#include "ui/analytics/DailyMomentumSection.h"
#include "ui/analytics/FocusHeatmapSection.h"
#include "ui/analytics/FocusQualitySection.h"
#include "ui/analytics/GoalProgressSection.h"
#include "ui/analytics/LifetimeStatsSection.h"
#include "ui/analytics/RangeSegmentedControl.h"
#include "ui/analytics/TimeAllocationSection.h"
#include "ui/analytics/TrendsSection.h"
#include "ui/analytics/WeeklyFocusBlockSection.h"
#include "ui/analytics/WeeklySummarySection.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Separator.h"
#include "ui/components/Theme.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kColumnSpacing = 10;
constexpr int kColumnInset = 14;
constexpr int kTail = 16;

// The scrolling column: at least as tall as its cards at the scroll area's width. The layout's own
// minimum, worked out for wrapped texts at no particular width, would leave space under the last
// card.
class CardColumn : public QWidget
{
public:
    QSize minimumSizeHint() const override
    {
        // Measures the cards at the parent's width, which inside the scroll area is the visible
        // width, so text that wraps at that width is counted at its real height.
        const int width = parentWidget() ? parentWidget()->width() : this->width();
        const QLayout* column = layout();
        return QSize(0, column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                    : column->totalSizeHint().height());
    }
};

// Labels follow the order of allCases(), so button index i stands for allCases().at(i) both when a
// click is read and when showChosenRange checks a button.
QStringList rangeLabels()
{
    QStringList labels;
    for (const AnalyticsTimeRange range : AnalyticsTimeRange::allCases()) {
        labels << range.rawValue();
    }
    return labels;
}

// Gives each card type a plain function with one common signature, so the card types can sit in a
// single array.
template<typename Card> QWidget* buildCard(const ViewContext& context)
{
    return new Card(context);
}

} // namespace

AnalyticsView::AnalyticsView(const ViewContext& context, QWidget* parent)
    : SidePanelFrame(tr("Analytics"), std::nullopt, context.actions.dismissPanel, parent)
    , m_context(context)
{
    // m_rangeControl is created inside buildBody, so the body must be built before showChosenRange
    // and the connection below can use it.
    setContent(buildBody());
    showChosenRange();
    connect(m_rangeControl->group(), &QButtonGroup::idClicked, this,
            [this](int index) { selectTimeRange(AnalyticsTimeRange::allCases().at(index)); });
    // Without a habit store or a task store, the matching change signal is not connected, so those
    // changes cause no reload.
    if (m_context.habitStore) {
        connect(m_context.habitStore, &HabitStore::completionVersionChanged, this,
                &AnalyticsView::reloadIfShown);
    }
    if (m_context.taskStore) {
        connect(m_context.taskStore, &TaskStore::completedTaskVersionChanged, this,
                &AnalyticsView::reloadIfShown);
    }
}

QWidget* AnalyticsView::buildBody()
{
    auto* body = new QWidget;
    auto* column = BoxLayouts::column(body, {}, 0);
    m_rangeControl = new RangeSegmentedControl(rangeLabels());
    auto* controlRow = new QVBoxLayout;
    controlRow->setContentsMargins(14, 10, 14, 10);
    controlRow->addWidget(m_rangeControl);
    column->addLayout(controlRow);
    column->addWidget(new Separator(Separator::Look::faint()));

    // The panel's background shows through.
    m_scroll = new PlainScrollArea(buildCardColumn());
    column->addWidget(m_scroll, 1);
    return body;
}

QWidget* AnalyticsView::buildCardColumn()
{
    auto* content = new CardColumn;
    auto* column = new QVBoxLayout(content);
    // With no size constraint, the layout leaves the content's size to CardColumn's own
    // minimumSizeHint.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(kColumnInset, kColumnInset, kColumnInset, 0);
    column->setSpacing(kColumnSpacing);
    using Builder = QWidget* (*)(const ViewContext&);
    // In the panel's order.
    const Builder builders[] = {buildCard<DailyMomentumSection>,    buildCard<WeeklySummarySection>,
                                buildCard<FocusQualitySection>,     buildCard<GoalProgressSection>,
                                buildCard<WeeklyFocusBlockSection>, buildCard<FocusHeatmapSection>,
                                buildCard<ConsistencySection>,      buildCard<TimeAllocationSection>,
                                buildCard<TrendsSection>,           buildCard<LifetimeStatsSection>};
    for (const Builder build : builders) {
        QWidget* card = build(m_context);
        m_cards << card;
        column->addWidget(card);
    }
    // A spacer takes no layout spacing before it.
    column->addSpacing(kTail);
    column->addStretch();
    return content;
}

void AnalyticsView::selectTimeRange(AnalyticsTimeRange range)
{
    // With no analytics store the range is not stored, and the reload then does nothing.
    if (m_context.analyticsStore) {
        m_context.analyticsStore->setTimeRange(range);
    }
    reload();
}

void AnalyticsView::showEvent(QShowEvent* event)
{
    SidePanelFrame::showEvent(event);
    // Each opening of the panel, not the window system showing it again.
    if (!event->spontaneous()) {
        // The control is synced to the store before reloading, so it shows the range that the
        // figures are computed for.
        showChosenRange();
        reload();
    }
}

void AnalyticsView::reload()
{
    // Both stores are needed, because the figures are computed from the current habits.
    if (m_context.analyticsStore && m_context.habitStore) {
        m_context.analyticsStore->load(m_context.habitStore->habits());
    }
}

void AnalyticsView::reloadIfShown()
{
    // While the panel is hidden the change is skipped; the next showEvent reloads anyway.
    if (isVisible()) {
        reload();
    }
}

void AnalyticsView::showChosenRange()
{
    if (m_context.analyticsStore) {
        const auto& ranges = AnalyticsTimeRange::allCases();
        const auto chosen = std::find(ranges.begin(), ranges.end(), m_context.analyticsStore->timeRange());
        // The button index is the position of the store's range in allCases(), in the same order
        // as rangeLabels.
        m_rangeControl->setCheckedIndex(int(chosen - ranges.begin()));
    }
}

} // namespace lirn
