// Speed of the analytics panel on long, heavy histories (5, 10 and 20 years), on database files:
// the first load once the history worker has had its time, the same without it, a warm load, and
// how long the main thread stalls while the worker computes.
#include "analytics/AnalyticsHistoryWorker.h"
#include "analytics/AnalyticsRepository.h"
#include "analytics/AnalyticsStore.h"
#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"
#include "database/Transaction.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

using namespace lirn;

namespace {

constexpr int kHabits = 30;
// Each habit is completed on about 73 % of the days: about 8,000 completions a year.
constexpr quint32 kCompletionPercent = 73;
constexpr int kSessionsPerYear = 3'000;
constexpr int kTasksPerYear = 2'000;

// The daily goal comes from the settings; keep the user's own file out of it.
class BenchSettings
{
public:
    BenchSettings() { Settings::setInstance(&m_settings); }
    ~BenchSettings() { Settings::setInstance(nullptr); }

private:
    QTemporaryDir m_dir;
    Settings m_settings{m_dir.filePath(QStringLiteral("settings.ini"))};
};

// Some years of heavy use in one database file, written once for every benchmark that asks for as
// many years.
class History
{
public:
    static History& ofYears(int years)
    {
        static BenchSettings settings;
        static std::map<int, std::unique_ptr<History>> histories;
        std::unique_ptr<History>& history = histories[years];
        if (!history) {
            history.reset(new History(years));
        }
        return *history;
    }

    QString path() const { return m_dir.filePath(QStringLiteral("productivity.db")); }
    const QList<Habit>& habits() const { return m_habits; }

private:
    explicit History(int years)
        : m_days(years * 365 + 1)
        , m_sessions(years * kSessionsPerYear)
        , m_tasks(years * kTasksPerYear)
    {
        auto db = std::make_shared<DatabaseManager>(path());
        Transaction transaction(*db);
        addHabits(db);
        addCompletions(*db);
        addSessions(db);
        addTasks(db);
        transaction.commit();
        db->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    }

    void addHabits(const std::shared_ptr<DatabaseManager>& db)
    {
        HabitRepository repository(db);
        const QList<HabitColor> colors = allHabitColors();
        for (int i = 0; i < kHabits; ++i) {
            Habit habit;
            habit.id = UuidText::create();
            habit.name = QStringLiteral("Habit %1").arg(i);
            habit.color = colors[i % colors.size()];
            habit.targetFocusSeconds = 1800;
            habit.weeklyFrequencyGoal = 3 + i % 5;
            habit.sortOrder = i;
            habit.createdAt = m_now.addDays(-m_days);
            habit.updatedAt = habit.createdAt;
            repository.insert(habit);
            m_habits.append(habit);
        }
    }

    void addCompletions(DatabaseManager& db)
    {
        const QDate today = DayCalendar::localDay(m_now);
        for (int day = 0; day < m_days; ++day) {
            const QDate date = today.addDays(-day);
            const QString completedAt = IsoDate::format(DayCalendar::startOfDay(date).addSecs(20 * 3600));
            for (const Habit& habit : m_habits) {
                if (m_random.bounded(100u) >= kCompletionPercent) {
                    continue;
                }
                db.execute(
                    QStringLiteral("INSERT INTO habit_completions\n"
                                   "    (id, habit_id, completed_at, date, is_automatic, completion_source,\n"
                                   "     updated_at, sync_status)\n"
                                   "VALUES (?, ?, ?, ?, 0, 'manual', ?, 'synced')"),
                    {UuidText::format(UuidText::create()), UuidText::format(habit.id), completedAt,
                     DayCalendar::dayKey(date), completedAt});
            }
        }
    }

    // About eight sessions a day between 07:00 and 23:00, 5 to 90 minutes each, most of them
    // for a habit, with a realistic timeline of events.
    void addSessions(const std::shared_ptr<DatabaseManager>& db)
    {
        FocusSessionRepository repository(db);
        for (int i = 0; i < m_sessions; ++i) {
            FocusSession session;
            session.id = UuidText::create();
            session.title = QStringLiteral("Session %1").arg(i);
            session.startTime = spreadOverHistory(i, m_sessions).addSecs(m_random.bounded(3600));
            session.duration = 300 + m_random.bounded(5100);
            session.endTime = session.startTime.addSecs(qint64(session.duration));
            session.distractionTimeSeconds = m_random.bounded(4u) == 0 ? m_random.bounded(600) : 0;
            if (m_random.bounded(10u) < 8) {
                session.habitId = m_habits[m_random.bounded(kHabits)].id;
            }
            session.events = timeline(session);
            session.updatedAt = *session.endTime;
            repository.insert(session);
        }
    }

    static QList<FocusSessionEvent> timeline(const FocusSession& session)
    {
        using Type = FocusSessionEvent::EventType;
        QList<FocusSessionEvent> events;
        events.append({UuidText::create(), session.startTime, Type::sessionStarted, std::nullopt});
        events.append(
            {UuidText::create(), session.startTime.addSecs(600), Type::distractingAppOpened,
             FocusSessionEvent::Metadata{{QStringLiteral("app"), QStringLiteral("org.mozilla.firefox")}}});
        events.append(
            {UuidText::create(), session.startTime.addSecs(1800), Type::milestone30Min, std::nullopt});
        events.append({UuidText::create(), *session.endTime, Type::sessionEnded, std::nullopt});
        return events;
    }

    void addTasks(const std::shared_ptr<DatabaseManager>& db)
    {
        TaskRepository repository(db);
        for (int i = 0; i < m_tasks; ++i) {
            AppTask task;
            task.id = UuidText::create();
            task.title = QStringLiteral("Task %1").arg(i);
            task.priority = AppTask::Priority(i % 3);
            task.createdAt = spreadOverHistory(i, m_tasks);
            task.isCompleted = m_random.bounded(10u) < 8;
            task.updatedAt = task.createdAt.addSecs(m_random.bounded(3 * 86'400));
            if (i % 3 == 0) {
                task.dueDate = task.createdAt.addDays(2);
            }
            task.sortOrder = i;
            repository.insert(task);
        }
    }

    // Row i of count, spread evenly over the years up to now.
    QDateTime spreadOverHistory(int i, int count) const
    {
        const qint64 spanSeconds = qint64(m_days) * 86'400;
        return m_now.addSecs(-(spanSeconds - qint64(i) * spanSeconds / count));
    }

    int m_days;
    int m_sessions;
    int m_tasks;
    QTemporaryDir m_dir;
    QDateTime m_now = Clock::now();
    QRandomGenerator m_random{20260314};
    QList<Habit> m_habits;
};

History& historyOf(const benchmark::State& state)
{
    return History::ofYears(int(state.range(0)));
}

void loadRange(benchmark::State& state, AnalyticsStore& store)
{
    store.setTimeRange(AnalyticsTimeRange::allCases()[size_t(state.range(1))]);
    store.load(historyOf(state).habits());
    state.SetLabel(
        QStringLiteral("%1y %2").arg(state.range(0)).arg(store.timeRange().rawValue()).toStdString());
}

// Runs the main thread's events until the worker has published, or gives up after a while.
bool waitForWorker(AnalyticsHistoryWorker& worker)
{
    QEventLoop loop;
    QObject::connect(&worker, &AnalyticsHistoryWorker::historyComputed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    return !worker.isComputing();
}

// A user's database opened afresh, as at sign-in: SQLite's page cache empty and no statement
// prepared (the operating system's file cache stays warm).
struct FreshSession
{
    explicit FreshSession(const History& history)
        : db(std::make_shared<DatabaseManager>(history.path()))
        , store(std::make_shared<AnalyticsRepository>(db))
    {}
    ~FreshSession()
    {
        store.stopHistoryWorker();
        db->close();
    }

    std::shared_ptr<DatabaseManager> db;
    AnalyticsStore store;
};

// The first load of the panel on a freshly opened database, with the worker given the time to
// read the history after start-up, or without it, when the load reads the history itself.
void firstLoad(benchmark::State& state, bool withWorker)
{
    History& history = historyOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<FreshSession> session(std::in_place, history);
        if (withWorker) {
            session->store.startHistoryWorker();
            session->store.historyWorker()->setPause(std::chrono::milliseconds(0));
            if (!waitForWorker(*session->store.historyWorker())) {
                state.SkipWithError("the history worker did not finish");
                break;
            }
        }
        state.ResumeTiming();
        loadRange(state, session->store);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}

void BM_FirstLoad(benchmark::State& state)
{
    firstLoad(state, true);
}

void BM_FirstLoadReadingHistory(benchmark::State& state)
{
    firstLoad(state, false);
}

// The panel shown again: the same connection and store.
void BM_LoadWarm(benchmark::State& state)
{
    auto db = std::make_shared<DatabaseManager>(historyOf(state).path());
    AnalyticsStore store(std::make_shared<AnalyticsRepository>(db));
    loadRange(state, store);
    for (auto _ : state) {
        loadRange(state, store);
    }
}

// The main thread's longest gap between two turns of its event loop while the worker reads the
// history after start-up; each turn runs a statement on the main connection, as the views would.
// The time is the worker's, from start to publishing.
void BM_WorkerStall(benchmark::State& state)
{
    History& history = historyOf(state);
    double longestStall = 0;
    for (auto _ : state) {
        FreshSession session(history);
        session.store.startHistoryWorker();
        AnalyticsHistoryWorker& worker = *session.store.historyWorker();
        worker.setPause(std::chrono::milliseconds(0));
        const AnalyticsRepository views(session.db);
        QElapsedTimer sinceTurn;
        qint64 longest = 0;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed());
            views.historyStamp();
            sinceTurn.restart();
        });
        QElapsedTimer sinceStart;
        sinceStart.start();
        sinceTurn.start();
        turn.start();
        if (!waitForWorker(worker)) {
            state.SkipWithError("the history worker did not finish");
            break;
        }
        state.SetIterationTime(double(sinceStart.nsecsElapsed()) / 1e9);
        longestStall = std::max(longestStall, double(longest) / 1e6);
    }
    state.counters["stall_ms"] = benchmark::Counter(longestStall);
    state.SetLabel(QStringLiteral("%1y").arg(state.range(0)).toStdString());
}

void yearsAndRanges(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({{5, 10, 20}, {0, 1, 2, 3}})->ArgNames({"years", "range"});
}

} // namespace

// Wall-clock time: the user waits for the disk as much as for the processor.
BENCHMARK(BM_FirstLoad)->Apply(yearsAndRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstLoadReadingHistory)->Apply(yearsAndRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWarm)->Apply(yearsAndRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkerStall)
    ->ArgsProduct({{5, 10, 20}})
    ->ArgNames({"years"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
