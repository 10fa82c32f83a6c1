#include "HeavyHistory.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/IsoDate.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionRepository.h"
#include "database/GoalRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"
#include "database/Transaction.h"

#include <map>

using namespace lirn;

namespace {

constexpr int kHabits = 30;
// Each habit is completed on about 73 % of the days: about 8,000 completions a year.
constexpr quint32 kCompletionPercent = 73;
constexpr int kSessionsPerYear = 3'000;
constexpr int kTasksPerYear = 2'000;
// Open goals due at every distance from overdue to months ahead, and one without a date.
constexpr int kGoalDueDays[] = {-3, 0, 2, 6, 30, 120};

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

QList<FocusSessionEvent> timeline(const FocusSession& session)
{
    using Type = FocusSessionEvent::EventType;
    QList<FocusSessionEvent> events;
    events.append({UuidText::create(), session.startTime, Type::sessionStarted, std::nullopt});
    events.append(
        {UuidText::create(), session.startTime.addSecs(600), Type::distractingAppOpened,
         FocusSessionEvent::Metadata{{QStringLiteral("app"), QStringLiteral("org.mozilla.firefox")}}});
    events.append({UuidText::create(), session.startTime.addSecs(1800), Type::milestone30Min, std::nullopt});
    events.append({UuidText::create(), *session.endTime, Type::sessionEnded, std::nullopt});
    return events;
}

} // namespace

HeavyHistory& HeavyHistory::ofYears(int years)
{
    static BenchSettings settings;
    static std::map<int, std::unique_ptr<HeavyHistory>> histories;
    std::unique_ptr<HeavyHistory>& history = histories[years];
    if (!history) {
        history.reset(new HeavyHistory(years));
    }
    return *history;
}

HeavyHistory::HeavyHistory(int years)
    : m_days(years * 365 + 1)
    , m_sessions(years * kSessionsPerYear)
    , m_tasks(years * kTasksPerYear)
    , m_now(Clock::now())
{
    auto db = std::make_shared<DatabaseManager>(path());
    Transaction transaction(*db);
    addHabits(db);
    addCompletions(*db);
    addSessions(db);
    addTasks(db);
    addGoals(db);
    transaction.commit();
    db->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
}

void HeavyHistory::addHabits(const std::shared_ptr<DatabaseManager>& db)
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

void HeavyHistory::addCompletions(DatabaseManager& db)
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

// About eight sessions a day between 07:00 and 23:00, 5 to 90 minutes each, most of them for a
// habit, with a realistic timeline of events.
void HeavyHistory::addSessions(const std::shared_ptr<DatabaseManager>& db)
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

void HeavyHistory::addTasks(const std::shared_ptr<DatabaseManager>& db)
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
QDateTime HeavyHistory::spreadOverHistory(int i, int count) const
{
    const qint64 spanSeconds = qint64(m_days) * 86'400;
    return m_now.addSecs(-(spanSeconds - qint64(i) * spanSeconds / count));
}

void HeavyHistory::addGoals(const std::shared_ptr<DatabaseManager>& db)
{
    GoalRepository repository(db);
    int order = 0;
    const auto add = [&](const std::optional<QDateTime>& due) {
        Goal goal;
        goal.id = UuidText::create();
        goal.title = QStringLiteral("Goal %1").arg(order);
        goal.color = QStringLiteral("#3B82F6");
        goal.dueDate = due;
        goal.sortOrder = order++;
        goal.createdAt = goal.updatedAt = m_now;
        repository.insert(goal);
    };
    for (const int days : kGoalDueDays) {
        add(m_now.addDays(days));
    }
    add(std::nullopt);
}
