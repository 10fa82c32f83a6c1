#include "ui/analytics/AnalyticsView.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"
#include "support/FakeShellWindows.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/AxisChartView.h"
#include "ui/analytics/ConsistencySection.h"
#include "ui/analytics/FocusQualitySection.h"
#include "ui/analytics/RangeSegmentedControl.h"
#include "ui/analytics/TimeAllocationSection.h"
#include "ui/analytics/TrendsSection.h"
#include "ui/analytics/WeeklyFocusBlockView.h"
#include "ui/components/IconButton.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PanelHeader.h"
#include "ui/components/StyledLabel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace lirn::test {
namespace {

class AnalyticsViewTest : public ChartCardFixture
{
protected:
    // The panel as the side panel shows it: built, then shown.
    AnalyticsView& open()
    {
        view = std::make_unique<AnalyticsView>(context());
        view->resize(500, 800);
        view->show();
        QCoreApplication::processEvents();
        return *view;
    }

    // Cards that changed what they show lay out again, each layout level in a later round of events.
    static void settle()
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::processEvents();
        }
    }

    void clickSegment(const QString& label)
    {
        for (QAbstractButton* segment : view->rangeControl()->group()->buttons()) {
            if (segment->text() == label) {
                QTest::mouseClick(segment, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no segment " << label.toStdString();
    }

    std::unique_ptr<AnalyticsView> view;
};

TEST_F(AnalyticsViewTest, LoadsOnceEachTimeItIsShownWithTheCurrentHabits)
{
    addHabit(QStringLiteral("Read"));
    open();
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(analytics().totalHabits(), 1) << "loaded with the habit store's list";

    view->hide();
    EXPECT_EQ(loads.count(), 1);
    view->show();
    EXPECT_EQ(loads.count(), 2) << "every opening loads, the range unchanged";
}

TEST_F(AnalyticsViewTest, EverySegmentClickStoresTheRangeAndLoadsAlsoTheChosenOne)
{
    open();
    QSignalSpy rangeChanges(&analytics(), &AnalyticsStore::timeRangeChanged);
    clickSegment(QStringLiteral("30D"));
    EXPECT_EQ(analytics().timeRange(), AnalyticsTimeRange::month);
    EXPECT_EQ(analytics().dailyFocusPoints().size(), 30);
    EXPECT_EQ(loads.count(), 2);

    clickSegment(QStringLiteral("30D"));
    EXPECT_EQ(loads.count(), 3) << "the chosen segment loads again";
    EXPECT_EQ(rangeChanges.count(), 1) << "without announcing a change";
    EXPECT_EQ(view->rangeControl()->checkedIndex(), 1);
}

TEST_F(AnalyticsViewTest, AReopenedPanelShowsTheEarlierRange)
{
    analytics().setTimeRange(AnalyticsTimeRange::year);
    open();
    EXPECT_EQ(view->rangeControl()->checkedIndex(), 3);
    EXPECT_EQ(analytics().dailyFocusPoints().size(), AnalyticsTimeRange(AnalyticsTimeRange::year).dayCount());
}

TEST_F(AnalyticsViewTest, AChangeOfRangeMadeElsewhereLoadsNothing)
{
    open();
    analytics().setTimeRange(AnalyticsTimeRange::quarter);
    EXPECT_EQ(loads.count(), 1);
}

TEST_F(AnalyticsViewTest, CompletionsAndCompletedTasksReloadOnlyWhileShown)
{
    const Habit habit = addHabit(QStringLiteral("Read"));
    TaskStore& tasks = session->taskStore();
    ASSERT_TRUE(
        tasks.addTask(QStringLiteral("Write"), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    const QUuid task = tasks.tasks().first().id;
    open();
    ASSERT_EQ(loads.count(), 1);

    session->habitStore().completeToday(habit);
    EXPECT_EQ(loads.count(), 2);
    EXPECT_EQ(analytics().habitsCompletedToday(), 1);
    ASSERT_TRUE(tasks.toggleCompletion(task));
    EXPECT_EQ(loads.count(), 3) << "a completed task";
    ASSERT_TRUE(tasks.toggleCompletion(task));
    EXPECT_EQ(loads.count(), 3) << "a reopened task raises no version";

    view->hide();
    session->habitStore().uncompleteToday(habit);
    ASSERT_TRUE(tasks.toggleCompletion(task));
    EXPECT_EQ(loads.count(), 3) << "nothing while the panel is closed";
}

// The teardown closes the side panels first, then clears the stores and sets the version to 0.
TEST_F(AnalyticsViewTest, NoLoadReachesAClosingSession)
{
    struct ClosingWindows : FakeShellWindows
    {
        QWidget* panel = nullptr;
        void closeSidePanelImmediately(const QString& id) override
        {
            FakeShellWindows::closeSidePanelImmediately(id);
            panel->hide();
        }
    } windows;
    open();
    windows.panel = view.get();
    windows.openPanels = QStringList{QStringLiteral("analytics")};
    session->habitStore().setCompletionVersion(5);
    ASSERT_EQ(loads.count(), 2);

    session->teardown();
    EXPECT_EQ(loads.count(), 2);

    session.reset();
    view->show();
    view->rangeControl()->group()->buttons().first()->click();
    SUCCEED() << "the panel outlives its stores without touching them";
}

TEST_F(AnalyticsViewTest, TheHeaderClosesThePanelAndTheCardsStandInTheirOrder)
{
    open();
    EXPECT_EQ(view->header()->titleLabel()->fullText(), QStringLiteral("Analytics"));
    QTest::mouseClick(view->header()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(dismissCount, 1);
    EXPECT_EQ(loads.count(), 1) << "closing does nothing else";

    QStringList titles;
    for (QWidget* card : view->cards()) {
        auto* frame = qobject_cast<AnalyticsSectionCard*>(card);
        ASSERT_NE(frame, nullptr);
        titles << frame->title();
    }
    EXPECT_EQ(titles,
              (QStringList{"Today", "This Week", "Focus Quality", "Goals", "Weekly Schedule",
                           "Focus Patterns", "Consistency", "Time Allocation", "Trends", "All Time"}));
    QStringList segments;
    for (QAbstractButton* segment : view->rangeControl()->group()->buttons()) {
        segments << segment->text();
    }
    EXPECT_EQ(segments, (QStringList{"7D", "30D", "3M", "1Y"}));
}

TEST_F(AnalyticsViewTest, TheColumnScrollsWithTheKitsBarAndEndsSixteenPixelsBelowTheLastCard)
{
    open();
    QScrollArea* scroll = view->scrollArea();
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "no stock bar";
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Shorter than the column, which then takes its own height.
    view->resize(500, 300);
    QCoreApplication::processEvents();
    ASSERT_NE(OverlayScrollBar::of(scroll), nullptr);
    EXPECT_TRUE(OverlayScrollBar::of(scroll)->isVisibleTo(view.get())) << "it shows there is more";
    QWidget* content = scroll->widget();
    const QWidget* last = view->cards().last();
    EXPECT_EQ(content->height() - (last->y() + last->height()), 16);
    EXPECT_EQ(view->cards().first()->x(), 14);
    EXPECT_EQ(view->cards().first()->y(), 14);
}

// A year of history under every chart: a session most days at varied lengths, habits completed
// on most days.
class AnalyticsViewChartsTest : public AnalyticsViewTest
{
protected:
    void SetUp() override
    {
        const Habit read = addHabit(QStringLiteral("Read"));
        const Habit run = addHabit(QStringLiteral("Run"));
        QList<FocusSession> sessions;
        for (int day = 0; day < 380; ++day) {
            const QDateTime start = localTime(2026, 2, 10, 7).addDays(-day);
            if (day % 5 != 4) {
                FocusSession focus = endedSession(start, 1200 + (day * 37 % 11) * 900, day % 3 ? 0 : 300);
                focus.habitId = day % 2 ? std::optional<QUuid>(read.id) : std::nullopt;
                sessions << focus;
            }
            if (day % 3 != 1) {
                complete(day % 2 ? read : run, start);
            }
        }
        addSessions(sessions);
    }

    // The chart cards: Focus Quality, Consistency, Time Allocation, Trends.
    QList<AnalyticsSectionCard*> chartCards() const
    {
        QList<AnalyticsSectionCard*> cards;
        for (QWidget* card : view->cards()) {
            if (qobject_cast<FocusQualitySection*>(card) || qobject_cast<ConsistencySection*>(card) ||
                qobject_cast<TimeAllocationSection*>(card) || qobject_cast<TrendsSection*>(card)) {
                cards << static_cast<AnalyticsSectionCard*>(card);
            }
        }
        return cards;
    }
};

// Every label of every chart at every range: whole inside its chart (so drawn whole) and its card,
// and clear of every other label.
TEST_F(AnalyticsViewChartsTest, EveryChartLabelIsWholeAndApartInEveryRange)
{
    open();
    struct Case
    {
        const char* segment;
        // The date labels the two date axes show at least.
        qsizetype fewestDates;
    };
    const Case cases[] = {{"7D", 7}, {"30D", 4}, {"3M", 4}, {"1Y", 4}};
    for (const Case& c : cases) {
        clickSegment(QString::fromLatin1(c.segment));
        settle();
        const QList<AxisChartView*> charts = view->findChildren<AxisChartView*>();
        ASSERT_EQ(charts.size(), 4) << "daily focus, weekdays, weeks, completion rate";
        for (const AxisChartView* chart : charts) {
            ASSERT_TRUE(chart->isVisible()) << "a year of history fills every chart";
            const QWidget* card = chart->parentWidget();
            while (!qobject_cast<const AnalyticsSectionCard*>(card)) {
                card = card->parentWidget();
            }
            const QString where = QStringLiteral("%1 in %2")
                                      .arg(QString::fromLatin1(c.segment),
                                           static_cast<const AnalyticsSectionCard*>(card)->title());
            expectLabelsWholeAndApart(*chart, where.toStdString());
            const QPoint inCard = chart->mapTo(card, QPoint(0, 0));
            for (const AxisLabel& label : chart->horizontalLabels() + chart->verticalLabels()) {
                EXPECT_TRUE(QRectF(card->rect()).contains(label.rect.translated(inCard)))
                    << where.toStdString() << " " << label.text.toStdString();
            }
            const bool dated =
                qobject_cast<const FocusQualitySection*>(card) || qobject_cast<const TrendsSection*>(card);
            if (dated) {
                EXPECT_GE(chart->horizontalLabels().size(), c.fewestDates) << where.toStdString();
                EXPECT_EQ(chart->horizontalLabels().first().text, chart->horizontalMarks().labels.first())
                    << where.toStdString() << ": the range's first day is labelled";
            }
        }
    }
}

TEST_F(AnalyticsViewChartsTest, ARangeSwitchLoadsOnceAndCreatesNoChartObject)
{
    open();
    const QList<AnalyticsSectionCard*> cards = chartCards();
    ASSERT_EQ(cards.size(), 4);
    QList<QPointer<QObject>> before;
    for (AnalyticsSectionCard* card : cards) {
        for (QObject* object : card->findChildren<QObject*>()) {
            before << object;
        }
    }
    for (const char* segment : {"30D", "3M", "1Y", "7D"}) {
        const qsizetype loadsBefore = loads.count();
        clickSegment(QString::fromLatin1(segment));
        QCoreApplication::processEvents();
        EXPECT_EQ(loads.count(), loadsBefore + 1) << segment;
        qsizetype after = 0;
        for (AnalyticsSectionCard* card : cards) {
            after += card->findChildren<QObject*>().size();
        }
        EXPECT_EQ(after, before.size()) << segment << ": nothing created";
        EXPECT_TRUE(std::all_of(before.begin(), before.end(),
                                [](const QPointer<QObject>& object) { return !object.isNull(); }))
            << segment << ": nothing deleted";
    }
}

// The week grid's scroll area scrolls while the pointer is over it and it can move; every other
// turn of the wheel scrolls the panel.
TEST_F(AnalyticsViewTest, TheWeekGridPassesTheWheelOnAtItsEnds)
{
    open();
    view->resize(500, 500);
    QCoreApplication::processEvents();
    auto* schedule = view->findChild<WeeklyFocusBlockView*>();
    ASSERT_NE(schedule, nullptr);
    QScrollBar* panel = view->scrollArea()->verticalScrollBar();
    QScrollBar* grid = schedule->scrollArea()->verticalScrollBar();
    ASSERT_GT(panel->maximum(), 0);
    ASSERT_GT(grid->maximum(), 0);
    // The schedule in the middle of the panel, the pointer over its grid.
    view->scrollArea()->ensureWidgetVisible(schedule->scrollArea(), 0, 50);
    QCoreApplication::processEvents();
    QScrollArea* gridArea = schedule->scrollArea();
    QWidget* gridViewport = gridArea->viewport();
    // Over the viewport, or over the strip kept beside it for the bar, where the area itself has the
    // wheel while the bar rests hidden.
    const auto turn = [&](int delta, const QPoint& at, bool overStrip) {
        QWidget* target = overStrip ? static_cast<QWidget*>(gridArea) : gridViewport;
        const QPoint local = target->mapFromGlobal(gridViewport->mapToGlobal(at));
        QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    const QPoint inside = gridViewport->rect().center();
    const QPoint strip(gridViewport->width() + OverlayScrollBar::kWidth / 2, inside.y());

    struct Case
    {
        const char* what;
        int gridStart;
        int delta;
        QPoint at;
        bool gridMoves;
        bool overStrip = false;
    };
    const Case cases[] = {
        {"down from the top: the grid", 0, -120, inside, true},
        {"up at the top: the panel", 0, 120, inside, false},
        {"down at the bottom: the panel", grid->maximum(), -120, inside, false},
        {"up from the bottom: the grid", grid->maximum(), 120, inside, true},
        {"pointer off the grid: the panel", grid->maximum() / 2, -120, QPoint(inside.x(), -30), false},
        {"over the bar's strip: the grid", 0, -120, strip, true, true},
        {"over the bar's strip at the bottom: the panel", grid->maximum(), -120, strip, false, true},
    };
    for (const Case& c : cases) {
        grid->setValue(c.gridStart);
        panel->setValue(panel->maximum() / 2);
        const int panelStart = panel->value();
        EXPECT_TRUE(turn(c.delta, c.at, c.overStrip)) << c.what;
        EXPECT_EQ(grid->value() != c.gridStart, c.gridMoves) << c.what;
        EXPECT_EQ(panel->value() != panelStart, !c.gridMoves) << c.what;
        if (!c.gridMoves) {
            EXPECT_EQ(panel->value() > panelStart, c.delta < 0) << c.what << ": the wheel's way";
        }
    }
}

} // namespace
} // namespace lirn::test
