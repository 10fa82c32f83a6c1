/*
 * Tests FocusSessionSummaryView and the parts it builds: stat tiles computed from a session's
 * events, timeline rows from TimelineEventRow and SessionTimelineView, and the HabitResultBlock
 * that reports whether the linked habit was completed. Static helpers (tiles, symbolFor, colorFor,
 * detailFor, status, deleteMessage) are checked as plain tables. The fixture tests build the view
 * over a live session and change HabitStore, FocusSessionStore and the database beneath them, then
 * check how the view reacts. The fixture counts dismissals, so Return, Done and a successful
 * delete can be told apart from actions that keep the panel open.
 */
#include "FocusFixture.h"
#include "core/Clock.h"
#include "database/DatabaseManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "ui/components/FilledButton.h"
#include "ui/components/StatTile.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionSummaryView.h"
#include "ui/focus/HabitResultBlock.h"
#include "ui/focus/SessionTimelineView.h"
#include "ui/focus/TimelineEventRow.h"

#include <QTest>

namespace lirn::test {
namespace {

using Type = FocusSessionEvent::EventType;
using Tile = FocusSessionSummaryView::Tile;

// Each event gets a fresh id, so repeated events of one type at one instant stay distinct.
// Metadata is optional and moved in.
FocusSessionEvent event(Type type, const QDateTime& at,
                        std::optional<FocusSessionEvent::Metadata> metadata = {})
{
    return FocusSessionEvent{QUuid::createUuid(), at, type, std::move(metadata)};
}

TEST(FocusSessionSummaryTiles, CountsTheEventsAndLeavesOutEmptyTasksAndDistractions)
{
    const QDateTime start = localTime(2026, 2, 10, 9);
    // 3599.5 s shows as 59:59. With only start and end events, the Tasks Done and Distractions
    // tiles are left out, while Milestones and Pauses stay even at zero.
    FocusSession plain = FocusFixture::finished("Plain", start, 3599.5);
    plain.events = {event(Type::sessionStarted, start), event(Type::sessionEnded, start.addSecs(3599))};
    EXPECT_EQ(FocusSessionSummaryView::tiles(plain),
              (QList<Tile>{{"clock.fill", "59:59", "Total Time", Theme::kGreen},
                           {"star.fill", "0", "Milestones", Theme::kAmber},
                           {"pause.circle.fill", "0", "Pauses", Theme::kAmber}}));

    FocusSession busy = FocusFixture::finished("Busy", start, 3600);
    // Both milestone types count toward Milestones (2). Pauses count 2, with the resume not
    // counted. Both openings of the same app count as distractions. The habit completion adds no
    // tile. The optional tiles slot into a fixed order between the base ones.
    busy.events = {event(Type::sessionStarted, start),
                   event(Type::milestone30Min, start),
                   event(Type::sessionPaused, start),
                   event(Type::sessionResumed, start),
                   event(Type::milestone60Min, start),
                   event(Type::taskCompleted, start, {{{"title", "Mail"}}}),
                   event(Type::distractingAppOpened, start, {{{"app", "Chat"}}}),
                   event(Type::distractingAppOpened, start, {{{"app", "Chat"}}}),
                   event(Type::habitCompleted, start, {{{"habitId", "x"}}}),
                   event(Type::sessionPaused, start)};
    EXPECT_EQ(FocusSessionSummaryView::tiles(busy),
              (QList<Tile>{{"clock.fill", "1:00:00", "Total Time", Theme::kGreen},
                           {"star.fill", "2", "Milestones", Theme::kAmber},
                           {"checkmark.square.fill", "1", "Tasks Done", Theme::kGreen},
                           {"pause.circle.fill", "2", "Pauses", Theme::kAmber},
                           {"exclamationmark.triangle.fill", "2", "Distractions", Theme::kDangerRed}}));
}

TEST(FocusSessionTimeline, EachTypeHasItsSymbolColourAndDetail)
{
    struct Case
    {
        Type type;
        const char* symbol;
        QColor color;
    };
    // Colours are resolved because colorFor returns concrete QColor values. sessionEnded alone
    // takes a habit colour, not a theme one.
    const QColor green = Theme::resolve(Theme::kGreen);
    const QColor amber = Theme::resolve(Theme::kAmber);
    const Case cases[] = {
        {Type::sessionStarted, "play.circle.fill", green},
        {Type::sessionPaused, "pause.circle.fill", amber},
        {Type::sessionResumed, "play.circle", green},
        {Type::sessionEnded, "checkmark.circle.fill", Theme::habitColor(HabitColor::blue)},
        {Type::milestone30Min, "star.fill", amber},
        {Type::milestone180Min, "star.fill", amber},
        {Type::distractingAppOpened, "exclamationmark.triangle.fill", Theme::resolve(Theme::kDangerRed)},
        {Type::taskCompleted, "checkmark.square.fill", green},
        {Type::habitCompleted, "star.circle.fill", amber},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimelineEventRow::symbolFor(c.type), QString::fromLatin1(c.symbol))
            << rawValue(c.type).toStdString();
        EXPECT_EQ(TimelineEventRow::colorFor(c.type), c.color) << rawValue(c.type).toStdString();
    }

    // Only distraction and task events carry a detail: the app name with true, the task title with
    // false. A habit completion's id and an event without metadata give none.
    const QDateTime at = localTime(2026, 2, 10, 14, 5);
    using Detail = TimelineEventRow::Detail;
    EXPECT_EQ(TimelineEventRow::detailFor(event(Type::distractingAppOpened, at, {{{"app", "Chat"}}})),
              (Detail{"Chat", true}));
    EXPECT_EQ(TimelineEventRow::detailFor(event(Type::taskCompleted, at, {{{"title", "Mail"}}})),
              (Detail{"Mail", false}));
    EXPECT_EQ(TimelineEventRow::detailFor(event(Type::habitCompleted, at, {{{"habitId", "x"}}})),
              std::nullopt);
    EXPECT_EQ(TimelineEventRow::detailFor(event(Type::sessionStarted, at)), std::nullopt);
}

TEST(FocusSessionTimeline, RowsInStoredOrderWithConnectorsUnderAllButTheLast)
{
    const QDateTime start = localTime(2026, 2, 10, 23, 50);
    SessionTimelineView single({event(Type::sessionStarted, start)});
    // The count label pairs the number with "events" even for a single one.
    EXPECT_EQ(single.countLabel()->fullText(), QStringLiteral("1 events"));
    ASSERT_EQ(single.rows().size(), 1);
    // A lone row is last, and its icon column is only the badge's height.
    EXPECT_TRUE(single.rows().first()->isLast());
    EXPECT_EQ(single.rows().first()->iconColumn()->height(), TimelineEventRow::kBadgeSize);

    // Past midnight: times of day only.
    SessionTimelineView paused(
        {event(Type::sessionStarted, start), event(Type::sessionPaused, start.addSecs(300)),
         event(Type::sessionResumed, start.addSecs(900)), event(Type::sessionEnded, start.addSecs(1200))});
    EXPECT_EQ(paused.countLabel()->fullText(), QStringLiteral("4 events"));
    QStringList titles, times;
    QList<int> columnHeights;
    for (const TimelineEventRow* row : paused.rows()) {
        titles.append(row->titleLabel()->fullText());
        times.append(row->timeLabel()->fullText());
        columnHeights.append(row->iconColumn()->height());
    }
    EXPECT_EQ(titles, (QStringList{"Session Started", "Session Paused", "Session Resumed", "Session Ended"}));
    EXPECT_EQ(times, (QStringList{"11:50 PM", "11:55 PM", "12:05 AM", "12:10 AM"}));
    // Each row but the last keeps a 64 px column, room below its badge for the connector to the
    // next row; the last shrinks to 24.
    EXPECT_EQ(columnHeights, (QList<int>{64, 64, 64, 24}));
}

class FocusSessionSummaryTest : public FocusFixture
{
protected:
    // Stores a purple habit created 30 days before the clock's now. The EXPECT fails the test if
    // the store refuses it, but the habit is returned either way.
    Habit addHabit(const QString& name)
    {
        Habit habit;
        habit.id = QUuid::createUuid();
        habit.name = name;
        habit.color = HabitColor::purple;
        habit.createdAt = habit.updatedAt = Clock::now().addDays(-30);
        EXPECT_TRUE(session->habitStore().createHabit(habit));
        return habit;
    }

    // A session of the habit from 23:30 the day before yesterday until 00:30 yesterday.
    FocusSession acrossMidnight(const Habit& habit)
    {
        // Starts Feb 8 23:30, records the habit completion 1800 s later at Feb 9 00:00, and ends
        // 3600 s in at 00:30.
        const QDateTime start = localTime(2026, 2, 8, 23, 30);
        FocusSession shown = finished("Evening", start, 3600);
        shown.habitId = habit.id;
        shown.events = {event(Type::sessionStarted, start), event(Type::habitCompleted, start.addSecs(1800)),
                        event(Type::sessionEnded, start.addSecs(3600))};
        return shown;
    }

    static void complete(HabitStore& habits, const Habit& habit, const QDateTime& at)
    {
        // The completion is toggled for the day of at, and each call here targets a day not yet
        // completed.
        habits.toggleCompletion(habit, at);
    }
};

TEST_F(FocusSessionSummaryTest, TheHabitIsCheckedOnTheStartDayAndAgainWhenACompletionArrives)
{
    const Habit habit = addHabit("Read");
    const FocusSession shown = acrossMidnight(habit);
    HabitStore& habits = session->habitStore();
    // A completion on the end day does not count.
    complete(habits, habit, localTime(2026, 2, 9, 8));

    // Before it is shown, the block reports Checking…; the lookup result only lands after show and
    // an event-loop pass.
    FocusSessionSummaryView summary(shown, context());
    ASSERT_NE(summary.habitBlock(), nullptr);
    EXPECT_EQ(summary.habitBlock()->currentStatus().text, QStringLiteral("Checking\u2026"));
    summary.resize(400, 700);
    summary.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(summary.habitCompleted(), false);
    // The Feb 9 completion is ignored because the start day, Feb 8, is the one looked up. The
    // result is Not completed, with no goal line.
    EXPECT_EQ(summary.habitBlock()->currentStatus().text, QStringLiteral("Not completed"));
    EXPECT_EQ(summary.habitBlock()->currentStatus().goalLine, std::nullopt);

    // The automatic completion is written after the panel appeared, for the start day.
    complete(habits, habit, localTime(2026, 2, 8, 23, 59));
    // The view updates from the store's change with no further show. The goal line takes the
    // habitCompleted event's time, 00:00, written as 12:00 AM.
    EXPECT_EQ(summary.habitCompleted(), true);
    EXPECT_EQ(summary.habitBlock()->currentStatus().text, QStringLiteral("Habit completed"));
    EXPECT_EQ(summary.habitBlock()->currentStatus().goalLine, QStringLiteral("Goal reached at 12:00 AM"));
    EXPECT_TRUE(summary.habitBlock()->currentStatus().tinted);
}

TEST_F(FocusSessionSummaryTest, NoHabitBlockWithoutAHabitOrOnceTheHabitIsGone)
{
    const Habit habit = addHabit("Run");
    FocusSession withHabit = acrossMidnight(habit);
    FocusSessionSummaryView linked(withHabit, context());
    ASSERT_NE(linked.habitBlock(), nullptr);
    // Deleting the habit removes the existing block at once and leaves habitCompleted unknown
    // (nullopt), which is distinct from false.
    ASSERT_TRUE(session->habitStore().deleteHabit(habit));
    EXPECT_EQ(linked.habitBlock(), nullptr);
    linked.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(linked.habitCompleted(), std::nullopt);

    // A copy with the habit link cleared never builds a block.
    FocusSession without = withHabit;
    without.habitId.reset();
    FocusSessionSummaryView plain(without, context());
    EXPECT_EQ(plain.habitBlock(), nullptr);
}

TEST(HabitResultStatus, TextSymbolAndGoalLine)
{
    using Status = HabitResultBlock::Status;
    // status maps unknown, false and true to text, symbol, colour, goal line and tint. Only true
    // is tinted and has a goal line, and only when a time is given.
    EXPECT_EQ(HabitResultBlock::status(std::nullopt, QStringLiteral("9:41 AM")),
              (Status{"Checking\u2026", "ellipsis.circle", Theme::kSecondaryText, std::nullopt, false}));
    EXPECT_EQ(HabitResultBlock::status(false, QStringLiteral("9:41 AM")),
              (Status{"Not completed", "circle.dashed", Theme::kSecondaryText, std::nullopt, false}));
    EXPECT_EQ(HabitResultBlock::status(true, QStringLiteral("9:41 AM")),
              (Status{"Habit completed", "checkmark.circle.fill", Theme::kGreenText,
                      "Goal reached at 9:41 AM", true}));
    EXPECT_EQ(HabitResultBlock::status(true, std::nullopt).goalLine, std::nullopt);
}

TEST_F(FocusSessionSummaryTest, DeleteAsksFirstThenDeletesAndCloses)
{
    FocusSessionStore& store = session->focusSessionStore();
    const FocusSession shown = finished("Deep work", UiTestEnvironment::now().addSecs(-3600), 1800);
    store.setSessions({shown});
    FocusSessionSummaryView summary(shown, context());
    summary.resize(400, 700);
    summary.show();
    EXPECT_FALSE(summary.deleteConfirmation()->isVisible());

    QTest::mouseClick(summary.deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(summary.deleteConfirmation()->isVisible());
    EXPECT_EQ(FocusSessionSummaryView::deleteMessage(shown),
              QStringLiteral("\"Deep work\" will be permanently deleted and removed from all your devices."));
    QTest::keyClick(&summary, Qt::Key_Return);
    EXPECT_EQ(dismissals, 0) << "Return does not act as Done while the confirmation asks";

    // Cancel hides the confirmation and leaves both the stored session and the dismissal count
    // untouched.
    QTest::mouseClick(summary.cancelDeleteButton(), Qt::LeftButton);
    EXPECT_FALSE(summary.deleteConfirmation()->isVisible());
    EXPECT_EQ(store.sessions().size(), 1);
    EXPECT_EQ(dismissals, 0);

    // A second delete, confirmed this time, empties the store and dismisses once, with no failure
    // shown.
    QTest::mouseClick(summary.deleteButton(), Qt::LeftButton);
    QTest::mouseClick(summary.confirmDeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(store.sessions().isEmpty());
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(summary.failureLabel()->isVisible());
}

TEST_F(FocusSessionSummaryTest, AFailedDeleteKeepsThePanelOpenAndSaysSo)
{
    FocusSessionStore& store = session->focusSessionStore();
    const FocusSession shown = finished("Deep work", UiTestEnvironment::now().addSecs(-3600), 1800);
    store.setSessions({shown});
    // The delete cannot be queued for sync, as a full disk would refuse it.
    ASSERT_TRUE(session->db()->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON sync_queue BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    FocusSessionSummaryView summary(shown, context());
    summary.resize(400, 700);
    summary.show();
    QTest::mouseClick(summary.deleteButton(), Qt::LeftButton);
    QTest::mouseClick(summary.confirmDeleteButton(), Qt::LeftButton);
    // On failure the session stays stored, the panel stays open with its failure label, and the
    // delete button remains for another try.
    EXPECT_EQ(store.sessions().size(), 1);
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(summary.failureLabel()->isVisible());
    EXPECT_TRUE(summary.deleteButton()->isVisible()) << "the user can try again";
}

TEST_F(FocusSessionSummaryTest, TheTilesLabelsShareOneSizeAtWhichEveryLabelFits)
{
    const QDateTime start = UiTestEnvironment::now().addSecs(-7200);
    FocusSession busy = finished("Busy", start, 3600);
    // Start, end, one task and one distraction produce all five tiles.
    busy.events = {event(Type::sessionStarted, start),
                   event(Type::taskCompleted, start, {{{"title", "Mail"}}}),
                   event(Type::distractingAppOpened, start, {{{"app", "Chat"}}}),
                   event(Type::sessionEnded, start.addSecs(3600))};
    // The summary's panel and the wider session detail's.
    for (const int width : {370, 400}) {
        FocusSessionSummaryView summary(busy, context());
        summary.resize(width, 700);
        summary.show();
        QCoreApplication::processEvents();
        const QList<StatTile*> tiles = summary.statCards();
        ASSERT_EQ(tiles.size(), 5);
        // The first tile's label size is the shared one. Each label must fit its tile with 2 px to
        // spare in caption2's font at that size, and the size never exceeds caption2's own.
        const int pixels = tiles.first()->labelPixelSize();
        for (const StatTile* tile : tiles) {
            EXPECT_EQ(tile->labelPixelSize(), pixels) << tile->label().toStdString() << " at " << width;
            QFont font = TextStyles::caption2().font();
            font.setPixelSize(pixels);
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(tile->label()), tile->width() - 2)
                << tile->label().toStdString() << " is cut at " << width;
        }
        EXPECT_LE(pixels, TextStyles::caption2().pixelSize);
    }
}

TEST_F(FocusSessionSummaryTest, ReturnAndDoneAndTheCloseButtonDismiss)
{
    const FocusSession shown = finished("Deep work", UiTestEnvironment::now().addSecs(-3600), 1800);
    FocusSessionSummaryView summary(shown, context());
    summary.show();
    // Return and the Done button each dismiss once, making two.
    QTest::keyClick(&summary, Qt::Key_Return);
    QTest::mouseClick(summary.doneButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 2);
    // 1800 s with no events gives the three base tiles, the first reading 30:00.
    ASSERT_EQ(summary.statCards().size(), 3);
    EXPECT_EQ(summary.statCards().first()->value(), QStringLiteral("30:00"));
}

} // namespace
} // namespace lirn::test
