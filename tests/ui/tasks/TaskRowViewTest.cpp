/*
 * Tests TaskRowView through its static due-label rule and through live rows. The due-label test is
 * table-driven over fixed local instants. The widget tests build each row with host, which routes
 * the row's toggle callback to the fixture's task store and counts toggle and tap calls in a
 * heap-allocated Host. A test can therefore check both what the row called and what the store now
 * holds. Clicks go to the centre of the checkbox hit rectangle or to fixed points elsewhere in the
 * row, and settle runs the delayed check-off steps.
 */
#include "ui/tasks/TaskRowView.h"
#include "TasksFixture.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "ui/components/Animations.h"
#include "ui/components/CheckOffSequence.h"
#include "ui/tasks/TasksSectionView.h"

#include <QElapsedTimer>
#include <QTest>

using namespace lirn;
using namespace lirn::test;

namespace {

// Sets only title, due date and completion, so the cases below differ only in the due instant and
// the completed flag.
AppTask dueAt(const QDateTime& due, bool completed = false)
{
    AppTask task;
    task.title = QStringLiteral("Due");
    task.dueDate = due;
    task.isCompleted = completed;
    return task;
}

using Due = TaskRowView::DueLabel;

// Runs the check-off at its real pace for the scope.
struct RealTimeAnimations
{
    // The destructor sets the scale back to 0, at which settle runs every delayed step at once, so
    // later tests do not wait in real time.
    RealTimeAnimations() { Animations::setDurationScale(1); }
    ~RealTimeAnimations() { Animations::setDurationScale(0); }
};

} // namespace

// The rule works in local wall-clock time. A due date at most three calendar days ahead at the
// same clock time gets a label, and one second more gets none. Any past due date keeps a label
// with the second field true, and a due date of exactly now is not past. Across the spring change,
// 10:00 on 6 March plus 71.5 real hours reads 10:30 on 9 March, past the 10:00 threshold. In
// autumn, 72.5 hours from 10:00 on 30 October reads 09:30 on 2 November, within it.
TEST(TaskRowDueLabel, DueWithinThreeDaysOfWallClockTime)
{
    const QDateTime now = localTime(2026, 2, 10, 10);
    struct Case
    {
        const char* name;
        QDateTime now;
        AppTask task;
        std::optional<Due> expected;
    } cases[] = {
        {"exactly three days ahead", now, dueAt(localTime(2026, 2, 13, 10)), Due{"Feb 13", false}},
        {"a second later", now, dueAt(localTime(2026, 2, 13, 10, 0, 1)), std::nullopt},
        {"an hour ago: red", now, dueAt(localTime(2026, 2, 10, 9)), Due{"Feb 10", true}},
        {"weeks ago: still shown", now, dueAt(localTime(2026, 1, 2, 9)), Due{"Jan 2", true}},
        {"in an hour: amber", now, dueAt(localTime(2026, 2, 10, 11)), Due{"Feb 10", false}},
        {"due now is not past", now, dueAt(now), Due{"Feb 10", false}},
        {"completed: never", now, dueAt(localTime(2026, 2, 10, 9), true), std::nullopt},
        {"no due date", now, AppTask{}, std::nullopt},
        // Clocks spring forward on 8 March: three days of wall-clock time are 71 hours.
        {"spring: 71.5 hours is past the threshold", localTime(2026, 3, 6, 10),
         dueAt(localTime(2026, 3, 6, 10).addSecs(71 * 3600 + 1800)), std::nullopt},
        {"spring: at the wall-clock threshold", localTime(2026, 3, 6, 10), dueAt(localTime(2026, 3, 9, 10)),
         Due{"Mar 9", false}},
        // Clocks fall back on 1 November: three days are 73 hours.
        {"fall: 72.5 hours is within", localTime(2026, 10, 30, 10),
         dueAt(localTime(2026, 10, 30, 10).addSecs(72 * 3600 + 1800)), Due{"Nov 2", false}},
        {"fall: just past the wall-clock threshold", localTime(2026, 10, 30, 10),
         dueAt(localTime(2026, 11, 2, 10, 0, 1)), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TaskRowView::dueLabel(c.task, c.now), c.expected) << c.name;
    }
}

class TaskRowViewTest : public TasksFixture
{
protected:
    struct Host
    {
        std::unique_ptr<TaskRowView> row;
        int toggles = 0;
        int taps = 0;
    };

    // A row wired like the section's: the toggle goes to the store.
    std::unique_ptr<Host> host(const AppTask& task)
    {
        auto host = std::make_unique<Host>();
        // Host lives on the heap, so this pointer, captured by both callbacks, stays valid after
        // the unique_ptr is moved out to the caller.
        Host* raw = host.get();
        const QUuid id = task.id;
        // The toggle callback returns the store's result; the failed-toggle test relies on a false
        // return making the row drop its completed look.
        host->row = std::make_unique<TaskRowView>(
            task, std::nullopt,
            [this, raw, id] {
                ++raw->toggles;
                return tasks.toggleCompletion(id);
            },
            [raw] { ++raw->taps; }, &tasks);
        // The height comes from heightForWidth at the same width, so a wrapped title gets its full
        // height; the wrapping test compares these heights.
        host->row->resize(340, host->row->heightForWidth(340));
        host->row->show();
        return host;
    }

    static void clickBox(TaskRowView& row)
    {
        QTest::mouseClick(&row, Qt::LeftButton, {}, row.checkBoxHitRect().center());
    }
};

// At real speed the click must give the completed look at full opacity with nothing written.
// Opacity may fall no earlier than kFadeDelayMs, and the single toggle may come no earlier than
// kCommitDelayMs, after which the store shows the task completed. The 10 ms slack allows for timer
// granularity.
TEST_F(TaskRowViewTest, CheckOffLooksCompletedAtOnceFadesAndHandsOverAfterItsDelay)
{
    const AppTask task = addTask(QStringLiteral("Timed"));
    auto row = host(task);
    const RealTimeAnimations realTime;
    QElapsedTimer clock;
    clock.start();
    clickBox(*row->row);

    EXPECT_TRUE(row->row->looksCompleted());
    EXPECT_EQ(row->toggles, 0) << "nothing is written at the click";
    EXPECT_DOUBLE_EQ(row->row->rowOpacity(), 1.0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return row->row->rowOpacity() < 1.0; }, 2000));
    EXPECT_GE(clock.elapsed(), CheckOffSequence::kFadeDelayMs - 10);
    EXPECT_EQ(row->toggles, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return row->toggles > 0; }, 2000));
    EXPECT_GE(clock.elapsed(), CheckOffSequence::kCommitDelayMs - 10);
    EXPECT_EQ(row->toggles, 1);
    EXPECT_TRUE(stored(task.id)->isCompleted);
}

TEST_F(TaskRowViewTest, AFailedToggleGivesTheRowItsNormalLookBack)
{
    const AppTask task = addTask(QStringLiteral("Refused"));
    auto row = host(task);
    // From here every UPDATE on tasks aborts, so the store's toggle fails; the row must call it
    // once and then look open again.
    failOn(QStringLiteral("tasks"), QStringLiteral("UPDATE"));
    clickBox(*row->row);
    settle();

    EXPECT_EQ(row->toggles, 1);
    EXPECT_FALSE(stored(task.id)->isCompleted);
    EXPECT_FALSE(row->row->looksCompleted());
    EXPECT_DOUBLE_EQ(row->row->rowOpacity(), 1.0);
    // And it can be checked off again.
    clickBox(*row->row);
    settle();
    EXPECT_EQ(row->toggles, 2);
}

TEST_F(TaskRowViewTest, TheHandOverHappensEvenWhenTheRowIsGone)
{
    const AppTask task = addTask(QStringLiteral("Gone"));
    auto row = host(task);
    clickBox(*row->row);
    // The row is destroyed before its delayed steps run; settle must still complete the task in
    // the store.
    row->row.reset();
    settle();
    EXPECT_TRUE(stored(task.id)->isCompleted);
}

TEST_F(TaskRowViewTest, ACompletedTaskReopensAtOnceAndClicksElsewhereOpenIt)
{
    const AppTask open = addTask(QStringLiteral("Done already"));
    ASSERT_TRUE(tasks.toggleCompletion(open.id));
    auto row = host(*stored(open.id));
    clickBox(*row->row);
    // Checked before any settle: reopening a completed task toggles on the click itself.
    EXPECT_EQ(row->toggles, 1) << "without waiting for any delay";
    EXPECT_FALSE(stored(open.id)->isCompleted);

    // The padding left of the box, the title and the chevron all open the task.
    TaskRowView& view = *row->row;
    // Points at the left padding, over the title and 18 px from the right edge; each must count as
    // a tap and none as a toggle.
    for (const QPoint at :
         {QPoint(5, 2), QPoint(80, view.height() / 2), QPoint(view.width() - 18, view.height() / 2)}) {
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(row->taps, 3);
    EXPECT_EQ(row->toggles, 1);
}

TEST_F(TaskRowViewTest, TitleWrapsToTwoLinesAndTheRowGrows)
{
    const AppTask shortTask = addTask(QStringLiteral("Short"));
    // Sixty repetitions of "word " trimmed give 299 characters, more than two lines hold at 340
    // px, so the second line must end with an ellipsis (U+2026).
    const AppTask longTask = addTask(QString(QStringLiteral("word ")).repeated(60).trimmed());
    auto one = host(shortTask);
    auto two = host(longTask);
    EXPECT_EQ(one->row->titleLines().size(), 1);
    ASSERT_EQ(two->row->titleLines().size(), 2);
    EXPECT_TRUE(two->row->titleLines().last().endsWith(QChar(0x2026)));
    EXPECT_GT(two->row->height(), one->row->height());
}

TEST_F(TaskRowViewTest, GoalBarTakesTheGoalsColour)
{
    AppTask task = addTask(QStringLiteral("With goal"));
    Goal goal;
    goal.color = QStringLiteral("#FF0000");
    TaskRowView withGoal(task, goal, {}, {}, nullptr);
    Goal unreadable;
    unreadable.color = QStringLiteral("zz");
    TaskRowView black(task, unreadable, {}, {}, nullptr);
    TaskRowView none(task, std::nullopt, {}, {}, nullptr);
    for (TaskRowView* row : {&withGoal, &black, &none}) {
        row->resize(300, row->heightForWidth(300));
    }
    // Pixel (1, 5) is expected on the goal bar: #FF0000 paints it pure red, the unparseable "zz"
    // paints black, and a row without a goal must not be black there.
    EXPECT_EQ(withGoal.grab().toImage().pixelColor(1, 5), QColor(255, 0, 0));
    EXPECT_EQ(black.grab().toImage().pixelColor(1, 5), QColor(0, 0, 0));
    EXPECT_NE(none.grab().toImage().pixelColor(1, 5), QColor(0, 0, 0));
}
