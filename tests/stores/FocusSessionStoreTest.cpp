#include "FocusStoreFixture.h"

#include "core/UuidText.h"
#include "stores/HabitStore.h"

#include <QSignalSpy>
#include <QThread>

using namespace lirn;
using namespace lirn::test;
using EventType = FocusSessionEvent::EventType;

namespace {

class FocusSessionStoreTest : public FocusStoreFixture
{};

const QUuid kHabit = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));

} // namespace

TEST_F(FocusSessionStoreTest, StartSavesAtOnceAndRunsTheTick)
{
    QSignalSpy changed(&NotificationCenter::instance(), &NotificationCenter::focusSessionChanged);
    store->startSession(QStringLiteral("Deep work"));

    ASSERT_TRUE(store->currentSession());
    const FocusSession session = *store->currentSession();
    EXPECT_EQ(session.title, QStringLiteral("Deep work"));
    EXPECT_EQ(session.startTime, clock->currentTime());
    EXPECT_EQ(store->sessions().value(0).id, session.id) << "a started session is put in front of the list";
    // Saved on the main thread before start returns, and reported.
    const auto row = stored(session.id);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->endTime);
    EXPECT_EQ(eventTypes(*row), QList{EventType::sessionStarted});
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(db->pendingSyncItems().size(), 1);
    EXPECT_TRUE(store->isTimerRunning());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FocusSessionStoreTest, PauseResumeAndStopWhilePaused)
{
    store->startSession(QStringLiteral("Writing"));
    const QUuid id = store->currentSession()->id;
    advance(600);

    QSignalSpy changed(&NotificationCenter::instance(), &NotificationCenter::focusSessionChanged);
    store->pauseSession();
    EXPECT_TRUE(store->currentSession()->isPaused);
    EXPECT_EQ(store->currentSession()->pausedAt, clock->currentTime());
    EXPECT_FALSE(store->isTimerRunning());
    settle();
    EXPECT_EQ(writes, 2) << "the pause is written on the write queue, then reported";
    EXPECT_TRUE(stored(id)->isPaused);

    advance(60);
    store->resumeSession();
    EXPECT_FALSE(store->currentSession()->isPaused);
    EXPECT_FALSE(store->currentSession()->pausedAt);
    EXPECT_DOUBLE_EQ(store->currentSession()->totalPausedTime, 60);
    EXPECT_TRUE(store->isTimerRunning());

    advance(300);
    store->pauseSession();
    advance(120);
    store->stopSession();
    EXPECT_EQ(changed.count(), 0) << "pause and resume post nothing; stop posts after it returns";
    settle();

    ASSERT_TRUE(store->completedSessionForSummary());
    const FocusSession done = *store->completedSessionForSummary();
    EXPECT_DOUBLE_EQ(done.duration, 900) << "600 + 300 s active; the open pause is left out";
    EXPECT_DOUBLE_EQ(done.totalPausedTime, 60);
    EXPECT_FALSE(done.isPaused);
    EXPECT_FALSE(done.pausedAt);
    EXPECT_EQ(done.endTime, clock->currentTime());
    const QList<EventType> expected{EventType::sessionStarted, EventType::sessionPaused,
                                    EventType::sessionResumed, EventType::sessionPaused,
                                    EventType::sessionEnded};
    EXPECT_EQ(eventTypes(done), expected);
    EXPECT_EQ(eventTypes(*stored(id)), expected);
    EXPECT_FALSE(store->currentSession());
    EXPECT_FALSE(store->isTimerRunning());
    EXPECT_TRUE(store->showSessionSummary());
}

TEST_F(FocusSessionStoreTest, OperationsThatDoNotApplyChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(FocusSessionStore&)> arrange;
        std::function<void(FocusSessionStore&)> act;
    };
    const Case cases[] = {
        {"pause while idle", [](FocusSessionStore&) {}, [](FocusSessionStore& s) { s.pauseSession(); }},
        {"resume while idle", [](FocusSessionStore&) {}, [](FocusSessionStore& s) { s.resumeSession(); }},
        {"stop while idle", [](FocusSessionStore&) {}, [](FocusSessionStore& s) { s.stopSession(); }},
        {"resume while running", [](FocusSessionStore& s) { s.startSession(QStringLiteral("A")); },
         [](FocusSessionStore& s) { s.resumeSession(); }},
        {"pause while paused",
         [](FocusSessionStore& s) {
             s.startSession(QStringLiteral("A"));
             s.pauseSession();
         },
         [](FocusSessionStore& s) { s.pauseSession(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_unique<FocusSessionStore>(repo);
        int freshWrites = 0;
        fresh->setOnWrite([&] { ++freshWrites; });
        c.arrange(*fresh);
        settle();
        const int writesBefore = freshWrites;
        const auto before = fresh->currentSession();
        QSignalSpy current(fresh.get(), &FocusSessionStore::currentSessionChanged);
        QSignalSpy changed(&NotificationCenter::instance(), &NotificationCenter::focusSessionChanged);

        c.act(*fresh);
        settle();

        EXPECT_EQ(current.count(), 0);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(freshWrites, writesBefore);
        EXPECT_EQ(fresh->currentSession().has_value(), before.has_value());
        if (before) {
            EXPECT_EQ(fresh->currentSession()->events.size(), before->events.size());
        }
        if (fresh->currentSession()) {
            fresh->endActiveSession();
        }
    }
}

TEST_F(FocusSessionStoreTest, StartWhileRunningIsRefused)
{
    store->startSession(QStringLiteral("First"));
    const QUuid first = store->currentSession()->id;

    store->startSession(QStringLiteral("Second"));

    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ [Focus] Start refused - a session is already running")));
    EXPECT_EQ(store->currentSession()->id, first);
    EXPECT_EQ(repo->fetchAll().size(), 1) << "no second running row";
    EXPECT_EQ(store->sessions().size(), 1);
}

TEST_F(FocusSessionStoreTest, HabitGoalBaselineAtStart)
{
    // 1500 s of net focus on the habit earlier today, and a session of yesterday that does not count.
    insertEnded(localTime(2025, 3, 14, 7, 0), 1500, kHabit);
    insertEnded(localTime(2025, 3, 13, 7, 0), 900, kHabit);

    struct Case
    {
        const char* name;
        std::optional<QUuid> habit;
        std::optional<qint64> goal;
        std::optional<qint64> expectedGoal;
        qint64 expectedBaseline;
        bool logged;
    };
    const Case cases[] = {
        {"habit and goal", kHabit, 1800, 1800, 1500, true},
        {"no habit", std::nullopt, std::nullopt, std::nullopt, 0, false},
        {"habit without goal", kHabit, std::nullopt, std::nullopt, 0, false},
        {"goal without habit", std::nullopt, 1800, 1800, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        store->startSession(QStringLiteral("Practice"), c.habit, c.goal);
        EXPECT_EQ(store->habitGoalSeconds(), c.expectedGoal);
        EXPECT_EQ(store->habitGoalBaseline(), c.expectedBaseline);
        EXPECT_EQ(store->currentSession()->habitId, c.habit);
        EXPECT_EQ(
            log.contains(QStringLiteral("🎯 [HabitGoal] Session started - baseline 25 min, goal 30 min")),
            c.logged);
        EXPECT_FALSE(store->habitGoalReached());
        store->stopSession();
        settle();
    }
}

TEST_F(FocusSessionStoreTest, StopFeedbackAndSaveRunInTheirOrderAfterStopReturns)
{
    // The fakes and the observers write into one timeline.
    QStringList timeline;
    sound.onPlay = [&](const QString& name) { timeline.append(QStringLiteral("sound ") + name); };
    struct RecordingWindows : FakeShellWindows
    {
        QStringList* timeline = nullptr;
        void expandMainPanel() override { timeline->append(QStringLiteral("expand")); }
    } recordingWindows;
    recordingWindows.timeline = &timeline;
    QObject context;
    auto& center = NotificationCenter::instance();
    QObject::connect(&center, &NotificationCenter::focusSessionChanged, &context,
                     [&] { timeline.append(QStringLiteral("changed")); });
    std::optional<FocusSession> rowAtAutoComplete;
    QObject::connect(&center, &NotificationCenter::checkHabitAutoCompletion, &context,
                     [&](const QUuid& sessionId, const std::optional<QUuid>& habitId) {
                         timeline.append(
                             QStringLiteral("autoComplete %1 %2")
                                 .arg(UuidText::format(sessionId),
                                      habitId ? UuidText::format(*habitId) : QStringLiteral("-")));
                         rowAtAutoComplete = stored(sessionId);
                     });

    store->startSession(QStringLiteral("Deep work"), kHabit, 3600);
    const QUuid id = store->currentSession()->id;
    store->setOnWrite([&] { timeline.append(QStringLiteral("write")); });
    std::optional<FocusSession> stoppedWith;
    store->setOnSessionStopped([&](const FocusSession& s) { stoppedWith = s; });
    advance(1500);
    store->pauseSession(); // a background save still queued when the stop comes
    timeline.clear();

    store->stopSession();

    EXPECT_TRUE(timeline.isEmpty()) << "feedback and save happen after stop has returned";
    ASSERT_TRUE(stoppedWith);
    EXPECT_EQ(stoppedWith->id, id);
    EXPECT_TRUE(store->showSessionSummary());
    EXPECT_EQ(store->distractionState(), DistractionState::clear());
    EXPECT_EQ(store->lastMilestoneChecked(), 0);
    EXPECT_FALSE(store->habitGoalSeconds());

    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.contains(QStringLiteral("expand")); }, 5000));
    settle();
    const QString autoComplete =
        QStringLiteral("autoComplete %1 %2").arg(UuidText::format(id), UuidText::format(kHabit));
    // The pause's own write reports first; the stop's write follows it.
    EXPECT_EQ(timeline.count(QStringLiteral("write")), 2);
    const qsizetype sound_ = timeline.indexOf(QStringLiteral("sound Glass"));
    const qsizetype changed = timeline.indexOf(QStringLiteral("changed"));
    const qsizetype expand = timeline.indexOf(QStringLiteral("expand"));
    const qsizetype lastWrite = timeline.lastIndexOf(QStringLiteral("write"));
    const qsizetype autoCompleted = timeline.indexOf(autoComplete);
    EXPECT_TRUE(sound_ >= 0 && sound_ < changed && changed < expand)
        << timeline.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(lastWrite >= 0 && lastWrite < autoCompleted)
        << timeline.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(recordingWindows.expandCount, 0);

    ASSERT_TRUE(rowAtAutoComplete) << "the ended row is in the database when the habit store is asked";
    EXPECT_EQ(rowAtAutoComplete->endTime, clock->currentTime());
    EXPECT_DOUBLE_EQ(rowAtAutoComplete->duration, 1500);
    EXPECT_EQ(rowAtAutoComplete->updatedAt, clock->currentTime()) << "the ended row reaches delta pulls";
    EXPECT_EQ(eventTypes(*rowAtAutoComplete).last(), EventType::sessionEnded);
    for (const char* step : {"panel create: ", "resetHabitGoalState: ", "FocusSessionChanged post+observer: ",
                             "WindowManager.expand: "}) {
        EXPECT_TRUE(log.containsPrefix(QStringLiteral("⏱️ [StopSession] ") + QLatin1String(step)))
            << step;
    }
    EXPECT_TRUE(log.contains(
        QStringLiteral("🔔 [Focus] Posting auto-complete check - session %1, habit %2, duration 25 min")
            .arg(UuidText::format(id), UuidText::format(kHabit))));
}

TEST_F(FocusSessionStoreTest, CompletionSoundFollowsTheSetting)
{
    struct Case
    {
        const char* name;
        std::optional<QVariant> setting;
        bool plays;
    };
    const Case cases[] = {
        {"absent", std::nullopt, true},
        {"false", QVariant(false), false},
        {"false as text", QVariant(QStringLiteral("false")), false},
        {"true", QVariant(true), true},
        {"unreadable", QVariant(QStringLiteral("maybe")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting) {
            settings->setValue(QStringLiteral("lirn.focus.soundOnComplete"), *c.setting);
        } else {
            settings->remove(QStringLiteral("lirn.focus.soundOnComplete"));
        }
        sound.played.clear();
        QSignalSpy changed(&NotificationCenter::instance(), &NotificationCenter::focusSessionChanged);
        store->startSession(QStringLiteral("A"));
        store->stopSession();
        ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, 5000));
        EXPECT_EQ(sound.played, c.plays ? QStringList{QStringLiteral("Glass")} : QStringList{});
        settle();
    }
}

TEST_F(FocusSessionStoreTest, StopPutsBackASessionDroppedByAReload)
{
    insertEnded(localTime(2025, 3, 14, 7, 0), 600);
    insertEnded(localTime(2025, 3, 14, 10, 0), 600); // pulled from another device, started later
    store->startSession(QStringLiteral("Running"));
    const QUuid id = store->currentSession()->id;
    store->loadSessions();
    ASSERT_EQ(store->sessions().size(), 2) << "a reload lists ended sessions only";

    advance(60);
    store->stopSession();

    ASSERT_EQ(store->sessions().size(), 3);
    EXPECT_EQ(store->sessions().at(1).id, id) << "back at its place by start time";
    EXPECT_TRUE(store->sessions().at(1).endTime);
}

TEST_F(FocusSessionStoreTest, ForcedEndRecordsTheSessionAsAStopWould)
{
    store->startSession(QStringLiteral("Long"), kHabit, 1800);
    const QUuid id = store->currentSession()->id;
    advance(3600);
    store->pauseSession();
    advance(600);
    store->resumeSession();
    advance(3600);
    settle();
    const int writesBefore = writes;
    QSignalSpy changed(&NotificationCenter::instance(), &NotificationCenter::focusSessionChanged);
    QSignalSpy autoComplete(&NotificationCenter::instance(), &NotificationCenter::checkHabitAutoCompletion);

    store->endActiveSession();

    // Saved before endActiveSession returns, as the database is closed right after it.
    const auto row = stored(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->endTime, clock->currentTime());
    EXPECT_DOUBLE_EQ(row->duration, 7200) << "two hours of active time, not zero";
    EXPECT_EQ(eventTypes(*row).last(), EventType::sessionEnded);
    EXPECT_FALSE(row->isPaused);
    EXPECT_EQ(row->updatedAt, clock->currentTime());
    EXPECT_FALSE(store->currentSession());
    EXPECT_FALSE(store->isTimerRunning());
    EXPECT_FALSE(store->habitGoalSeconds());
    EXPECT_EQ(changed.count(), 1);

    QTest::qWait(50);
    settle();
    EXPECT_EQ(writes, writesBefore) << "no write report at teardown";
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_EQ(windows.expandCount, 0);
    EXPECT_FALSE(store->showSessionSummary());
    EXPECT_EQ(autoComplete.count(), 0);
}

TEST_F(FocusSessionStoreTest, ForcedEndIsNotOverwrittenByAnEarlierQueuedSave)
{
    store->startSession(QStringLiteral("Racing"));
    const QUuid id = store->currentSession()->id;
    advance(120);
    // Hold the write queue so that the pause's save is still waiting when the forced end comes.
    WriteQueue::shared().submit([] {
        QThread::msleep(150);
        return true;
    });
    store->pauseSession();

    store->endActiveSession();
    settle();

    const auto row = stored(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->endTime, clock->currentTime());
    EXPECT_DOUBLE_EQ(row->duration, 120);
}

TEST_F(FocusSessionStoreTest, ForcedEndWithoutASession)
{
    QSignalSpy changed(&NotificationCenter::instance(), &NotificationCenter::focusSessionChanged);
    store->endActiveSession();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(repo->fetchAll().isEmpty());
}

TEST_F(FocusSessionStoreTest, DeleteRemovesFromTheListEvenWhenTheDatabaseLacksIt)
{
    const FocusSession kept = insertEnded(localTime(2025, 3, 14, 7, 0), 600);
    const FocusSession gone = insertEnded(localTime(2025, 3, 14, 8, 0), 600);
    store->loadSessions();
    FocusSession unknown = gone;
    unknown.id = UuidText::create();
    store->setSessions(store->sessions() + QList{unknown});

    store->deleteSession(gone);
    store->deleteSession(unknown);

    ASSERT_EQ(store->sessions().size(), 1);
    EXPECT_EQ(store->sessions().first().id, kept.id);
    EXPECT_FALSE(stored(gone.id)) << "soft-deleted";
    EXPECT_EQ(writes, 2);
}

TEST_F(FocusSessionStoreTest, FilterAndSums)
{
    insertEnded(localTime(2025, 3, 13, 23, 50), 1200); // started yesterday, ended today
    insertEnded(localTime(2025, 3, 14, 7, 0), 2400);
    insertEnded(localTime(2025, 3, 12, 10, 0), 3600);
    store->loadSessions();
    store->startSession(QStringLiteral("Running"));

    EXPECT_EQ(store->filteredSessions().size(), 2)
        << "ended on the day of construction; the running one never";
    EXPECT_EQ(store->filteredTotalDurationText(), QStringLiteral("1h 0m"));
    store->setSelectedDate(std::nullopt);
    EXPECT_EQ(store->filteredSessions().size(), 3);
    EXPECT_EQ(store->filteredTotalDurationText(), QStringLiteral("2h 0m"));
    store->setSelectedDate(localTime(2025, 3, 12, 12, 0));
    EXPECT_EQ(store->filteredSessions().size(), 1);
    EXPECT_DOUBLE_EQ(store->todayFocusSeconds(), 2400) << "a session started before midnight is not today's";
}

TEST_F(FocusSessionStoreTest, TotalDurationText)
{
    const struct
    {
        QList<double> durations;
        const char* text;
    } cases[] = {
        {{}, "0m"},        {{59.9, 0.5}, "1m"}, {{3599}, "59m"},
        {{3600}, "1h 0m"}, {{5400}, "1h 30m"},  {{1800, 1800, 7260}, "3h 1m"},
    };
    store->setSelectedDate(std::nullopt);
    for (const auto& c : cases) {
        QList<FocusSession> sessions;
        for (const double duration : c.durations) {
            FocusSession session = FocusSession::newSession(QStringLiteral("S"));
            session.endTime = clock->currentTime();
            session.duration = duration;
            sessions.append(session);
        }
        store->setSessions(sessions);
        EXPECT_EQ(store->filteredTotalDurationText(), QLatin1String(c.text)) << c.text;
    }
}

TEST_F(FocusSessionStoreTest, AStoppedSessionCompletesItsHabitFromFocusTime)
{
    auto habitRepo = std::make_shared<HabitRepository>(db);
    Habit habit;
    habit.id = uuid(7);
    habit.name = QStringLiteral("Read");
    habit.targetFocusSeconds = 1800;
    habit.weeklyFrequencyGoal = 7;
    habit.autoCompleteFromFocus = true;
    habit.createdAt = habit.updatedAt = clock->currentTime();
    ASSERT_TRUE(habitRepo->insert(habit));
    HabitStore habits(habitRepo, std::make_shared<HabitCompletionRepository>(db), repo);

    // Started without the goal, so only the check after the stop can complete the habit.
    store->startSession(QStringLiteral("Reading"), habit.id);
    advance(1800);
    store->stopSession();
    ASSERT_TRUE(QTest::qWaitFor([&] { return habits.isAutoCompletedToday(habit); }, 5000))
        << "the habit store reads the ended session's duration from the database";
}
