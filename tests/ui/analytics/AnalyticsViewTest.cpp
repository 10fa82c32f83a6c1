#include "ui/analytics/AnalyticsView.h"
#include "AnalyticsFixture.h"
#include "support/FakeShellWindows.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/RangeSegmentedControl.h"
#include "ui/components/IconButton.h"
#include "ui/components/PanelHeader.h"
#include "ui/components/StyledLabel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace lirn::test {
namespace {

class AnalyticsViewTest : public AnalyticsFixture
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

TEST_F(AnalyticsViewTest, TheColumnScrollsWithoutBarsAndEndsSixteenPixelsBelowTheLastCard)
{
    open();
    QScrollArea* scroll = view->scrollArea();
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Shorter than the column, which then takes its own height.
    view->resize(500, 300);
    QCoreApplication::processEvents();
    QWidget* content = scroll->widget();
    const QWidget* last = view->cards().last();
    EXPECT_EQ(content->height() - (last->y() + last->height()), 16);
    EXPECT_EQ(view->cards().first()->x(), 14);
    EXPECT_EQ(view->cards().first()->y(), 14);
}

} // namespace
} // namespace lirn::test
