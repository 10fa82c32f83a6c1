/*
 * Exercises FocusSessionRepository: full round trips of sessions including paused state, habit
 * link and JSON-encoded events; list ordering and soft deletion; the per-column rules of the
 * static decodeRow and decodeEvents; and the habit focus sums from focusSecondsForHabitOnDay and
 * totalFocusSecondsForHabit. The repository reads the fixture clock for the insert stamp and to
 * decide the current local day, so moving it with advanceSeconds or set shifts those results. Raw
 * SQL inserts place rows the repository would not write, to show how reading treats them.
 */
#include "RepositoryTest.h"

#include "core/UuidText.h"
#include "database/FocusSessionRepository.h"

using namespace lirn;
using namespace lirn::test;

namespace {

// The clock stands at 08:00 on 14 March 2025 in New York.
class FocusSessionRepositoryTest : public RepositoryTest
{
protected:
    FocusSessionRepository sessions{db};

    // endedAfter sets duration and an endTime that many seconds later, cut to milliseconds; 1500.5
    // gives an end 1500500 ms after start. Without it the session is running.
    FocusSession session(int n, const QDateTime& start, std::optional<double> endedAfter = std::nullopt) const
    {
        FocusSession session;
        session.id = uuid(n);
        session.title = QStringLiteral("Session %1").arg(n);
        session.startTime = start;
        if (endedAfter) {
            session.endTime = start.addMSecs(qint64(*endedAfter * 1000));
            session.duration = *endedAfter;
        }
        session.updatedAt = start;
        return session;
    }

    // An ended session of the habit; distraction seconds as stored or pulled.
    void ended(int n, const QDateTime& start, double duration, qint64 distraction, const QUuid& habit)
    {
        FocusSession s = session(n, start, duration);
        s.distractionTimeSeconds = distraction;
        s.habitId = habit;
        ASSERT_TRUE(sessions.insert(s));
    }

    // Event ids are offset by 100 so they stay apart from session ids.
    FocusSessionEvent event(int n, const QDateTime& at, FocusSessionEvent::EventType type) const
    {
        return {uuid(100 + n), at, type, std::nullopt};
    }

    // A row with only id, title and start_time, which decodes; tests change one column at a time
    // through with().
    const Columns validRow{
        {"id", "'" + idText(1) + "'"},
        {"title", "'Deep work'"},
        {"start_time", "'2025-03-14T12:00:00.000Z'"},
    };
};

} // namespace

TEST_F(FocusSessionRepositoryTest, WritesAndReadsBackASession)
{
    // The start carries 250 ms and the duration a half second, to check sub-second precision on
    // the session itself.
    FocusSession full = session(1, utcTime(2025, 3, 14, 11, 0, 0, 250), 1500.5);
    full.isPaused = true;
    full.pausedAt = utcTime(2025, 3, 14, 11, 10);
    full.totalPausedTime = 61.5;
    full.distractionTimeSeconds = 30;
    full.habitId = uuid(2);
    full.updatedAt = utcTime(2025, 3, 14, 11, 30, 0, 1);
    full.events = {
        event(1, utcTime(2025, 3, 14, 11, 0, 0, 250), FocusSessionEvent::EventType::sessionStarted),
        {uuid(102), utcTime(2025, 3, 14, 11, 5, 7, 999), FocusSessionEvent::EventType::distractingAppOpened,
         FocusSessionEvent::Metadata{{"app", "Browser"}}}};
    ASSERT_TRUE(sessions.insert(full));

    // created_at comes from the clock rather than the record, while updated_at keeps the record's
    // own value down to the millisecond.
    const SqlRow stored = row("focus_sessions", idText(1));
    EXPECT_EQ(stored.text("created_at"), "2025-03-14T12:00:00.000Z") << "the time of the insert";
    EXPECT_EQ(stored.text("updated_at"), "2025-03-14T11:30:00.001Z");
    EXPECT_EQ(stored.text("sync_status"), "pending");
    // The event at 11:00:00.250 is written to the JSON in whole seconds, with no fraction.
    EXPECT_EQ(stored.text("events")->count("T11:00:00Z"), 1) << stored.text("events")->toStdString();
    // Insert queues no sync key.
    EXPECT_TRUE(queued().isEmpty());

    const auto read = sessions.fetchById(uuid(1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, full.title);
    EXPECT_EQ(read->startTime, full.startTime);
    EXPECT_EQ(read->endTime, full.endTime);
    EXPECT_EQ(read->duration, 1500.5);
    EXPECT_TRUE(read->isPaused);
    EXPECT_EQ(read->pausedAt, full.pausedAt);
    EXPECT_EQ(read->totalPausedTime, 61.5);
    EXPECT_EQ(read->distractionTimeSeconds, 30);
    EXPECT_EQ(read->habitId, uuid(2));
    EXPECT_EQ(read->updatedAt, full.updatedAt);
    ASSERT_EQ(read->events.size(), 2);
    EXPECT_EQ(read->events[0].timestamp, utcTime(2025, 3, 14, 11, 0, 0)) << "event times keep whole seconds";
    // 11:05:07.999 is cut, not rounded, to 11:05:07.
    EXPECT_EQ(read->events[1].timestamp, utcTime(2025, 3, 14, 11, 5, 7));
    EXPECT_EQ(read->events[1].metadata, full.events[1].metadata);

    // Moving the clock ten minutes shows that update leaves created_at at the insert instant.
    clock->advanceSeconds(600);
    full.title = "Renamed";
    ASSERT_TRUE(sessions.update(full));
    EXPECT_EQ(row("focus_sessions", idText(1)).text("created_at"), "2025-03-14T12:00:00.000Z");
    EXPECT_EQ(sessions.fetchById(uuid(1))->title, "Renamed");
    EXPECT_FALSE(sessions.insert(full)) << "the id is taken";
}

TEST_F(FocusSessionRepositoryTest, ListsLatestStartFirstAndKeepsRunningSessions)
{
    ASSERT_TRUE(sessions.insert(session(1, utcTime(2025, 3, 13, 9), 600)));
    ASSERT_TRUE(sessions.insert(session(2, utcTime(2025, 3, 14, 9))));
    ASSERT_TRUE(sessions.insert(session(3, utcTime(2025, 3, 12, 9), 600)));
    // Row 4's start_time lacks milliseconds, a form decodeRow rejects, so the listing skips and
    // logs it.
    exec("INSERT INTO focus_sessions (id, title, start_time, created_at, updated_at) VALUES (?, 'x', "
         "'2025-03-14T10:00:00Z', 'c', 'u')",
         {idText(4)});
    ASSERT_TRUE(sessions.softDelete(uuid(3)));

    LogCapture log;
    // Latest start first: session 2 (14 March, running), then session 1 (13 March); session 3 is
    // soft-deleted.
    const QList<FocusSession> listed = sessions.fetchAll();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].id, uuid(2));
    EXPECT_FALSE(listed[0].endTime) << "running";
    EXPECT_EQ(listed[1].id, uuid(1));
    EXPECT_TRUE(log.containsPrefix("⚠️ [DB] Skipped an unreadable focus_sessions row (id " + idText(4)));
    EXPECT_FALSE(sessions.fetchById(uuid(4)));
    EXPECT_FALSE(sessions.fetchById(uuid(3)));
}

TEST_F(FocusSessionRepositoryTest, SoftDeleteQueuesEvenWithoutARow)
{
    // Deleting an id with no row still returns true and queues its key.
    ASSERT_TRUE(sessions.softDelete(uuid(9)));
    EXPECT_EQ(queued(), QStringList{"focus_sessions/" + idText(9)});
}

TEST_F(FocusSessionRepositoryTest, DecodesRowsByTheirRules)
{
    const auto read = [this](const Columns& columns) {
        return FocusSessionRepository::decodeRow(selectRow(columns));
    };
    const auto plain = read(validRow);
    ASSERT_TRUE(plain);
    // With updated_at absent it falls back to start_time; duration reads 0 and events are empty.
    EXPECT_EQ(plain->updatedAt, plain->startTime);
    EXPECT_EQ(plain->duration, 0);
    EXPECT_TRUE(plain->events.isEmpty());

    // start_time must be text with milliseconds; the second-precision and integer forms both
    // reject the row.
    EXPECT_FALSE(read(with(validRow, "start_time", "'2025-03-14T12:00:00Z'")));
    EXPECT_FALSE(read(with(validRow, "start_time", "5")));
    EXPECT_FALSE(read(with(validRow, "title", "")));
    // An empty updated_at also falls back to start_time, 12:00 UTC.
    EXPECT_EQ(read(with(validRow, "updated_at", "''"))->updatedAt, utcTime(2025, 3, 14, 12));
    EXPECT_FALSE(read(with(validRow, "end_time", "'later'"))->endTime) << "reads as running";
    EXPECT_EQ(read(with(validRow, "duration", "1500"))->duration, 0) << "an integer is no REAL";
    // A REAL distraction_time_seconds reads as 0 here, although readInt would cut 12.5 to 12.
    EXPECT_EQ(read(with(validRow, "distraction_time_seconds", "12.5"))->distractionTimeSeconds, 0);
    // An unparsable habit_id leaves no habit but keeps the row.
    EXPECT_FALSE(read(with(validRow, "habit_id", "'habit'"))->habitId);
}

TEST_F(FocusSessionRepositoryTest, DropsOnlyTheEventsThatDoNotRead)
{
    const QString good = R"({"id":"00000000-0000-0000-0000-000000000101","timestamp":"2025-03-14T11:00:00Z",)"
                         R"("type":"session_started"})";
    const QString fractional = R"({"id":"00000000-0000-0000-0000-000000000102",)"
                               R"("timestamp":"2025-03-14T11:05:00.500Z","type":"milestone_30min"})";
    const QString unknownType = R"({"id":"00000000-0000-0000-0000-000000000103",)"
                                R"("timestamp":"2025-03-14T11:06:00Z","type":"coffee_break"})";
    // Each case pairs raw events text, or NULL, with the number of events decodeEvents keeps.
    const struct
    {
        std::optional<QString> text;
        int events;
    } cases[] = {
        {std::nullopt, 0},
        {"[]", 0},
        {"[{", 0},
        {"{}", 0},
        {"[" + good + "]", 1},
        {"[" + good + "," + unknownType + "," + fractional + "]", 2},
        {"[" + good + ", 7]", 1},
    };
    // NULL, an empty array, broken JSON and a bare object give no events; inside an array, an
    // unknown type or a non-object element is dropped while the others are kept.
    for (const auto& c : cases) {
        EXPECT_EQ(FocusSessionRepository::decodeEvents(c.text).size(), c.events)
            << c.text.value_or("NULL").toStdString();
    }
    const auto events =
        FocusSessionRepository::decodeEvents("[" + good + "," + unknownType + "," + fractional + "]");
    // Index 1 is the fractional event because the unknown type was dropped; its 500 ms are kept on
    // reading, though writing uses whole seconds.
    EXPECT_EQ(events[1].timestamp, utcTime(2025, 3, 14, 11, 5, 0, 500));
    EXPECT_EQ(events[1].type, FocusSessionEvent::EventType::milestone30Min);

    LogCapture log;
    const auto session = FocusSessionRepository::decodeRow(
        selectRow(with(validRow, "events", "'[" + good + "," + unknownType + "]'")));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->events.size(), 1);
    // The log names the session and the index of the dropped element, here 1 for the unknown type.
    EXPECT_TRUE(
        log.containsPrefix("⚠️ [Focus] Session " + idText(1) + ": dropped unreadable events (event 1: "));

    EXPECT_EQ(FocusSessionRepository::encodeEvents({}), "[]");
}

TEST_F(FocusSessionRepositoryTest, SumsNetFocusOfEndedSessions)
{
    const QString habitText = QStringLiteral("ABCDEF00-0000-0000-0000-000000000050");
    // Uppercase habit text, so raw row 8 can store a lowercased form of the same id.
    const QUuid habit = *UuidText::parse(habitText);
    ended(1, localTime(2025, 3, 14, 6), 1500, 0, habit);      // today
    ended(2, localTime(2025, 3, 14, 7), 1500, 1800, habit);   // distraction beyond duration: 0
    ended(3, localTime(2025, 3, 13, 23, 50), 3000, 0, habit); // started yesterday, ran past midnight
    ended(4, localTime(2025, 3, 14, 7, 30), 299.9, 0, habit); // fractions are cut off at the end
    ended(5, localTime(2025, 3, 14, 5), 1000, 0, uuid(51));   // another habit
    ASSERT_TRUE(sessions.insert([&] {
        // A running session of the same habit; having no end, it adds to neither sum.
        FocusSession running = session(6, localTime(2025, 3, 14, 7, 45));
        running.habitId = habit;
        return running;
    }()));
    // Soft-deleted, so its 500 seconds are left out.
    ended(7, localTime(2025, 3, 14, 4), 500, 0, habit);
    ASSERT_TRUE(sessions.softDelete(uuid(7)));
    // Row 8 differs from counted row 9 mainly in its lowercased habit text; since it adds nothing,
    // that text does not match the habit.
    exec(
        "INSERT INTO focus_sessions (id, title, start_time, end_time, duration, habit_id, created_at, "
        "updated_at) "
        "VALUES (?, 'lower', ?, ?, 100, lower(?), 'c', 'u')",
        {idText(8), sqlInstant(localTime(2025, 3, 14, 3)), sqlInstant(localTime(2025, 3, 14, 4)), habitText});
    // A non-null but unparsable end_time still counts the session as ended, adding its 200
    // seconds.
    exec("INSERT INTO focus_sessions (id, title, start_time, end_time, duration, habit_id, created_at, "
         "updated_at) "
         "VALUES (?, 'unparsable end', ?, 'soon', 200, ?, 'c', 'u')",
         {idText(9), sqlInstant(localTime(2025, 3, 14, 2)), habitText});

    // The day sum takes only sessions that start on the clock's local day, so session 3 from 23:50
    // yesterday is in the total but not in the day.
    EXPECT_EQ(sessions.focusSecondsForHabitOnDay(habit), 1500 + 0 + 299 + 200);
    EXPECT_EQ(sessions.totalFocusSecondsForHabit(habit), 1500 + 0 + 3000 + 299 + 200);
    // A habit with no sessions sums to 0 rather than failing.
    EXPECT_EQ(sessions.focusSecondsForHabitOnDay(uuid(99)), 0);
    EXPECT_EQ(sessions.totalFocusSecondsForHabit(uuid(99)), 0);

    // At 00:30 on 15 March, every session started on the 14th falls on the previous day.
    clock->set(localTime(2025, 3, 15, 0, 30));
    EXPECT_EQ(sessions.focusSecondsForHabitOnDay(habit), 0) << "yesterday's sessions no longer count";
}

TEST_F(FocusSessionRepositoryTest, ReadsIntegersFromEitherKind)
{
    // REALs are cut toward zero, so 1799.9 gives 1799 and -0.5 gives 0; integers pass through;
    // text and NULL give 0.
    EXPECT_EQ(FocusSessionRepository::readInt(SqlValue{1799.9}), 1799);
    EXPECT_EQ(FocusSessionRepository::readInt(SqlValue{-0.5}), 0);
    EXPECT_EQ(FocusSessionRepository::readInt(SqlValue{qint64(42)}), 42);
    EXPECT_EQ(FocusSessionRepository::readInt(SqlValue{QStringLiteral("42")}), 0);
    EXPECT_EQ(FocusSessionRepository::readInt(SqlValue{}), 0);
}
