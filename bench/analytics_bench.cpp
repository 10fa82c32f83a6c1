// Speed of recomputing the analytics panel on a long, heavy history, on a database file.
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

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace lirn;

namespace {

constexpr int kYears = 5;
constexpr int kDays = kYears * 365 + 1;
constexpr int kHabits = 30;
// Each habit is completed on about 73 % of the days: about 40,000 completions.
constexpr quint32 kCompletionPercent = 73;
constexpr int kSessions = 15'000;
constexpr int kTasks = 10'000;

// Five years of heavy use in one database file, written once for every benchmark.
class History
{
public:
    static History& instance()
    {
        static History history;
        return history;
    }

    QString path() const { return m_dir.filePath(QStringLiteral("productivity.db")); }
    ~History() { Settings::setInstance(nullptr); }
    const QList<Habit>& habits() const { return m_habits; }

private:
    History()
    {
        // The daily goal comes from the settings; keep the user's own file out of it.
        Settings::setInstance(&m_settings);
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
            habit.createdAt = m_now.addDays(-kDays);
            habit.updatedAt = habit.createdAt;
            repository.insert(habit);
            m_habits.append(habit);
        }
    }

    void addCompletions(DatabaseManager& db)
    {
        const QDate today = DayCalendar::localDay(m_now);
        for (int day = 0; day < kDays; ++day) {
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
        for (int i = 0; i < kSessions; ++i) {
            FocusSession session;
            session.id = UuidText::create();
            session.title = QStringLiteral("Session %1").arg(i);
            session.startTime = spreadOverHistory(i, kSessions).addSecs(m_random.bounded(3600));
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
        for (int i = 0; i < kTasks; ++i) {
            AppTask task;
            task.id = UuidText::create();
            task.title = QStringLiteral("Task %1").arg(i);
            task.priority = AppTask::Priority(i % 3);
            task.createdAt = spreadOverHistory(i, kTasks);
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
        const qint64 spanSeconds = qint64(kDays) * 86'400;
        return m_now.addSecs(-(spanSeconds - qint64(i) * spanSeconds / count));
    }

    QTemporaryDir m_dir;
    Settings m_settings{m_dir.filePath(QStringLiteral("settings.ini"))};
    QDateTime m_now = Clock::now();
    QRandomGenerator m_random{20260314};
    QList<Habit> m_habits;
};

void loadRange(benchmark::State& state, AnalyticsStore& store)
{
    store.setTimeRange(AnalyticsTimeRange::allCases()[size_t(state.range(0))]);
    store.load(History::instance().habits());
    state.SetLabel(store.timeRange().rawValue().toStdString());
}

// A freshly opened connection each time: SQLite's page cache is empty and no statement is
// prepared yet (the operating system's file cache stays warm).
void BM_LoadCold(benchmark::State& state)
{
    History& history = History::instance();
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_shared<DatabaseManager>(history.path());
        AnalyticsStore store(std::make_shared<AnalyticsRepository>(db));
        state.ResumeTiming();
        loadRange(state, store);
        state.PauseTiming();
        db->close();
        state.ResumeTiming();
    }
}

// The panel shown again: the same connection and store.
void BM_LoadWarm(benchmark::State& state)
{
    auto db = std::make_shared<DatabaseManager>(History::instance().path());
    AnalyticsStore store(std::make_shared<AnalyticsRepository>(db));
    loadRange(state, store);
    for (auto _ : state) {
        loadRange(state, store);
    }
}

} // namespace

// Wall-clock time: the user waits for the disk as much as for the processor.
BENCHMARK(BM_LoadCold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWarm)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
