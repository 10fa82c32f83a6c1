/*
 * Tests the FocusSession model: creation, event logging, elapsed time with pauses, milestone
 * detection, duration text, the event-type names, and the JSON form of an event list. Sessions are
 * built relative to kStart, and times are given as minutes after it. Methods that take an instant
 * also have an overload that reads the fake clock, checked at the end of several tests. Events
 * live in session.events, and milestonesReached consults that list to avoid repeating a milestone.
 */
#include "model/FocusSession.h"

#include "support/FakeClock.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using lirn::FocusSession;
using lirn::FocusSessionEvent;
using lirn::JsonDateStrategy;
using EventType = lirn::FocusSessionEvent::EventType;
using lirn::test::ScopedFakeClock;
using lirn::test::utcTime;

namespace {

const QDateTime kStart = utcTime(2026, 3, 8, 14, 0, 0);

// Fractional minutes keep their milliseconds: 0.5/60 minutes is 500 ms.
QDateTime minutesAfterStart(double minutes)
{
    return kStart.addMSecs(qint64(minutes * 60'000));
}

FocusSession runningSession()
{
    FocusSession session{
        .id = QUuid::createUuid(), .title = "Focus", .startTime = kStart, .updatedAt = kStart};
    return session;
}

// endTime is one minute in, but duration is set separately. The ElapsedTime case shows the stored
// duration wins.
FocusSession endedSession(double duration)
{
    FocusSession session = runningSession();
    session.endTime = minutesAfterStart(1);
    session.duration = duration;
    return session;
}

// Events pre-logged at kStart, used to check that milestones already logged are not reported
// again.
FocusSession withEvents(std::initializer_list<EventType> types)
{
    FocusSession session = runningSession();
    for (const EventType type : types) {
        session.events.append(FocusSessionEvent{QUuid::createUuid(), kStart, type, std::nullopt});
    }
    return session;
}

} // namespace

// A new session starts running at the clock time with one sessionStarted event. The event has its
// own id, and each call gets a fresh session id.
TEST(FocusSession, NewSessionStartsRunningNow)
{
    ScopedFakeClock clock(utcTime(2026, 3, 8, 14, 0, 0, 250));
    const FocusSession session = FocusSession::newSession("Deep work");
    EXPECT_FALSE(session.id.isNull());
    EXPECT_EQ(session.title, "Deep work");
    EXPECT_EQ(session.startTime, clock->currentTime());
    EXPECT_EQ(session.updatedAt, clock->currentTime());
    EXPECT_FALSE(session.endTime);
    EXPECT_EQ(session.duration, 0);
    EXPECT_FALSE(session.isPaused);
    EXPECT_FALSE(session.pausedAt);
    EXPECT_EQ(session.totalPausedTime, 0);
    EXPECT_EQ(session.distractionTimeSeconds, 0);
    EXPECT_FALSE(session.habitId);
    EXPECT_FALSE(session.deletedAt);
    ASSERT_EQ(session.events.size(), 1);
    EXPECT_EQ(session.events[0].type, EventType::sessionStarted);
    EXPECT_EQ(session.events[0].timestamp, clock->currentTime());
    EXPECT_FALSE(session.events[0].metadata);
    EXPECT_NE(session.events[0].id, session.id);
    EXPECT_NE(FocusSession::newSession("Deep work").id, session.id);
}

// addEvent appends an event stamped with the clock time and carrying the given metadata, or none.
// It does not touch updatedAt, which stays at kStart after 90 seconds.
TEST(FocusSession, AddEventAppendsAtTheEndStampedNow)
{
    ScopedFakeClock clock(kStart);
    FocusSession session = FocusSession::newSession("Focus");
    clock->advanceSeconds(90);
    session.addEvent(EventType::taskCompleted, FocusSessionEvent::Metadata{{"title", "Reply to Ann"}});
    session.addEvent(EventType::sessionPaused);
    ASSERT_EQ(session.events.size(), 3);
    EXPECT_EQ(session.events[1].type, EventType::taskCompleted);
    EXPECT_EQ(session.events[1].timestamp, kStart.addSecs(90));
    EXPECT_EQ(session.events[1].metadata, (FocusSessionEvent::Metadata{{"title", "Reply to Ann"}}));
    EXPECT_EQ(session.events[2].type, EventType::sessionPaused);
    EXPECT_FALSE(session.events[2].metadata);
    EXPECT_NE(session.events[1].id, session.events[2].id);
    EXPECT_EQ(session.updatedAt, kStart);
}

// An ended session reports its stored duration. Otherwise elapsed time is the end point minus
// startTime minus totalPausedTime, where the end point is pausedAt while paused and now otherwise.
// A paused session with no pausedAt counts as running. For example, pausedAgain gives 1200 − 300 =
// 900 even when seen at 30 minutes. There is no clamp: 300 − 600 = −300.
TEST(FocusSession, ElapsedTime)
{
    struct Case
    {
        const char* name;
        FocusSession session;
        double nowMinutes;
        double expectedSeconds;
    };
    FocusSession paused = runningSession();
    paused.isPaused = true;
    paused.pausedAt = minutesAfterStart(10);
    FocusSession resumed = runningSession();
    resumed.totalPausedTime = 300;
    FocusSession pausedAgain = resumed;
    pausedAgain.isPaused = true;
    pausedAgain.pausedAt = minutesAfterStart(20);
    FocusSession pausedWithoutInstant = runningSession();
    pausedWithoutInstant.isPaused = true;
    FocusSession overPaused = runningSession();
    overPaused.totalPausedTime = 600;

    const Case cases[] = {
        {"ended: stored duration", endedSession(1234.5), 24 * 60 * 30, 1234.5},
        {"running", runningSession(), 10, 600},
        {"paused at 10, seen 5 minutes later", paused, 15, 600},
        {"resumed after a 5 minute pause", resumed, 15, 600},
        {"counting on after resuming", resumed, 20, 900},
        {"second pause running", pausedAgain, 30, 900},
        {"paused without a pause instant", pausedWithoutInstant, 10, 600},
        {"not clamped", overPaused, 5, -300},
        {"milliseconds count", runningSession(), 0.5 / 60, 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.session.elapsedTime(minutesAfterStart(c.nowMinutes)), c.expectedSeconds) << c.name;
    }

    // The overload without an instant reads the clock: 15 minutes in, still paused at 10, gives
    // 600.
    ScopedFakeClock clock(minutesAfterStart(15));
    EXPECT_DOUBLE_EQ(paused.elapsedTime(), 600);
}

// Returns every 30-minute step from 30 to 180 that has been reached and is not yet logged, in
// ascending order. A jump reports all skipped milestones at once, and gaps in the log are filled.
// Negative minutes or all six logged give nothing.
TEST(FocusSession, MilestonesReached)
{
    struct Case
    {
        const char* name;
        FocusSession session;
        qint64 minutes;
        QList<EventType> expected;
    };
    const Case cases[] = {
        {"29 minutes", runningSession(), 29, {}},
        {"30 minutes", runningSession(), 30, {EventType::milestone30Min}},
        {"30 minutes, already logged", withEvents({EventType::milestone30Min}), 30, {}},
        {"jump from 29 to 95",
         runningSession(),
         95,
         {EventType::milestone30Min, EventType::milestone60Min, EventType::milestone90Min}},
        {"200 minutes, nothing logged",
         runningSession(),
         200,
         {EventType::milestone30Min, EventType::milestone60Min, EventType::milestone90Min,
          EventType::milestone120Min, EventType::milestone150Min, EventType::milestone180Min}},
        {"60 logged, 30 missing", withEvents({EventType::milestone60Min}), 60, {EventType::milestone30Min}},
        {"gap in the middle",
         withEvents({EventType::milestone30Min, EventType::milestone90Min}),
         120,
         {EventType::milestone60Min, EventType::milestone120Min}},
        {"all six logged",
         withEvents({EventType::milestone30Min, EventType::milestone60Min, EventType::milestone90Min,
                     EventType::milestone120Min, EventType::milestone150Min, EventType::milestone180Min}),
         600,
         {}},
        {"negative minutes", runningSession(), -5, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.session.milestonesReached(c.minutes), c.expected) << c.name;
    }
}

// Fractional seconds are cut off, not rounded, so 59.9 becomes 00:59. Under an hour the text is
// MM:SS; from an hour it is H:MM:SS with unbounded hours. The huge input still yields a finite
// hour count.
TEST(FocusSession, FormattedDuration)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},        {307, "05:07"},        {59.9, "00:59"},
        {3599.9, "59:59"},   {3600, "1:00:00"},     {3723, "1:02:03"},
        {36000, "10:00:00"}, {360000, "100:00:00"}, {1e300, "2500000000000:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(endedSession(c.seconds).formattedDuration(), c.text) << c.seconds;
    }
    // 62.05 minutes is 3723 seconds, shown as 1:02:03.
    EXPECT_EQ(runningSession().formattedDuration(minutesAfterStart(62.05)), "1:02:03");
    ScopedFakeClock clock(minutesAfterStart(5).addSecs(7));
    EXPECT_EQ(runningSession().formattedDuration(), "05:07");
}

// Raw values are snake_case. eventTypeFromRaw needs an exact, case-sensitive match and returns
// nothing for unknown names. allEventTypes lists the kinds in the same order as the table below.
TEST(FocusSessionEvent, KindsRawValuesAndTitles)
{
    struct Case
    {
        EventType type;
        const char* raw;
        const char* title;
    };
    const Case cases[] = {
        {EventType::sessionStarted, "session_started", "Session Started"},
        {EventType::sessionPaused, "session_paused", "Session Paused"},
        {EventType::sessionResumed, "session_resumed", "Session Resumed"},
        {EventType::sessionEnded, "session_ended", "Session Ended"},
        {EventType::milestone30Min, "milestone_30min", "30 Minutes Focused"},
        {EventType::milestone60Min, "milestone_60min", "1 Hour Focused"},
        {EventType::milestone90Min, "milestone_90min", "1.5 Hours Focused"},
        {EventType::milestone120Min, "milestone_120min", "2 Hours Focused"},
        {EventType::milestone150Min, "milestone_150min", "2.5 Hours Focused"},
        {EventType::milestone180Min, "milestone_180min", "3 Hours Focused"},
        {EventType::distractingAppOpened, "distracting_app_opened", "Distraction Detected"},
        {EventType::taskCompleted, "task_completed", "Task Completed"},
        {EventType::habitCompleted, "habit_completed", "Habit Goal Reached"},
    };
    QList<EventType> inOrder;
    for (const Case& c : cases) {
        EXPECT_EQ(rawValue(c.type), c.raw);
        EXPECT_EQ(displayTitle(c.type), c.title);
        EXPECT_EQ(lirn::eventTypeFromRaw(QString::fromLatin1(c.raw)), c.type) << c.raw;
        inOrder << c.type;
    }
    EXPECT_EQ(lirn::allEventTypes(), inOrder);
    EXPECT_FALSE(lirn::eventTypeFromRaw(u"sessionStarted"));
    EXPECT_FALSE(lirn::eventTypeFromRaw(u"Session_Started"));
    EXPECT_FALSE(lirn::eventTypeFromRaw(u"milestone_240min"));
}

// listToJson writes timestamps with milliseconds and omits metadata when it is nullopt. An empty
// metadata map is kept, so the list reads back equal. A single unknown type fails the whole list,
// and the error names the event's index.
TEST(FocusSessionEvent, ListJsonAsTheEventsColumnKeepsIt)
{
    const auto dates = JsonDateStrategy::Iso8601Fractional;
    const QList<FocusSessionEvent> events = {
        {QUuid::createUuid(), utcTime(2026, 3, 8, 14, 0, 0, 125), EventType::sessionStarted, std::nullopt},
        {QUuid::createUuid(), utcTime(2026, 3, 8, 14, 3, 0, 999), EventType::distractingAppOpened,
         FocusSessionEvent::Metadata{{"app", "org.telegram.desktop"}}},
        {QUuid::createUuid(), utcTime(2026, 3, 8, 14, 5), EventType::habitCompleted,
         FocusSessionEvent::Metadata{}},
    };
    const QJsonArray array = FocusSessionEvent::listToJson(events, dates);
    ASSERT_EQ(array.size(), 3);
    EXPECT_FALSE(array[0].toObject().contains("metadata"));
    EXPECT_EQ(array[0].toObject().value("timestamp"), "2026-03-08T14:00:00.125Z");
    EXPECT_EQ(array[1].toObject().value("type"), "distracting_app_opened");
    EXPECT_EQ(array[1].toObject().value("metadata").toObject().value("app"), "org.telegram.desktop");
    EXPECT_EQ(FocusSessionEvent::listFromJson(array, dates), events);

    QJsonArray damaged = array;
    QJsonObject unknown = damaged[1].toObject();
    unknown.insert("type", "app_switched");
    damaged.replace(1, unknown);
    QString error;
    EXPECT_FALSE(FocusSessionEvent::listFromJson(damaged, dates, &error));
    EXPECT_TRUE(error.startsWith("event 1: ")) << error.toStdString();
}
