#pragma once

#include "database/FocusSessionRepository.h"
#include "model/FocusSession.h"
#include "stores/DistractionState.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lirn {

// The focus sessions of one user session: the finished sessions for the list, the one running
// or paused session with its 1 s tick, minute milestones and habit-goal tracking, the summary
// of the session just stopped, and the distraction warning the distracting-app watch writes.
// Start and the forced end save directly; every other change of the running session is saved on
// the write queue "com.lirn.db.write" and reported through onWrite once written. Main thread only.
class FocusSessionStore : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTickInterval{1000};
    static constexpr std::chrono::milliseconds kCelebrationDuration{6000};
    // Lets "FocusSessionChanged" observers settle before the main panel slides in.
    static constexpr std::chrono::milliseconds kExpandDelay{16};
    // The setting that silences the completion sound when false (absent: on).
    static constexpr char kSoundOnCompleteKey[] = "lirn.focus.soundOnComplete";

    // Loads the finished sessions; selectedDate starts as now.
    explicit FocusSessionStore(std::shared_ptr<FocusSessionRepository> repo, QObject* parent = nullptr);
    ~FocusSessionStore() override;

    const std::optional<FocusSession>& currentSession() const { return m_currentSession; }
    // Finished sessions, newest start first.
    const QList<FocusSession>& sessions() const { return m_sessions; }
    void setSessions(QList<FocusSession> sessions);
    const std::optional<QDateTime>& selectedDate() const { return m_selectedDate; }
    bool showSessionSummary() const { return m_showSessionSummary; }
    void setShowSessionSummary(bool show);
    const std::optional<FocusSession>& completedSessionForSummary() const
    {
        return m_completedSessionForSummary;
    }
    const DistractionState& distractionState() const { return m_distractionState; }
    qint64 timerTick() const { return m_timerTick; }
    bool isTimerRunning() const { return m_timer.isActive(); }
    qint64 lastMilestoneChecked() const { return m_lastMilestoneChecked; }
    std::optional<qint64> habitGoalSeconds() const { return m_habitGoalSeconds; }
    qint64 habitGoalBaseline() const { return m_habitGoalBaseline; }
    bool habitGoalReached() const { return m_habitGoalReached; }
    bool showHabitGoalCelebration() const { return m_showHabitGoalCelebration; }
    // Time left until the goal celebration hides itself; nothing when none is pending.
    std::optional<std::chrono::milliseconds> celebrationTimeLeft() const;

    // Called after each write of this store.
    void setOnWrite(std::function<void()> callback) { m_onWrite = std::move(callback); }
    // Called when the running session crosses its habit goal: habit id and the session.
    void setOnHabitGoalReached(std::function<void(const QUuid&, const FocusSession&)> callback)
    {
        m_onHabitGoalReached = std::move(callback);
    }
    // Called by stop with the stopped session.
    void setOnSessionStopped(std::function<void(const FocusSession&)> callback)
    {
        m_onSessionStopped = std::move(callback);
    }

    // Replaces sessions with the ended, not deleted sessions of the database.
    void loadSessions();

    // Starts a session, unless one is running. habitGoalSeconds is the linked habit's target
    // for a habit that completes itself from focus time.
    void startSession(const QString& title, const std::optional<QUuid>& habitId = std::nullopt,
                      const std::optional<qint64>& habitGoalSeconds = std::nullopt);
    void pauseSession();
    void resumeSession();
    // Ends the session with its active time, shows the summary and clears the watch; then plays
    // the completion sound, posts "FocusSessionChanged" and expands the main panel, while the
    // ended session is written on the write queue, followed by onWrite and the auto-completion
    // check.
    void stopSession();
    // The forced end (quit, sign-out, user switch): records the session as a stop would, after
    // every pending write, and saves it before returning; no sound, summary or panel change, no
    // onWrite.
    void endActiveSession();
    // True once stored; a session whose delete failed stays listed.
    bool deleteSession(const FocusSession& session);

    // Records a change of the running session: updatedAt now, list entry replaced, saved on the
    // write queue, then onWrite.
    void updateCurrentSession(FocusSession session);
    // Completes once the write queue has written the session, whether it worked or not.
    QCoro::Task<bool> saveOnBackground(FocusSession session);

    void setSelectedDate(const std::optional<QDateTime>& date);
    // Finished sessions that ended on the selected day (all of them without one), in list order.
    QList<FocusSession> filteredSessions() const;
    // formatDuration of the durations of filteredSessions.
    QString filteredTotalDurationText() const;
    // Whole minutes under an hour ("59m"), else hours and minutes ("1h 0m"); fractions are dropped.
    static QString formatDuration(qint64 seconds);
    // Duration of the listed sessions that started today.
    double todayFocusSeconds() const;

    // The tick and its checks; the timer calls handleTimerTick once a second.
    void startTimer();
    void handleTimerTick();
    void checkMilestones();
    void checkHabitGoal();
    void resetHabitGoalState();

    // Written by the distracting-app watch.
    void setDistractionState(const DistractionState& state);
    // A distraction of the running, unpaused session.
    void recordDistraction(const QString& appName);
    // A task completed from the floating timer during the running, unpaused session.
    void recordTaskCompleted(const QString& title);
    // Asks the habit store to complete the stopped session's habit from focus time.
    void postAutoCompleteCheck(const FocusSession& session);

signals:
    void currentSessionChanged();
    void sessionsChanged();
    void selectedDateChanged();
    void showSessionSummaryChanged();
    void completedSessionForSummaryChanged();
    void distractionStateChanged();
    void timerTickChanged();
    void lastMilestoneCheckedChanged();
    void habitGoalSecondsChanged();
    void habitGoalBaselineChanged();
    void habitGoalReachedChanged();
    void showHabitGoalCelebrationChanged();

private:
    void setCurrentSession(std::optional<FocusSession> session);
    void setCompletedSessionForSummary(std::optional<FocusSession> session);
    void setLastMilestoneChecked(qint64 minutes);
    void setHabitGoalSeconds(std::optional<qint64> seconds);
    void setHabitGoalBaseline(qint64 seconds);
    void setHabitGoalReached(bool reached);
    void setShowHabitGoalCelebration(bool show);
    void stopTimer();
    bool isRunningUnpaused() const;
    void replaceListed(const FocusSession& session);
    void putBackListed(const FocusSession& session);
    void startHabitGoalTracking(const std::optional<QUuid>& habitId, const std::optional<qint64>& goal);
    // Ends the session now with its active time and stamps updatedAt.
    static FocusSession ended(FocusSession session);
    QFuture<bool> submitSave(const FocusSession& session) const;
    void notifyWrite() const;

    static QCoro::Task<> afterBackgroundSave(QPointer<FocusSessionStore> store, QFuture<bool> write);
    static QCoro::Task<> playCompletionFeedback(QPointer<FocusSessionStore> store);
    static QCoro::Task<> finishStop(QPointer<FocusSessionStore> store, QFuture<bool> write,
                                    FocusSession session);

    std::shared_ptr<FocusSessionRepository> m_repo;
    std::optional<FocusSession> m_currentSession;
    QList<FocusSession> m_sessions;
    std::optional<QDateTime> m_selectedDate;
    bool m_showSessionSummary = false;
    std::optional<FocusSession> m_completedSessionForSummary;
    DistractionState m_distractionState;
    qint64 m_timerTick = 0;
    QTimer m_timer;
    qint64 m_lastMilestoneChecked = 0;
    std::optional<qint64> m_habitGoalSeconds;
    qint64 m_habitGoalBaseline = 0;
    QTimer m_habitGoalAchievementTimer;
    bool m_habitGoalReached = false;
    bool m_showHabitGoalCelebration = false;
    std::function<void()> m_onWrite;
    std::function<void(const QUuid&, const FocusSession&)> m_onHabitGoalReached;
    std::function<void(const FocusSession&)> m_onSessionStopped;
};

} // namespace lirn
