#pragma once

#include "analytics/MomentumState.h"
#include "database/FocusSessionRepository.h"
#include "database/HabitCompletionRepository.h"
#include "database/HabitRepository.h"
#include "model/FocusSession.h"
#include "model/Habit.h"
#include "stores/CompletedDaysCache.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace lirn {

// The observable state of one user's active habits and their daily completions: the list, the
// calendar questions the habit screens ask, and the automatic completion from focus time (after a
// session, on "CheckHabitAutoCompletion", and mid-session through the focus store's callback).
// completionVersion rises with every completion change; views re-ask their questions when it
// does. Answers come from a per-habit cache of completed days that every completion write and
// every change of completionVersion from outside invalidates. Main thread only.
class HabitStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<lirn::Habit> habits READ habits WRITE setHabits NOTIFY habitsChanged)
    Q_PROPERTY(int completionVersion READ completionVersion WRITE setCompletionVersion NOTIFY
                   completionVersionChanged)

public:
    static constexpr int kStreakCap = 1001;
    static constexpr int kMomentumDays = 14;

    struct WeekProgress
    {
        int completedDays = 0;
        qint64 weeklyFrequencyGoal = 0;
        bool operator==(const WeekProgress&) const = default;
    };

    // Loads the habits and starts observing "CheckHabitAutoCompletion".
    HabitStore(std::shared_ptr<HabitRepository> habitRepo,
               std::shared_ptr<HabitCompletionRepository> completionRepo,
               std::shared_ptr<FocusSessionRepository> focusRepo, QObject* parent = nullptr);
    ~HabitStore() override;

    const QList<Habit>& habits() const { return m_habits; }
    // One observable change; the reload after a sync pull and the day change use it.
    void setHabits(QList<Habit> habits);
    int completionVersion() const { return m_completionVersion; }
    // For the session's reloads and teardown: any change also drops every cached day.
    void setCompletionVersion(int version);
    const std::function<void()>& onWrite() const { return m_onWrite; }
    void setOnWrite(std::function<void()> onWrite) { m_onWrite = std::move(onWrite); }

    // Writes a new habit as passed and, once stored, puts it first in the list.
    bool createHabit(const Habit& habit);
    // Stamps updatedAt; a habit the list does not hold is written but not added.
    bool saveHabit(const Habit& habit);
    bool deleteHabit(const Habit& habit);
    // ids: the habits a list shows, in their new order.
    void reorderHabits(const QList<QUuid>& ids);

    bool isCompleted(const Habit& habit, const QDateTime& date) const;
    // Completed today from focus time (a completion by hand gives false).
    bool isAutoCompletedToday(const Habit& habit) const;
    void completeToday(const Habit& habit);
    void uncompleteToday(const Habit& habit);
    void toggleCompletion(const Habit& habit, const QDateTime& date);

    // Days completed in the Sunday-to-Saturday week that holds date.
    WeekProgress completedDaysInWeek(const Habit& habit, const QDateTime& date) const;
    QSet<QDate> completedDaysInMonth(const Habit& habit, const QDateTime& dateInMonth) const;
    QSet<QDate> completedDaysInYear(const Habit& habit, int year) const;
    // Consecutive completed days ending today (0 when today is not completed), at most kStreakCap.
    int currentStreak(const Habit& habit) const;
    MomentumState momentum(const Habit& habit) const;
    // Net focus of the habit's ended sessions started today, and of all of them (0 on a failed read).
    qint64 focusSecondsToday(const Habit& habit) const;
    qint64 totalFocusSeconds(const Habit& habit) const;
    // The habit's completions over its whole history, deleted ones aside.
    qint64 completionCount(const Habit& habit) const;

    void registerAutoCompletionObserver();
    // A null session id stands for a notification without one and is ignored; a null habit id
    // counts as none.
    void handleAutoCompletionNotification(const QUuid& sessionId, const std::optional<QUuid>& habitId);
    // After a session stopped: completes the habit when the day's net focus reached its target.
    void autoCompleteAfterSession(const QUuid& sessionId, const std::optional<QUuid>& habitId);
    // The focus store found the target reached while the session runs (its onHabitGoalReached).
    void autoCompleteMidSession(const QUuid& habitId, const FocusSession& session);

signals:
    void habitsChanged();
    void completionVersionChanged();

private:
    // The held habit when it may be completed from focus time now; otherwise nothing, after the
    // log line of the first check that failed (its endings differ between the two paths).
    const Habit* habitToAutoComplete(const QUuid& habitId, const QString& notFound,
                                     const QString& completed) const;
    bool addCompletion(const QUuid& habitId, const QDateTime& date, const std::optional<QUuid>& sessionId);
    bool removeCompletionsOnDay(const QUuid& habitId, const QDateTime& date);
    // A rise made by this store's own writes, whose habit's days were dropped already.
    void raiseCompletionVersion();
    static void assertMainThread();

    QList<Habit> m_habits;
    int m_completionVersion = 0;
    std::shared_ptr<HabitRepository> m_habitRepo;
    std::shared_ptr<HabitCompletionRepository> m_completionRepo;
    std::shared_ptr<FocusSessionRepository> m_focusRepo;
    QMetaObject::Connection m_autoCompletionObserver;
    std::function<void()> m_onWrite;
    mutable CompletedDaysCache m_completedDays;
};

} // namespace lirn
