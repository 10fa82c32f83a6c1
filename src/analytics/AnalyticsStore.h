#pragma once

#include "analytics/AnalyticsHistoryWorker.h"
#include "analytics/AnalyticsRepository.h"
#include "analytics/AnalyticsTimeRange.h"
#include "analytics/DailyFocusPoint.h"
#include "analytics/DailyScore.h"
#include "analytics/HabitCompletionPoint.h"
#include "analytics/HeatmapCell.h"
#include "analytics/StreakData.h"
#include "analytics/TimeAllocationSlice.h"
#include "analytics/WeekdayPattern.h"
#include "analytics/WeeklyFocusPoint.h"
#include "analytics/WeeklySummaryData.h"
#include "model/Habit.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace lirn {

// Every figure of the analytics panel, recomputed in one pass by load(). The figures stay as
// computed until the next load. Those of the whole history cost most; load() takes them from the
// last load or from the history worker when they were read at the database's current state, and
// reads them itself otherwise. A property announces itself only when its value really changes
// (lists always do: their entries carry new ids). Main thread only.
class AnalyticsStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AnalyticsTimeRange timeRange READ timeRange WRITE setTimeRange NOTIFY timeRangeChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(double focusSecondsToday READ focusSecondsToday NOTIFY focusSecondsTodayChanged)
    Q_PROPERTY(qint64 habitsCompletedToday READ habitsCompletedToday NOTIFY habitsCompletedTodayChanged)
    Q_PROPERTY(qint64 totalHabits READ totalHabits NOTIFY totalHabitsChanged)
    Q_PROPERTY(qint64 tasksCompletedToday READ tasksCompletedToday NOTIFY tasksCompletedTodayChanged)
    Q_PROPERTY(qint64 totalTasksForToday READ totalTasksForToday NOTIFY totalTasksForTodayChanged)
    Q_PROPERTY(QList<StreakData> streaks READ streaks NOTIFY streaksChanged)
    Q_PROPERTY(QList<DailyFocusPoint> dailyFocusPoints READ dailyFocusPoints NOTIFY dailyFocusPointsChanged)
    Q_PROPERTY(QList<DailyFocusPoint> rollingAveragePoints READ rollingAveragePoints NOTIFY
                   rollingAveragePointsChanged)
    Q_PROPERTY(double averageSessionSeconds READ averageSessionSeconds NOTIFY averageSessionSecondsChanged)
    Q_PROPERTY(double longestSessionSeconds READ longestSessionSeconds NOTIFY longestSessionSecondsChanged)
    Q_PROPERTY(qint64 totalSessionsInRange READ totalSessionsInRange NOTIFY totalSessionsInRangeChanged)
    Q_PROPERTY(QList<HabitCompletionPoint> dailyCompletionPoints READ dailyCompletionPoints NOTIFY
                   dailyCompletionPointsChanged)
    Q_PROPERTY(QList<WeekdayPattern> weekdayPatterns READ weekdayPatterns NOTIFY weekdayPatternsChanged)
    Q_PROPERTY(QList<HeatmapCell> heatmapCells READ heatmapCells NOTIFY heatmapCellsChanged)
    Q_PROPERTY(QList<TimeAllocationSlice> timeAllocationSlices READ timeAllocationSlices NOTIFY
                   timeAllocationSlicesChanged)
    Q_PROPERTY(DailyScore dailyScore READ dailyScore NOTIFY dailyScoreChanged)
    Q_PROPERTY(double distractionRate READ distractionRate NOTIFY distractionRateChanged)
    Q_PROPERTY(std::optional<QString> bestFocusWeekdayName READ bestFocusWeekdayName NOTIFY
                   bestFocusWeekdayNameChanged)
    Q_PROPERTY(WeeklySummaryData weeklySummary READ weeklySummary NOTIFY weeklySummaryChanged)
    Q_PROPERTY(
        QList<WeeklyFocusPoint> weeklyFocusPoints READ weeklyFocusPoints NOTIFY weeklyFocusPointsChanged)
    Q_PROPERTY(double lifetimeFocusSeconds READ lifetimeFocusSeconds NOTIFY lifetimeFocusSecondsChanged)
    Q_PROPERTY(
        qint64 lifetimeHabitCompletions READ lifetimeHabitCompletions NOTIFY lifetimeHabitCompletionsChanged)
    Q_PROPERTY(qint64 activeDaysCount READ activeDaysCount NOTIFY activeDaysCountChanged)

public:
    explicit AnalyticsStore(std::shared_ptr<AnalyticsRepository> repo, QObject* parent = nullptr);

    // Keeps the whole-history figures ready in the background from now on (see
    // AnalyticsHistoryWorker); nothing for a database in memory.
    void startHistoryWorker();
    // Cancels and waits for the background work; must come before the database closes.
    void stopHistoryWorker();
    AnalyticsHistoryWorker* historyWorker() const { return m_historyWorker.get(); }

    // Recomputes every figure for these habits (the habit store's current list). Synchronous.
    void load(const QList<Habit>& habits);
    // The tasks part of the daily score from the current today figures.
    double tasksPoints() const;

    AnalyticsTimeRange timeRange() const { return m_timeRange; }
    // Changes the range only; the caller loads.
    void setTimeRange(AnalyticsTimeRange range);

    bool isLoading() const { return m_isLoading; }
    double focusSecondsToday() const { return m_focusSecondsToday; }
    qint64 habitsCompletedToday() const { return m_habitsCompletedToday; }
    qint64 totalHabits() const { return m_totalHabits; }
    qint64 tasksCompletedToday() const { return m_tasksCompletedToday; }
    qint64 totalTasksForToday() const { return m_totalTasksForToday; }
    const QList<StreakData>& streaks() const { return m_streaks; }
    const QList<DailyFocusPoint>& dailyFocusPoints() const { return m_dailyFocusPoints; }
    const QList<DailyFocusPoint>& rollingAveragePoints() const { return m_rollingAveragePoints; }
    double averageSessionSeconds() const { return m_averageSessionSeconds; }
    double longestSessionSeconds() const { return m_longestSessionSeconds; }
    qint64 totalSessionsInRange() const { return m_totalSessionsInRange; }
    const QList<HabitCompletionPoint>& dailyCompletionPoints() const { return m_dailyCompletionPoints; }
    const QList<WeekdayPattern>& weekdayPatterns() const { return m_weekdayPatterns; }
    const QList<HeatmapCell>& heatmapCells() const { return m_heatmapCells; }
    const QList<TimeAllocationSlice>& timeAllocationSlices() const { return m_timeAllocationSlices; }
    const DailyScore& dailyScore() const { return m_dailyScore; }
    double distractionRate() const { return m_distractionRate; }
    const std::optional<QString>& bestFocusWeekdayName() const { return m_bestFocusWeekdayName; }
    const WeeklySummaryData& weeklySummary() const { return m_weeklySummary; }
    const QList<WeeklyFocusPoint>& weeklyFocusPoints() const { return m_weeklyFocusPoints; }
    double lifetimeFocusSeconds() const { return m_lifetimeFocusSeconds; }
    qint64 lifetimeHabitCompletions() const { return m_lifetimeHabitCompletions; }
    qint64 activeDaysCount() const { return m_activeDaysCount; }

signals:
    void timeRangeChanged();
    void isLoadingChanged();
    void focusSecondsTodayChanged();
    void habitsCompletedTodayChanged();
    void totalHabitsChanged();
    void tasksCompletedTodayChanged();
    void totalTasksForTodayChanged();
    void streaksChanged();
    void dailyFocusPointsChanged();
    void rollingAveragePointsChanged();
    void averageSessionSecondsChanged();
    void longestSessionSecondsChanged();
    void totalSessionsInRangeChanged();
    void dailyCompletionPointsChanged();
    void weekdayPatternsChanged();
    void heatmapCellsChanged();
    void timeAllocationSlicesChanged();
    void dailyScoreChanged();
    void distractionRateChanged();
    void bestFocusWeekdayNameChanged();
    void weeklySummaryChanged();
    void weeklyFocusPointsChanged();
    void lifetimeFocusSecondsChanged();
    void lifetimeHabitCompletionsChanged();
    void activeDaysCountChanged();
    // Once at the end of every load, after the figures' own signals: views that show many figures
    // refresh once per load from this one.
    void loadCompleted();

private:
    using Signal = void (AnalyticsStore::*)();
    // Stores the value and announces it, unless it equals the current one.
    template<typename T> void assign(T& member, T value, Signal changed);

    void loadToday(const QList<Habit>& habits);
    void loadSeries(const QDateTime& rangeStart, const QDateTime& today, qint64 habitCount);
    void loadStreaks(const QList<Habit>& habits, const AnalyticsHistory& history);
    void loadTimeAllocation(const QDateTime& rangeStart, const QList<Habit>& habits);
    void loadWeeklySummary(const QList<Habit>& habits);
    void loadLifetime(const AnalyticsHistory& history);
    static qint64 dailyGoalMinutes();
    const AnalyticsHistory& currentHistory();

    std::shared_ptr<AnalyticsRepository> m_repo;
    AnalyticsTimeRange m_timeRange = AnalyticsTimeRange::week;
    bool m_isLoading = true;
    double m_focusSecondsToday = 0;
    qint64 m_habitsCompletedToday = 0;
    qint64 m_totalHabits = 0;
    qint64 m_tasksCompletedToday = 0;
    qint64 m_totalTasksForToday = 0;
    QList<StreakData> m_streaks;
    QList<DailyFocusPoint> m_dailyFocusPoints;
    QList<DailyFocusPoint> m_rollingAveragePoints;
    double m_averageSessionSeconds = 0;
    double m_longestSessionSeconds = 0;
    qint64 m_totalSessionsInRange = 0;
    QList<HabitCompletionPoint> m_dailyCompletionPoints;
    QList<WeekdayPattern> m_weekdayPatterns;
    QList<HeatmapCell> m_heatmapCells;
    QList<TimeAllocationSlice> m_timeAllocationSlices;
    DailyScore m_dailyScore;
    double m_distractionRate = 0;
    std::optional<QString> m_bestFocusWeekdayName;
    WeeklySummaryData m_weeklySummary;
    QList<WeeklyFocusPoint> m_weeklyFocusPoints;
    double m_lifetimeFocusSeconds = 0;
    qint64 m_lifetimeHabitCompletions = 0;
    qint64 m_activeDaysCount = 0;

    // The whole-history figures of the last load and what they were read at: they take most of a
    // load's time and are read again only when the database has changed.
    std::shared_ptr<const AnalyticsHistory> m_history;
    std::optional<AnalyticsHistory::Stamp> m_historyStamp;
    std::unique_ptr<AnalyticsHistoryWorker> m_historyWorker;
};

} // namespace lirn
