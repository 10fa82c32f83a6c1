/*
 * Tests how the focus session store turns clock ticks into a tick count, milestone events, a
 * single habit goal crossing with its celebration, and distraction and task events. Each test
 * moves the fixture's fake clock and then calls handleTimerTick, so the store sees exactly the
 * time the test chose rather than real time. Writes are counted through the fixture's write
 * counter, and settle drains the write queue before a test reads the stored copy back. The habit
 * goal tests insert an ended session first, so the habit's time for the day already includes it
 * when the new session starts.
 */
#include "FocusStoreFixture.h"

#include "core/UuidText.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;
using EventType = FocusSessionEvent::EventType;

namespace {

// Adds two helpers. One moves the clock and ticks in one call. The other counts one event type in
// the session the store holds now, so it needs a current session.
class FocusSessionTrackingTest : public FocusStoreFixture
{
protected:
    // One tick after the clock moved on by the given seconds.
    void tickAfter(double seconds)
    {
        // The clock moves before the tick, so the tick measures the new elapsed time.
        advance(seconds);
        store->handleTimerTick();
    }

    qsizetype count(EventType type) const { return eventTypes(*store->currentSession()).count(type); }
};

// A fixed habit id shared by the habit tests, so expected metadata and callback arguments can be
// built from the same value.
const QUuid kFocusSessionTrackingTestHabit =
    QUuid::fromString(QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"));

} // namespace

TEST_F(FocusSessionTrackingTest, TickCountsOnlyWhileRunning)
{
    // The spy runs for the whole test and ends at 4, the number of counted ticks, so idle, paused
    // and stopped ticks emit nothing.
    QSignalSpy ticks(store.get(), &FocusSessionStore::timerTickChanged);
    store->handleTimerTick();
    EXPECT_EQ(store->timerTick(), 0) << "idle";

    store->startSession(QStringLiteral("A"));
    tickAfter(1);
    tickAfter(1);
    EXPECT_EQ(store->timerTick(), 2);
    store->pauseSession();
    tickAfter(1);
    EXPECT_EQ(store->timerTick(), 2) << "paused";
    store->resumeSession();
    tickAfter(1);
    store->stopSession();
    tickAfter(1);
    // Two ticks before the pause plus one after the resume make 3. The tick after the stop is not
    // counted.
    EXPECT_EQ(store->timerTick(), 3);

    store->startSession(QStringLiteral("B"));
    tickAfter(1);
    EXPECT_EQ(store->timerTick(), 4) << "never reset; a new session counts on";
    EXPECT_EQ(ticks.count(), 4);
}

TEST_F(FocusSessionTrackingTest, LateTickAppendsEveryMilestoneItPassedAndWritesOnce)
{
    store->startSession(QStringLiteral("Marathon"));
    // 29 * 60 + 59 = 1799 seconds is 29 whole minutes, one second short of the first milestone.
    tickAfter(29 * 60 + 59);
    EXPECT_EQ(store->lastMilestoneChecked(), 29);
    EXPECT_EQ(count(EventType::milestone30Min), 0);
    settle();
    // Taken after the start's writes have landed, so the later checks count only milestone writes.
    const int writesBefore = writes;

    // The machine slept: the next tick finds 61 minutes.
    tickAfter(31 * 60 + 1);

    // 1799 + 1861 = 3660 seconds, or 61 minutes. A single tick passes both the 30 and 60 minute
    // marks, so both events are appended in order at the end.
    const QList<EventType> types = eventTypes(*store->currentSession());
    ASSERT_GE(types.size(), 2);
    EXPECT_EQ(types.mid(types.size() - 2), (QList{EventType::milestone30Min, EventType::milestone60Min}));
    EXPECT_EQ(store->lastMilestoneChecked(), 61);
    settle();
    // Both milestones reach the database in one write, not one write per event.
    EXPECT_EQ(writes, writesBefore + 1);
    // The first stored event is skipped, which leaves exactly the two milestones.
    EXPECT_EQ(eventTypes(*stored(store->currentSession()->id)).mid(1),
              (QList{EventType::milestone30Min, EventType::milestone60Min}));

    // Minutes 62 and 63 pass no new mark, so nothing is appended and nothing is written.
    tickAfter(60);
    tickAfter(60);
    EXPECT_EQ(count(EventType::milestone60Min), 1) << "a milestone is recorded once";
    settle();
    EXPECT_EQ(writes, writesBefore + 1) << "no write while no milestone is due";
}

TEST_F(FocusSessionTrackingTest, MilestoneCountsActiveTimeOnly)
{
    store->startSession(QStringLiteral("Interrupted"));
    tickAfter(29 * 60);
    store->pauseSession();
    tickAfter(15 * 60);
    EXPECT_EQ(count(EventType::milestone30Min), 0) << "no check while paused";
    store->resumeSession();
    // 29 * 60 + 59 = 1799 active seconds. The 900 paused seconds are left out, or the 30 minute
    // mark would have passed already.
    tickAfter(59);
    EXPECT_EQ(count(EventType::milestone30Min), 0) << "29:59 of active time";
    tickAfter(1);
    EXPECT_EQ(count(EventType::milestone30Min), 1);
}

TEST_F(FocusSessionTrackingTest, HabitGoalCrossesOnceOnTopOfTheBaseline)
{
    // 1700 seconds already logged for the habit today form the baseline. The 1800 second goal then
    // needs only 100 more seconds from this session.
    insertEnded(localTime(2025, 3, 14, 7, 0), 1700, kFocusSessionTrackingTestHabit);
    std::optional<std::pair<QUuid, FocusSession>> reached;
    store->setOnHabitGoalReached([&](const QUuid& habit, const FocusSession& s) { reached = {habit, s}; });
    store->startSession(QStringLiteral("Practice"), kFocusSessionTrackingTestHabit, 1800);
    QSignalSpy celebration(store.get(), &FocusSessionStore::showHabitGoalCelebrationChanged);

    // Only whole seconds count: 99.9 gives 99, and 1700 + 99 = 1799, one short of the goal.
    tickAfter(99.9);
    EXPECT_FALSE(store->habitGoalReached()) << "99 whole seconds: 1799 in all";
    // The extra 0.1 second makes 100 whole seconds, and 1700 + 100 meets 1800 exactly.
    tickAfter(0.1);

    EXPECT_TRUE(store->habitGoalReached());
    EXPECT_TRUE(store->showHabitGoalCelebration());
    EXPECT_TRUE(log.contains(QStringLiteral("🎯 [HabitGoal] Goal crossed - 30 min total vs 30 min goal")));
    const FocusSessionEvent goal = store->currentSession()->events.last();
    EXPECT_EQ(goal.type, EventType::habitCompleted);
    EXPECT_EQ(goal.metadata,
              (FocusSessionEvent::Metadata{
                  {QStringLiteral("habitId"), UuidText::format(kFocusSessionTrackingTestHabit)}}));
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->first, kFocusSessionTrackingTestHabit);
    // The callback runs after the crossing event is appended, so its session copy already ends
    // with that event.
    EXPECT_EQ(reached->second.events.last().id, goal.id) << "the callback sees the new event";
    const auto left = store->celebrationTimeLeft();
    ASSERT_TRUE(left);
    // Right after the crossing, more than five seconds of the celebration remain, and never more
    // than its full length.
    EXPECT_GT(*left, std::chrono::milliseconds(5000));
    EXPECT_LE(*left, FocusSessionStore::kCelebrationDuration);

    // Ten more minutes past the goal add no second crossing event and no second celebration
    // signal.
    tickAfter(600);
    EXPECT_EQ(count(EventType::habitCompleted), 1) << "crossed at most once per session";
    EXPECT_EQ(celebration.count(), 1);
    settle();
    EXPECT_EQ(eventTypes(*stored(store->currentSession()->id)).last(), EventType::habitCompleted);
}

TEST_F(FocusSessionTrackingTest, HabitGoalEdgeCases)
{
    // metadata says whether the crossing event carries a habit id. callback says whether the goal
    // callback runs.
    struct Case
    {
        const char* name;
        std::optional<QUuid> habit;
        double baseline;
        bool metadata;
        bool callback;
    };
    const Case cases[] = {
        {"baseline already past the goal", kFocusSessionTrackingTestHabit, 2000, true, true},
        {"goal without a habit", std::nullopt, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.baseline > 0) {
            insertEnded(localTime(2025, 3, 14, 6, 0), c.baseline, c.habit);
        }
        bool called = false;
        store->setOnHabitGoalReached([&](const QUuid&, const FocusSession&) { called = true; });
        // Without a habit the goal is 1 second. With one, the 2000 second baseline already exceeds
        // 1800. Either way the single one-second tick crosses it.
        store->startSession(QStringLiteral("Goal"), c.habit, c.habit ? 1800 : 1);

        tickAfter(1);

        EXPECT_TRUE(store->habitGoalReached());
        EXPECT_TRUE(store->showHabitGoalCelebration());
        const FocusSessionEvent event = store->currentSession()->events.last();
        EXPECT_EQ(event.type, EventType::habitCompleted);
        EXPECT_EQ(event.metadata.has_value(), c.metadata);
        EXPECT_EQ(called, c.callback);
        // Stopping and settling ends this case's session, so the next case starts a fresh one.
        store->stopSession();
        settle();
    }
}

TEST_F(FocusSessionTrackingTest, StopDuringTheCelebrationClearsIt)
{
    store->startSession(QStringLiteral("Quick"), kFocusSessionTrackingTestHabit, 10);
    tickAfter(10);
    ASSERT_TRUE(store->showHabitGoalCelebration());

    // Two seconds into a celebration that lasts more than five, so it has not hidden by itself
    // yet.
    advance(2);
    store->stopSession();

    EXPECT_FALSE(store->showHabitGoalCelebration());
    EXPECT_FALSE(store->habitGoalReached());
    EXPECT_FALSE(store->celebrationTimeLeft()) << "the pending hide is cancelled";

    // The next start clears what a crossing left.
    store->startSession(QStringLiteral("Again"), kFocusSessionTrackingTestHabit, 10);
    tickAfter(10);
    // Ending through endActiveSession also leaves no celebration showing and no hide pending.
    store->endActiveSession();
    EXPECT_FALSE(store->showHabitGoalCelebration());
    EXPECT_FALSE(store->celebrationTimeLeft());
}

TEST_F(FocusSessionTrackingTest, DistractionIsAnEventOnly)
{
    store->startSession(QStringLiteral("Focus"), kFocusSessionTrackingTestHabit, 120);
    tickAfter(60);
    store->recordDistraction(QStringLiteral("Solitaire"));

    const FocusSessionEvent event = store->currentSession()->events.last();
    EXPECT_EQ(event.type, EventType::distractingAppOpened);
    EXPECT_EQ(event.metadata,
              (FocusSessionEvent::Metadata{{QStringLiteral("app"), QStringLiteral("Solitaire")}}));
    EXPECT_EQ(store->currentSession()->distractionTimeSeconds, 0);
    tickAfter(60);
    // 60 + 60 = 120 seconds meets the 120 second goal only because the distraction took nothing
    // off the session time.
    EXPECT_TRUE(store->habitGoalReached()) << "the distraction does not reduce the goal's net time";
}

TEST_F(FocusSessionTrackingTest, EventsNeedARunningUnpausedSession)
{
    store->recordDistraction(QStringLiteral("Game"));
    store->recordTaskCompleted(QStringLiteral("Email"));
    // Recording with no session neither creates one nor fails.
    EXPECT_FALSE(store->currentSession());

    store->startSession(QStringLiteral("Work"));
    store->recordTaskCompleted(QStringLiteral("Email"));
    EXPECT_EQ(store->currentSession()->events.last().metadata,
              (FocusSessionEvent::Metadata{{QStringLiteral("title"), QStringLiteral("Email")}}));

    store->pauseSession();
    settle();
    // Taken after the pause's own write has settled, so any write from the ignored calls would
    // show.
    const int writesBefore = writes;
    store->recordDistraction(QStringLiteral("Game"));
    store->recordTaskCompleted(QStringLiteral("Report"));
    settle();
    EXPECT_EQ(store->currentSession()->events.last().type, EventType::sessionPaused)
        << "a paused session is not being watched";
    EXPECT_EQ(writes, writesBefore);
}

TEST_F(FocusSessionTrackingTest, AutoCompleteCheckWithoutAHabit)
{
    QList<std::pair<QUuid, std::optional<QUuid>>> posted;
    // The connection is tied to this local object, so it is dropped when the test returns instead
    // of staying on the shared notification center.
    QObject context;
    QObject::connect(&NotificationCenter::instance(), &NotificationCenter::checkHabitAutoCompletion, &context,
                     [&](const QUuid& session, const std::optional<QUuid>& habit) {
                         posted.append({session, habit});
                     });
    store->startSession(QStringLiteral("Solo"));
    const QUuid id = store->currentSession()->id;
    store->stopSession();
    // qWaitFor spins the event loop until exactly one post has arrived, giving up after five
    // seconds, so a queued delivery still lands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return posted.size() == 1; }, 5000));

    EXPECT_EQ(posted.first().first, id);
    EXPECT_FALSE(posted.first().second);
    EXPECT_TRUE(
        log.contains(QStringLiteral("🔔 [Focus] Posting auto-complete check - session %1, no linked habit")
                         .arg(UuidText::format(id))));
}
