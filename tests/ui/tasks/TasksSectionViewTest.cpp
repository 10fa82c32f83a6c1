/*
 * Tests TasksSectionView first through its static helpers: filteredTasks, filterLabel,
 * isAnyFilterActive and EmptyTasksView::contentFor, fed hand-built tasks and filters. The widget
 * tests then build a section from the fixture's context. They change the store or the section's
 * TaskFilterState and read back rows, caption, separators, empty view and store order, mostly with
 * no settle between the change and the check. Together they expect at most ten rows with the rest
 * counted in the caption. A reorder in a filtered list must leave hidden tasks where they were,
 * and clicks must reach the context's recorded actions.
 */
#include "ui/tasks/TasksSectionView.h"
#include "TasksFixture.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "ui/components/DraggableList.h"
#include "ui/components/Theme.h"
#include "ui/tasks/EmptyTasksView.h"
#include "ui/tasks/TaskRowView.h"

#include <QAbstractButton>
#include <QTest>

using namespace lirn;
using namespace lirn::test;

namespace {

QUuid id(int n)
{
    // The last twelve digits are n zero-padded, e.g. id(100) ends in 000000000100, so each n gives
    // a fixed, distinct id.
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

AppTask task(int n, bool completed, std::optional<QDateTime> due, QDateTime created,
             std::optional<QString> tag = std::nullopt, std::optional<QUuid> goalId = std::nullopt)
{
    AppTask task;
    task.id = id(n);
    task.title = QStringLiteral("T%1").arg(n);
    task.isCompleted = completed;
    task.dueDate = due;
    task.createdAt = created;
    task.projectTag = tag;
    task.goalId = goalId;
    return task;
}

QList<int> numbers(const QList<AppTask>& tasks)
{
    QList<int> result;
    for (const AppTask& task : tasks) {
        // "T12" gives 12: the title after its first character, as task() builds it.
        result << task.title.mid(1).toInt();
    }
    return result;
}

QStringList titles(const QList<TaskRowView*>& rows)
{
    QStringList result;
    for (const TaskRowView* row : rows) {
        result << row->task().title;
    }
    return result;
}

} // namespace

// Open tasks come in store order, so only task 4 is left out with no filter. The day filter keeps
// task 1, created that day with no due date, and task 3, due at 23:30 that day. It drops task 2,
// created that day but due on the 11th. Tag matching keeps case and spaces, so "work" and " Work"
// miss. It still treats the composed and decomposed "café" as one tag. With tag and day together
// nothing remains, since task 5 is neither created nor due that day.
TEST(TasksSectionFilter, KeepsTheStoreOrderAndNarrowsByStatusDayGoalAndTag)
{
    const QDate day(2026, 2, 10);
    const QDateTime created = localTime(2026, 2, 10, 9);
    const QDateTime earlier = localTime(2026, 2, 3, 9);
    const QUuid goal = id(100);
    // Late in the local day: the same UTC instant falls on the next day in UTC.
    const QList<AppTask> all{
        task(1, false, std::nullopt, created),                      // created that day, no due date
        task(2, false, localTime(2026, 2, 11, 8), created),         // due another day: the due date decides
        task(3, false, localTime(2026, 2, 10, 23, 30), earlier),    // due that day, local evening
        task(4, true, localTime(2026, 2, 10, 12), earlier, "Work"), // completed
        task(5, false, std::nullopt, earlier, "Work", goal),
        task(6, false, std::nullopt, earlier, "work"),
        task(7, false, std::nullopt, earlier, QStringLiteral("caf\u00e9")),
        task(8, false, std::nullopt, earlier, " Work"),
    };
    struct Case
    {
        const char* name;
        std::optional<QDate> day;
        bool completed;
        std::optional<QUuid> goalId;
        std::optional<QString> tag;
        QList<int> expected;
    } cases[] = {
        {"no filter: the open tasks in order", {}, false, {}, {}, {1, 2, 3, 5, 6, 7, 8}},
        {"completed", {}, true, {}, {}, {4}},
        {"day: created that day without due date, or due that day", day, false, {}, {}, {1, 3}},
        {"day and completed", day, true, {}, {}, {4}},
        {"goal", {}, false, goal, {}, {5}},
        {"a goal no task has", {}, false, id(101), {}, {}},
        {"tag: case and spaces count", {}, false, {}, QStringLiteral("Work"), {5}},
        {"tag in another normal form is the same tag", {}, false, {}, QStringLiteral("cafe\u0301"), {7}},
        {"tag and day together", day, false, {}, QStringLiteral("Work"), {}},
    };
    for (const Case& c : cases) {
        TaskFilterState filter;
        filter.setDay(c.day);
        filter.setShowCompleted(c.completed);
        filter.setGoalId(c.goalId);
        filter.setTag(c.tag);
        EXPECT_EQ(numbers(TasksSectionView::filteredTasks(all, filter)), c.expected) << c.name;
    }
}

// Expected precedence: a day shows "calendar" with the date in green even when goal and tag are
// set. A goal found in goals shows its colour and title. Otherwise a tag shows "tag" and its text.
// Otherwise the status text shows in muted colour. Any goal id counts as active even when no goal
// matches it, and so does showing completed alone.
TEST(TasksSectionFilter, HeaderLabelTakesTheFirstCaseThatApplies)
{
    Goal goal;
    goal.id = id(100);
    goal.title = QStringLiteral("Run a marathon");
    goal.color = QStringLiteral("#FF0000");
    const QList<Goal> goals{goal};
    using Label = TasksSectionView::FilterLabel;
    struct Case
    {
        const char* name;
        std::optional<QDate> day;
        bool completed;
        std::optional<QUuid> goalId;
        std::optional<QString> tag;
        Label expected;
        bool active;
    } cases[] = {
        {"nothing", {}, false, {}, {}, {QString(), {}, "Incomplete", Theme::kMutedText}, false},
        {"completed alone makes the button green",
         {},
         true,
         {},
         {},
         {QString(), {}, "Completed", Theme::kMutedText},
         true},
        {"day before all",
         QDate(2026, 2, 3),
         true,
         id(100),
         "Work",
         {"calendar", {}, "Feb 3, 2026", Theme::kGreenText},
         true},
        {"goal before tag",
         {},
         false,
         id(100),
         "Work",
         {QString(), "#FF0000", "Run a marathon", Theme::kSecondaryText},
         true},
        {"a vanished goal falls back to the tag",
         {},
         false,
         id(101),
         "Work",
         {"tag", {}, "Work", Theme::kGreenText},
         true},
        {"a vanished goal alone falls back to the status",
         {},
         false,
         id(101),
         {},
         {QString(), {}, "Incomplete", Theme::kMutedText},
         true},
    };
    for (const Case& c : cases) {
        TaskFilterState filter;
        filter.setDay(c.day);
        filter.setShowCompleted(c.completed);
        filter.setGoalId(c.goalId);
        filter.setTag(c.tag);
        EXPECT_EQ(TasksSectionView::filterLabel(filter, goals), c.expected) << c.name;
        EXPECT_EQ(TasksSectionView::isAnyFilterActive(filter), c.active) << c.name;
    }
}

TEST(TasksSectionFilter, EmptyStateSpeaksOfTheDayAndTheCompletedSwitchOnly)
{
    using Content = EmptyTasksView::Content;
    // The first argument chooses the date wording and the calendar symbol, the second the
    // completed wording.
    EXPECT_EQ(EmptyTasksView::contentFor(true, false), (Content{"calendar", "No tasks for this date"}));
    EXPECT_EQ(EmptyTasksView::contentFor(true, true),
              (Content{"calendar", "No completed tasks for this date"}));
    EXPECT_EQ(EmptyTasksView::contentFor(false, false), (Content{"tray", "No tasks - add one above"}));
    EXPECT_EQ(EmptyTasksView::contentFor(false, true), (Content{"checkmark.circle", "No completed tasks"}));
}

class TasksSectionViewTest : public TasksFixture
{
protected:
    void addTasks(int count, const QString& prefix = QStringLiteral("Task"))
    {
        // Counts down with two-digit numbers so that, newest first, the store lists "Task 01"
        // through "Task 10" in order.
        for (int n = count; n >= 1; --n) {
            addTask(QStringLiteral("%1 %2").arg(prefix).arg(n, 2, 10, QLatin1Char('0')));
        }
    }

    std::unique_ptr<TasksSectionView> section()
    {
        // Shown and settled before return so the initial rows exist when the test reads them.
        auto view = std::make_unique<TasksSectionView>(context());
        view->resize(360, 700);
        view->show();
        settle();
        return view;
    }
};

// Ten tasks give ten rows, no caption, and a separator under every row but the last. An eleventh
// keeps ten rows and adds "1 more". Completing three leaves eight open rows and an empty caption.
// Showing completed then lists those three, and the filter button is visible.
TEST_F(TasksSectionViewTest, ShowsTenRowsAndCountsTheFilteredRestInTheCaption)
{
    addTasks(10);
    auto view = section();
    EXPECT_EQ(view->rows().size(), 10);
    EXPECT_EQ(view->captionText(), QString());
    EXPECT_EQ(view->separators(), QList<bool>({true, true, true, true, true, true, true, true, true, false}));

    // Expected to update straight from the store change, with no settle.
    addTask(QStringLiteral("Eleventh"));
    EXPECT_EQ(view->rows().size(), 10);
    EXPECT_EQ(view->captionText(), QStringLiteral("1 more"));

    // The caption counts the filtered list: completed tasks do not count among the open ones.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(tasks.toggleCompletion(tasks.tasks()[n].id));
    }
    EXPECT_EQ(view->rows().size(), 8);
    EXPECT_EQ(view->captionText(), QString());
    view->filter()->setShowCompleted(true);
    EXPECT_EQ(view->rows().size(), 3);
    EXPECT_TRUE(view->filterButton()->isVisible());
}

// The card's hairline lies over the rows, so a goal's bar sits inside the card's border.
TEST_F(TasksSectionViewTest, TheListsOutlineIsDrawnOverAGoalsBar)
{
    const Goal goal = addGoal(QStringLiteral("Ship"), QStringLiteral("#FF0000"));
    addTask(QStringLiteral("Linked"), std::nullopt, std::nullopt, std::nullopt, goal.id);
    auto view = section();
    ASSERT_EQ(view->rows().size(), 1);
    const TaskRowView* row = view->rows().first();
    const QImage image = view->grab().toImage();
    // The row's left edge at mid-height, in view coordinates: 3 px in must be the pure red bar,
    // while the edge pixel must be darkened by the card's hairline.
    const QPoint middle = row->mapTo(view.get(), QPoint(0, row->height() / 2));
    const QColor edge = image.pixelColor(middle);
    const QColor inside = image.pixelColor(middle + QPoint(3, 0));
    EXPECT_EQ(inside, QColor(Qt::red)) << "the bar";
    EXPECT_LT(edge.red(), 230) << "the hairline over the bar at the card's edge";
}

TEST_F(TasksSectionViewTest, EmptyStateFollowsTheFilter)
{
    auto view = section();
    EXPECT_TRUE(view->emptyView()->isVisible());
    EXPECT_EQ(view->emptyView()->content().text, QStringLiteral("No tasks - add one above"));
    // Only a goal or tag filter: the empty state still reads as for no filter.
    view->filter()->setTag(QStringLiteral("Work"));
    EXPECT_EQ(view->emptyView()->content().text, QStringLiteral("No tasks - add one above"));
    view->filter()->setDay(QDate(2026, 2, 10));
    EXPECT_EQ(view->emptyView()->content().text, QStringLiteral("No tasks for this date"));
    view->filter()->setShowCompleted(true);
    EXPECT_EQ(view->emptyView()->content().text, QStringLiteral("No completed tasks for this date"));

    // Clearing every filter and adding a task must hide the empty view at once.
    view->filter()->setDay(std::nullopt);
    view->filter()->setTag(std::nullopt);
    view->filter()->setShowCompleted(false);
    addTask(QStringLiteral("One"));
    EXPECT_FALSE(view->emptyView()->isVisible());
    EXPECT_EQ(view->rows().size(), 1);
}

TEST_F(TasksSectionViewTest, ReorderOfAFilteredTruncatedListKeepsHiddenTasksInPlace)
{
    // Store order: W1 P1 W2 P2 ... W12 P12; the filter shows the first ten "Work" tasks.
    for (int n = 12; n >= 1; --n) {
        addTask(QStringLiteral("P%1").arg(n), std::nullopt, std::nullopt, QStringLiteral("Personal"));
        addTask(QStringLiteral("W%1").arg(n), std::nullopt, std::nullopt, QStringLiteral("Work"));
    }
    auto view = section();
    view->filter()->setTag(QStringLiteral("Work"));
    settle();
    ASSERT_EQ(view->rows().size(), 10);
    // Twelve "Work" tasks match; ten are shown and two are counted.
    EXPECT_EQ(view->captionText(), QStringLiteral("2 more"));

    // W1 dragged below the last shown row.
    DraggableList* list = view->list();
    // The first shown item is dragged past the list's height, so it lands after the last shown
    // row.
    list->handleDragChanged(list->items().first(), 0, list->height() + 40);
    list->handleDragEnded();
    settle();

    QStringList order;
    for (const AppTask& task : tasks.tasks()) {
        order << task.title;
    }
    // Shown tasks keep the slots they held, the even positions 0 to 18, filled in their new order.
    // W1 moves from slot 0 to slot 18, W2 to W10 each move up one Work slot, and every P task and
    // W11, W12 stay put.
    const QStringList expected{"W2", "P1", "W3", "P2", "W4",  "P3", "W5", "P4",  "W6",  "P5",  "W7",  "P6",
                               "W8", "P7", "W9", "P8", "W10", "P9", "W1", "P10", "W11", "P11", "W12", "P12"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(titles(view->rows()).first(), QStringLiteral("W2"));
    EXPECT_EQ(titles(view->rows()).last(), QStringLiteral("W1"));
}

TEST_F(TasksSectionViewTest, RowsOpenTheirTaskAndTheButtonHandsOverTheFilter)
{
    addTask(QStringLiteral("Open me"));
    auto view = section();
    TaskRowView* row = view->rows().first();
    // 20 px from the right edge, the chevron area in the row tests, must open the detail with that
    // task.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 20, row->height() / 2));
    ASSERT_EQ(detailsShown.size(), 1);
    EXPECT_EQ(detailsShown[0].title, QStringLiteral("Open me"));

    QTest::mouseClick(view->filterButton(), Qt::LeftButton);
    ASSERT_EQ(filtersShown.size(), 1);
    // The button must hand over the section's own filter object, not a copy.
    EXPECT_EQ(filtersShown[0].data(), view->filter());
}

TEST_F(TasksSectionViewTest, CheckOffCompletesOnceAndARunningOneSurvivesAStoreChange)
{
    const AppTask first = addTask(QStringLiteral("First"));
    auto view = section();
    TaskRowView* row = view->rows().first();
    const QPoint box = row->checkBoxHitRect().center();
    // A double click: the second click belongs to the running check-off.
    QTest::mouseClick(row, Qt::LeftButton, {}, box);
    QTest::mouseDClick(row, Qt::LeftButton, {}, box);
    QTest::mouseClick(row, Qt::LeftButton, {}, box);
    EXPECT_TRUE(row->isCheckAnimating());
    // Another task arrives before the hand-over: the same row carries on.
    addTask(QStringLiteral("Second"));
    // The store change must keep this same row object, still animating, instead of rebuilding it.
    EXPECT_TRUE(view->rows().contains(row));
    EXPECT_TRUE(row->isCheckAnimating());
    settle();
    ASSERT_TRUE(stored(first.id));
    EXPECT_TRUE(stored(first.id)->isCompleted);
    // Once completed, the task leaves the open list, so only "Second" remains.
    EXPECT_EQ(titles(view->rows()), QStringList{QStringLiteral("Second")});
}
