#include "analytics/AnalyticsStore.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/Settings.h"
#include "core/UuidText.h"

#include <algorithm>

namespace lirn {

namespace {

constexpr int kRollingAverageDays = 7;
constexpr int kWeeklyFocusWeeks = 8;

std::optional<HabitColor> colorOfHabit(const QList<Habit>& habits, const std::optional<QUuid>& id)
{
    if (!id) {
        return std::nullopt;
    }
    const auto habit =
        std::find_if(habits.cbegin(), habits.cend(), [&id](const Habit& h) { return h.id == *id; });
    return habit != habits.cend() ? std::optional(habit->color) : std::nullopt;
}

} // namespace

AnalyticsStore::AnalyticsStore(std::shared_ptr<AnalyticsRepository> repo, QObject* parent)
    : QObject(parent)
    , m_repo(std::move(repo))
{}

template<typename T> void AnalyticsStore::assign(T& member, T value, Signal changed)
{
    if (member == value) {
        return;
    }
    member = std::move(value);
    emit(this->*changed)();
}

void AnalyticsStore::setTimeRange(AnalyticsTimeRange range)
{
    assign(m_timeRange, range, &AnalyticsStore::timeRangeChanged);
}

double AnalyticsStore::tasksPoints() const
{
    return DailyScore::tasksPointsFor(tasksCompletedToday(), totalTasksForToday());
}

qint64 AnalyticsStore::dailyGoalMinutes()
{
    // Read at every load, so a changed goal counts from the next one.
    return Settings::instance().integerValue(QLatin1String(kDailyGoalMinutesSettingsKey)).value_or(0);
}

void AnalyticsStore::load(const QList<Habit>& habits)
{
    const QDateTime rangeStart = m_timeRange.startDate();
    const QDateTime today = DayCalendar::startOfDay(Clock::now());

    loadToday(habits);
    loadSeries(rangeStart, today, habits.size());
    const AnalyticsHistory& history = currentHistory();
    loadStreaks(habits, history);
    loadTimeAllocation(rangeStart, habits);
    assign(m_dailyScore,
           DailyScore::compute(m_totalHabits, m_habitsCompletedToday, m_focusSecondsToday, dailyGoalMinutes(),
                               m_tasksCompletedToday, m_totalTasksForToday),
           &AnalyticsStore::dailyScoreChanged);
    assign(m_distractionRate, m_repo->distractionRate(rangeStart), &AnalyticsStore::distractionRateChanged);
    assign(m_bestFocusWeekdayName, history.bestFocusWeekdayName,
           &AnalyticsStore::bestFocusWeekdayNameChanged);
    loadWeeklySummary(habits);
    assign(m_weeklyFocusPoints, m_repo->weeklyFocusTotals(kWeeklyFocusWeeks),
           &AnalyticsStore::weeklyFocusPointsChanged);
    loadLifetime(history);
    assign(m_isLoading, false, &AnalyticsStore::isLoadingChanged);
    emit loadCompleted();
}

void AnalyticsStore::startHistoryWorker()
{
    if (!m_historyWorker) {
        // On the repository's own connection: the stamps of two connections do not compare.
        m_historyWorker = std::make_unique<AnalyticsHistoryWorker>(m_repo->db());
        m_historyWorker->start();
    }
}

void AnalyticsStore::stopHistoryWorker()
{
    if (m_historyWorker) {
        m_historyWorker->stop();
    }
}

const AnalyticsHistory& AnalyticsStore::currentHistory()
{
    const auto stamp = m_repo->historyStamp();
    if (m_history && stamp && stamp == m_historyStamp) {
        return *m_history;
    }
    std::shared_ptr<const AnalyticsHistory> ready =
        stamp && m_historyWorker ? m_historyWorker->historyAt(*stamp) : nullptr;
    m_history = ready ? std::move(ready) : std::make_shared<const AnalyticsHistory>(m_repo->history());
    m_historyStamp = stamp;
    return *m_history;
}

void AnalyticsStore::loadToday(const QList<Habit>& habits)
{
    assign(m_focusSecondsToday, m_repo->netFocusSecondsToday(), &AnalyticsStore::focusSecondsTodayChanged);
    assign(m_tasksCompletedToday, m_repo->tasksCompletedToday(), &AnalyticsStore::tasksCompletedTodayChanged);
    assign(m_totalTasksForToday, m_repo->tasksScheduledToday(), &AnalyticsStore::totalTasksForTodayChanged);
    assign(m_totalHabits, qint64(habits.size()), &AnalyticsStore::totalHabitsChanged);
    // Only the habits shown count: completions of archived or deleted ones are left out.
    const QSet<QString> completedIds = m_repo->habitIdsCompletedToday();
    const qint64 completed =
        std::count_if(habits.cbegin(), habits.cend(), [&completedIds](const Habit& habit) {
            return completedIds.contains(UuidText::format(habit.id));
        });
    assign(m_habitsCompletedToday, completed, &AnalyticsStore::habitsCompletedTodayChanged);
}

void AnalyticsStore::loadSeries(const QDateTime& rangeStart, const QDateTime& today, qint64 habitCount)
{
    assign(m_dailyFocusPoints, m_repo->dailyFocusPoints(rangeStart, today),
           &AnalyticsStore::dailyFocusPointsChanged);
    assign(m_rollingAveragePoints, rollingAverage(m_dailyFocusPoints, kRollingAverageDays),
           &AnalyticsStore::rollingAveragePointsChanged);
    // The session averages always cover the last seven days, whatever the range.
    const QDateTime weekAgo = DayCalendar::startOfDay(DayCalendar::localDay(today).addDays(-6));
    assign(m_averageSessionSeconds, m_repo->averageSessionSeconds(weekAgo),
           &AnalyticsStore::averageSessionSecondsChanged);
    assign(m_longestSessionSeconds, m_repo->longestSessionSeconds(weekAgo),
           &AnalyticsStore::longestSessionSecondsChanged);
    qint64 sessions = 0;
    for (const DailyFocusPoint& point : m_dailyFocusPoints) {
        sessions += point.sessionCount;
    }
    assign(m_totalSessionsInRange, sessions, &AnalyticsStore::totalSessionsInRangeChanged);

    CompletionSeries completions = m_repo->completionSeries(rangeStart, habitCount);
    assign(m_dailyCompletionPoints, std::move(completions.dailyCounts),
           &AnalyticsStore::dailyCompletionPointsChanged);
    assign(m_weekdayPatterns, std::move(completions.weekdayPatterns),
           &AnalyticsStore::weekdayPatternsChanged);
    QList<HeatmapCell> cells;
    cells.reserve(m_dailyCompletionPoints.size());
    for (const HabitCompletionPoint& point : m_dailyCompletionPoints) {
        // The point's total is at least 1, so completions of since-deleted habits still show when
        // no habit is left.
        const double intensity =
            point.totalHabits < 1 ? 0
                                  : std::min(double(point.completionCount) / double(point.totalHabits), 1.0);
        cells.append(HeatmapCell{UuidText::create(), point.date, intensity});
    }
    assign(m_heatmapCells, std::move(cells), &AnalyticsStore::heatmapCellsChanged);
}

void AnalyticsStore::loadStreaks(const QList<Habit>& habits, const AnalyticsHistory& history)
{
    QList<StreakData> streaks;
    const qint64 today = DayCalendar::today().toJulianDay();
    for (const Habit& habit : habits) {
        const StreakLengths lengths = history.streakLengths(UuidText::format(habit.id), today);
        if (lengths.current >= 1) {
            const double rate = m_repo->completionRate30Days(habit.id);
            streaks.append(StreakData{UuidText::create(), habit.id, habit.name, habit.color, lengths.current,
                                      lengths.longest, rate});
        }
    }
    // Stable, so habits with equal streaks keep their display order.
    std::stable_sort(streaks.begin(), streaks.end(), [](const StreakData& a, const StreakData& b) {
        return a.currentStreak > b.currentStreak;
    });
    assign(m_streaks, std::move(streaks), &AnalyticsStore::streaksChanged);
}

void AnalyticsStore::loadTimeAllocation(const QDateTime& rangeStart, const QList<Habit>& habits)
{
    QList<TimeAllocationSlice> slices;
    for (const TimeAllocationEntry& entry : m_repo->timeAllocation(rangeStart, Clock::now())) {
        if (entry.seconds <= 0) {
            continue;
        }
        slices.append(TimeAllocationSlice{UuidText::create(), entry.habitId, entry.habitName,
                                          colorOfHabit(habits, entry.habitId), entry.seconds});
    }
    assign(m_timeAllocationSlices, std::move(slices), &AnalyticsStore::timeAllocationSlicesChanged);
}

void AnalyticsStore::loadWeeklySummary(const QList<Habit>& habits)
{
    WeeklySummaryData summary;
    summary.thisWeekFocusSeconds = m_repo->netFocusSecondsThisWeek();
    summary.lastWeekFocusSeconds = m_repo->netFocusSecondsLastWeek();
    summary.thisWeekHabitsRate = m_repo->weeklyHabitsRate(m_repo->thisWeekStart(), habits);
    summary.lastWeekHabitsRate = m_repo->weeklyHabitsRate(m_repo->lastWeekStart(), habits);
    summary.thisWeekTasksCompleted = m_repo->tasksCompletedThisWeek();
    summary.lastWeekTasksCompleted = m_repo->tasksCompletedLastWeek();
    assign(m_weeklySummary, summary, &AnalyticsStore::weeklySummaryChanged);
}

void AnalyticsStore::loadLifetime(const AnalyticsHistory& history)
{
    assign(m_lifetimeFocusSeconds, history.lifetimeNetFocusSeconds,
           &AnalyticsStore::lifetimeFocusSecondsChanged);
    assign(m_lifetimeHabitCompletions, history.lifetimeCompletionCount,
           &AnalyticsStore::lifetimeHabitCompletionsChanged);
    assign(m_activeDaysCount, history.activeDayCount, &AnalyticsStore::activeDaysCountChanged);
}

} // namespace lirn
