/*
 * Tests the habit store's automatic completion from focus time, both after a session ends and
 * while one is running. The after-session tests insert ended focus sessions for a habit, call
 * autoCompleteAfterSession, and check the [AutoComplete] log lines, the completion rows for today,
 * the completion version and the write counter. The after-session path adds up today's focus
 * minutes against a 30 minute target. The mid-session path completes without that sum. The checks
 * run in a fixed order, and each skip leaves exactly one log line, which lets the tests pin that
 * order.
 */
#include "HabitStoreFixture.h"

#include "core/NotificationCenter.h"
#include "core/UuidText.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

// The clock stands at 09:00 on 14 March 2025 in New York; "Deep Work" completes itself after
// 30 minutes of focus a day, "Reading" does not.
class HabitAutoCompletionTest : public HabitStoreFixture
{
protected:
    // These habits are added and flagged in the database while the fixture is constructed, before
    // SetUp builds the store, so the store loads them with their flags.
    Habit deepWork = addAutoHabit("Deep Work", true);
    Habit reading = addAutoHabit("Reading", false);
    // Reported as the finished session. No focus session with this id is inserted, so it shows up
    // only in log lines and in completion rows.
    const QUuid session = uuid(500);
    LogCapture log;

    void SetUp() override { makeStore(); }

    Habit addAutoHabit(const QString& name, bool autoComplete)
    {
        Habit habit = addHabit(name);
        habit.autoCompleteFromFocus = autoComplete;
        // Rewrites the row that addHabit created, this time with the auto-complete flag set.
        habitRepo->update(habit);
        return habit;
    }

    // An ended session of the habit that started at start and lasted `seconds`.
    void addSession(const Habit& habit, const QDateTime& start, qint64 seconds) const
    {
        // The store adds up the duration. The start time decides which day the session counts for.
        FocusSession ended;
        ended.id = UuidText::create();
        ended.title = "Focus";
        ended.startTime = start;
        ended.endTime = start.addSecs(seconds);
        ended.duration = double(seconds);
        ended.habitId = habit.id;
        ended.updatedAt = *ended.endTime;
        EXPECT_TRUE(focusRepo->insert(ended));
    }

    QStringList autoCompleteLines() const { return log.lines().filter("[AutoComplete]"); }

    // source and session of the habit's completions today, e.g. "focus_auto/<session>".
    QStringList completionsToday(const Habit& habit) const
    {
        QStringList found;
        // Each row becomes source/automatic/session, with none when no session id is stored. Only
        // rows for 14 March that are not soft-deleted are read.
        for (const SqlRow& row :
             db->query("SELECT completion_source, is_automatic, focus_session_id FROM habit_completions\n"
                       "WHERE habit_id = ? AND date = '2025-03-14' AND deleted_at IS NULL",
                       {UuidText::format(habit.id)})) {
            found << QString("%1/%2/%3")
                         .arg(*row.text("completion_source"))
                         .arg(*row.integer("is_automatic"))
                         .arg(row.text("focus_session_id").value_or("none"));
        }
        return found;
    }

    QString sessionText() const { return UuidText::format(session); }
};

} // namespace

TEST_F(HabitAutoCompletionTest, AfterASessionTheChecksRunInOrder)
{
    const Habit unknown = [] {
        Habit h;
        h.id = QUuid("{11111111-2222-3333-4444-555555555555}");
        return h;
    }();
    // The cases run in order over one database, and each builds on the last. The 1799 and 1 second
    // sessions add up to the target, and the final case finds the completion made by the one
    // before it.
    const struct
    {
        const char* name;
        std::function<void()> setUp;
        std::optional<QUuid> habitId;
        QStringList expected;
    } cases[] = {
        {"no habit",
         [] {},
         std::nullopt,
         {"⏭️ [AutoComplete] Session " + sessionText() + " has no linked habit - skipping"}},
        {"a habit the store does not hold",
         [] {},
         unknown.id,
         {"⏭️ [AutoComplete] Habit 11111111-2222-3333-4444-555555555555 not found in store - skipping"}},
        {"disabled comes before completed",
         [&] { completionRepo->addCompletion(reading.id, Clock::now()); },
         reading.id,
         {"⏭️ [AutoComplete] Reading - autoCompleteFromFocus disabled"}},
        {"below the target",
         [&] { addSession(deepWork, localTime(2025, 3, 14, 7), 1799); },
         deepWork.id,
         {"📊 [AutoComplete] Deep Work: 29/30 min today",
          "⏭️ [AutoComplete] Deep Work - goal not reached yet"}},
        {"exactly the target",
         [&] { addSession(deepWork, localTime(2025, 3, 14, 8), 1); },
         deepWork.id,
         {"📊 [AutoComplete] Deep Work: 30/30 min today",
          "✅ [AutoComplete] Deep Work - goal reached, creating completion"}},
        {"completed already",
         [] {},
         deepWork.id,
         {"⏭️ [AutoComplete] Deep Work already completed today - skipping"}},
    };
    int version = store->completionVersion();
    for (const auto& c : cases) {
        c.setUp();
        // The set-up writes go around the store, so the version is bumped by hand before each
        // call.
        store->setCompletionVersion(++version); // the set-up wrote behind the store's back
        log.clear();
        writes = 0;
        store->autoCompleteAfterSession(session, c.habitId);
        EXPECT_EQ(autoCompleteLines(), c.expected) << c.name;
        // Every call raises the version exactly once on entry, whether it skips or completes.
        EXPECT_EQ(store->completionVersion(), ++version) << c.name << ": raised once on entry";
    }
    EXPECT_EQ(completionsToday(deepWork), QStringList{"focus_auto/1/" + sessionText()});
    // Reading keeps only the manual completion from its set-up. Since its flag is off, it gets no
    // automatic one.
    EXPECT_EQ(completionsToday(reading).size(), 1) << "the manual one only";
    EXPECT_TRUE(store->isAutoCompletedToday(deepWork));
}

TEST_F(HabitAutoCompletionTest, TwoSessionsAddUpToTheTarget)
{
    addSession(deepWork, localTime(2025, 3, 14, 7), 20 * 60);
    store->autoCompleteAfterSession(session, deepWork.id);
    EXPECT_TRUE(log.contains("📊 [AutoComplete] Deep Work: 20/30 min today"));
    EXPECT_TRUE(completionsToday(deepWork).isEmpty());
    EXPECT_EQ(writes, 0);

    addSession(deepWork, localTime(2025, 3, 14, 8), 20 * 60);
    store->autoCompleteAfterSession(session, deepWork.id);
    EXPECT_TRUE(log.contains("📊 [AutoComplete] Deep Work: 40/30 min today"));
    EXPECT_EQ(completionsToday(deepWork), QStringList{"focus_auto/1/" + sessionText()});
    EXPECT_EQ(writes, 1);
    // Two calls and one rise each: the completion itself adds no extra rise on this path.
    EXPECT_EQ(store->completionVersion(), 2);
}

TEST_F(HabitAutoCompletionTest, ASessionFromBeforeMidnightCountsForThePreviousDay)
{
    // The hour runs from 23:30 to 00:30, half of it on the 14th. The whole session still counts
    // for the 13th by its start time, so today shows 0 minutes.
    addSession(deepWork, localTime(2025, 3, 13, 23, 30), 3600);
    store->autoCompleteAfterSession(session, deepWork.id);
    EXPECT_EQ(autoCompleteLines(), (QStringList{"📊 [AutoComplete] Deep Work: 0/30 min today",
                                                "⏭️ [AutoComplete] Deep Work - goal not reached yet"}));
}

TEST_F(HabitAutoCompletionTest, TheNotificationReachesTheStore)
{
    addSession(deepWork, localTime(2025, 3, 14, 7), 1800);
    QSignalSpy version(store.get(), &HabitStore::completionVersionChanged);

    NotificationCenter::instance().postCheckHabitAutoCompletion(QUuid(), deepWork.id);
    EXPECT_EQ(version.count(), 0) << "no session id: ignored without a log line";
    EXPECT_TRUE(autoCompleteLines().isEmpty());

    // A null habit uuid is treated the same as no linked habit.
    NotificationCenter::instance().postCheckHabitAutoCompletion(session, QUuid());
    EXPECT_EQ(autoCompleteLines(), QStringList{"⏭️ [AutoComplete] Session " + sessionText() +
                                               " has no linked habit - skipping"});

    NotificationCenter::instance().postCheckHabitAutoCompletion(session, deepWork.id);
    EXPECT_EQ(completionsToday(deepWork), QStringList{"focus_auto/1/" + sessionText()});
    // Two rises, from the null-habit post and this one. The post with no session id raised none.
    EXPECT_EQ(version.count(), 2);
    EXPECT_EQ(writes, 1);

    // Destroying the store must also end its subscription to the shared notification center.
    store.reset();
    log.clear();
    NotificationCenter::instance().postCheckHabitAutoCompletion(session, deepWork.id);
    EXPECT_TRUE(autoCompleteLines().isEmpty()) << "a destroyed store no longer observes";
}

TEST_F(HabitAutoCompletionTest, MidSessionChecksRunInOrder)
{
    FocusSession running;
    running.id = session;
    // A copy of Deep Work, flags included, under an id with no row in the habits table. The store
    // holds it, but the database refuses its completion.
    Habit absent = deepWork;
    absent.id = uuid(404);
    absent.name = "Not in the table";
    const struct
    {
        const char* name;
        QUuid habitId;
        QStringList expected;
        int versionRise;
        int writes;
    } cases[] = {
        {"not held",
         uuid(405),
         {"⏭️ [AutoComplete] Habit " + idText(405) + " not found - mid-session complete skipped"},
         0,
         0},
        {"disabled", reading.id, {"⏭️ [AutoComplete] Reading - autoCompleteFromFocus disabled"}, 0, 0},
        {"refused by the database",
         absent.id,
         {"✅ [AutoComplete] Not in the table - mid-session goal reached, creating completion"},
         0,
         0},
        {"completes without a focus query",
         deepWork.id,
         {"✅ [AutoComplete] Deep Work - mid-session goal reached, creating completion"},
         1,
         1},
        {"completed already", deepWork.id, {"⏭️ [AutoComplete] Deep Work already completed today"}, 0, 0},
    };
    // Puts absent into the store's list without writing it to the database.
    store->setHabits({deepWork, reading, absent});
    for (const auto& c : cases) {
        log.clear();
        writes = 0;
        const int before = store->completionVersion();
        store->autoCompleteMidSession(c.habitId, running);
        EXPECT_EQ(autoCompleteLines(), c.expected) << c.name;
        // The mid-session path raises the version only when a completion is stored. A refused one
        // raises nothing, even though it logs that it is creating one.
        EXPECT_EQ(store->completionVersion() - before, c.versionRise) << c.name;
        EXPECT_EQ(writes, c.writes) << c.name;
    }
    EXPECT_EQ(completionsToday(deepWork), QStringList{"focus_auto/1/" + sessionText()});

    log.clear();
    store->autoCompleteAfterSession(session, deepWork.id);
    EXPECT_EQ(autoCompleteLines(),
              QStringList{"⏭️ [AutoComplete] Deep Work already completed today - skipping"});
    // One rise from the mid-session completion and one from the after-session call's entry.
    EXPECT_EQ(store->completionVersion(), 2) << "once for each path";
}

TEST_F(HabitAutoCompletionTest, AHabitCompletedByHandIsNotCompletedAgain)
{
    store->completeToday(deepWork);
    addSession(deepWork, localTime(2025, 3, 14, 7), 3600);
    store->autoCompleteAfterSession(session, deepWork.id);
    store->autoCompleteMidSession(deepWork.id, FocusSession{});
    EXPECT_EQ(autoCompleteLines(),
              (QStringList{"⏭️ [AutoComplete] Deep Work already completed today - skipping",
                           "⏭️ [AutoComplete] Deep Work already completed today"}));
    EXPECT_EQ(completionsToday(deepWork), QStringList{"manual/0/none"});
    // A manual completion counts as completed for both paths, but not as an automatic one.
    EXPECT_FALSE(store->isAutoCompletedToday(deepWork));
}
