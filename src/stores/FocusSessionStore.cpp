#include "stores/FocusSessionStore.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "platform/ShellWindows.h"
#include "platform/SoundPlayer.h"
#include "stores/DistractingAppsManager.h"
#include "stores/RecordList.h"
#include "stores/StoreValue.h"
#include "stores/WriteQueue.h"

#include <QElapsedTimer>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>

namespace lirn {

namespace {

using EventType = FocusSessionEvent::EventType;

const QString kCompletionSound = QStringLiteral("Glass");

void logTimed(const QString& step, const QElapsedTimer& timer)
{
    Log::write(QStringLiteral("⏱️ [StopSession] %1: %2ms").arg(step).arg(timer.elapsed()));
}

} // namespace

FocusSessionStore::FocusSessionStore(std::shared_ptr<FocusSessionRepository> repo, QObject* parent)
    : QObject(parent)
    , m_repo(std::move(repo))
    , m_selectedDate(Clock::now())
{
    m_timer.setInterval(kTickInterval);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FocusSessionStore::handleTimerTick);
    m_habitGoalAchievementTimer.setSingleShot(true);
    m_habitGoalAchievementTimer.setTimerType(Qt::PreciseTimer);
    m_habitGoalAchievementTimer.setInterval(kCelebrationDuration);
    connect(&m_habitGoalAchievementTimer, &QTimer::timeout, this,
            [this] { setShowHabitGoalCelebration(false); });
    loadSessions();
}

FocusSessionStore::~FocusSessionStore() = default;

void FocusSessionStore::setSessions(QList<FocusSession> sessions)
{
    m_sessions = std::move(sessions);
    emit sessionsChanged();
}

void FocusSessionStore::setShowSessionSummary(bool show)
{
    if (StoreValue::assign(m_showSessionSummary, show)) {
        emit showSessionSummaryChanged();
    }
}

std::optional<std::chrono::milliseconds> FocusSessionStore::celebrationTimeLeft() const
{
    if (!m_habitGoalAchievementTimer.isActive()) {
        return std::nullopt;
    }
    return m_habitGoalAchievementTimer.remainingTimeAsDuration();
}

void FocusSessionStore::setCurrentSession(std::optional<FocusSession> session)
{
    m_currentSession = std::move(session);
    emit currentSessionChanged();
}

void FocusSessionStore::setCompletedSessionForSummary(std::optional<FocusSession> session)
{
    m_completedSessionForSummary = std::move(session);
    emit completedSessionForSummaryChanged();
}

void FocusSessionStore::setLastMilestoneChecked(qint64 minutes)
{
    if (StoreValue::assign(m_lastMilestoneChecked, minutes)) {
        emit lastMilestoneCheckedChanged();
    }
}

void FocusSessionStore::setHabitGoalSeconds(std::optional<qint64> seconds)
{
    if (StoreValue::assign(m_habitGoalSeconds, seconds)) {
        emit habitGoalSecondsChanged();
    }
}

void FocusSessionStore::setHabitGoalBaseline(qint64 seconds)
{
    if (StoreValue::assign(m_habitGoalBaseline, seconds)) {
        emit habitGoalBaselineChanged();
    }
}

void FocusSessionStore::setHabitGoalReached(bool reached)
{
    if (StoreValue::assign(m_habitGoalReached, reached)) {
        emit habitGoalReachedChanged();
    }
}

void FocusSessionStore::setShowHabitGoalCelebration(bool show)
{
    if (StoreValue::assign(m_showHabitGoalCelebration, show)) {
        emit showHabitGoalCelebrationChanged();
    }
}

void FocusSessionStore::setDistractionState(const DistractionState& state)
{
    if (StoreValue::assign(m_distractionState, state)) {
        emit distractionStateChanged();
    }
}

void FocusSessionStore::setSelectedDate(const std::optional<QDateTime>& date)
{
    if (StoreValue::assign(m_selectedDate, date)) {
        emit selectedDateChanged();
    }
}

void FocusSessionStore::loadSessions()
{
    QList<FocusSession> finished;
    for (FocusSession& session : m_repo->fetchAll()) {
        if (session.endTime) {
            finished.append(std::move(session));
        }
    }
    setSessions(std::move(finished));
}

void FocusSessionStore::replaceListed(const FocusSession& session)
{
    if (RecordList::replaceFirst(m_sessions, session)) {
        emit sessionsChanged();
    }
}

void FocusSessionStore::putBackListed(const FocusSession& session)
{
    if (RecordList::indexOf(m_sessions, session.id) >= 0) {
        replaceListed(session);
        return;
    }
    // Dropped by a reload while it ran: back in, at its place by start time.
    const auto position = std::find_if(m_sessions.begin(), m_sessions.end(), [&](const FocusSession& entry) {
        return entry.startTime < session.startTime;
    });
    m_sessions.insert(position, session);
    emit sessionsChanged();
}

bool FocusSessionStore::deleteSession(const FocusSession& session)
{
    if (!m_repo->softDelete(session.id)) {
        return false;
    }
    setSessions(RecordList::without(m_sessions, session.id));
    notifyWrite();
    return true;
}

QList<FocusSession> FocusSessionStore::filteredSessions() const
{
    const std::optional<QDate> day =
        m_selectedDate ? std::optional(DayCalendar::localDay(*m_selectedDate)) : std::nullopt;
    QList<FocusSession> result;
    for (const FocusSession& session : m_sessions) {
        if (session.endTime && (!day || DayCalendar::localDay(*session.endTime) == *day)) {
            result.append(session);
        }
    }
    return result;
}

QString FocusSessionStore::filteredTotalDurationText() const
{
    double total = 0;
    for (const FocusSession& session : filteredSessions()) {
        total += session.duration;
    }
    return formatDuration(qint64(total));
}

QString FocusSessionStore::formatDuration(qint64 seconds)
{
    const qint64 minutes = (seconds % 3600) / 60;
    if (seconds < 3600) {
        return QStringLiteral("%1m").arg(minutes);
    }
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg(minutes);
}

double FocusSessionStore::todayFocusSeconds() const
{
    const QDate today = DayCalendar::localDay(Clock::now());
    double total = 0;
    for (const FocusSession& session : m_sessions) {
        if (DayCalendar::localDay(session.startTime) == today) {
            total += session.duration;
        }
    }
    return total;
}

bool FocusSessionStore::isRunningUnpaused() const
{
    return m_currentSession && !m_currentSession->isPaused;
}

void FocusSessionStore::startSession(const QString& title, const std::optional<QUuid>& habitId,
                                     const std::optional<qint64>& habitGoalSeconds)
{
    if (m_currentSession) {
        // A second running row would never be ended.
        Log::write(QStringLiteral("⚠️ [Focus] Start refused - a session is already running"));
        return;
    }
    FocusSession session = FocusSession::newSession(title);
    session.habitId = habitId;
    setCurrentSession(session);
    m_sessions.prepend(session);
    emit sessionsChanged();
    m_repo->save(session);
    notifyWrite();
    startHabitGoalTracking(habitId, habitGoalSeconds);
    startTimer();
    NotificationCenter::instance().postFocusSessionChanged();
}

void FocusSessionStore::startHabitGoalTracking(const std::optional<QUuid>& habitId,
                                               const std::optional<qint64>& goal)
{
    setHabitGoalSeconds(goal);
    if (habitId && goal) {
        const qint64 baseline = m_repo->focusSecondsForHabitOnDay(*habitId);
        setHabitGoalBaseline(baseline);
        Log::write(QStringLiteral("🎯 [HabitGoal] Session started - baseline %1 min, goal %2 min")
                       .arg(baseline / 60)
                       .arg(*goal / 60));
    } else {
        setHabitGoalBaseline(0);
    }
    setHabitGoalReached(false);
    setShowHabitGoalCelebration(false);
    m_habitGoalAchievementTimer.stop();
}

void FocusSessionStore::pauseSession()
{
    if (!isRunningUnpaused()) {
        return;
    }
    DistractingAppsManager::shared().clearWarning();
    FocusSession session = *m_currentSession;
    session.isPaused = true;
    session.pausedAt = Clock::now();
    session.addEvent(EventType::sessionPaused);
    updateCurrentSession(std::move(session));
    stopTimer();
}

void FocusSessionStore::resumeSession()
{
    if (!m_currentSession || !m_currentSession->isPaused) {
        return;
    }
    FocusSession session = *m_currentSession;
    if (session.pausedAt) {
        session.totalPausedTime += double(session.pausedAt->msecsTo(Clock::now())) / 1000.0;
    }
    session.isPaused = false;
    session.pausedAt.reset();
    session.addEvent(EventType::sessionResumed);
    updateCurrentSession(std::move(session));
    startTimer();
}

FocusSession FocusSessionStore::ended(FocusSession session)
{
    // Taken before the end is set, so an open pause is left out.
    session.duration = session.elapsedTime();
    session.endTime = Clock::now();
    session.isPaused = false;
    session.pausedAt.reset();
    // Stamped so the ended row reaches other devices' pulls of changes since their last sync.
    session.updatedAt = Clock::now();
    session.addEvent(EventType::sessionEnded);
    return session;
}

void FocusSessionStore::stopSession()
{
    if (!m_currentSession) {
        return;
    }
    const FocusSession session = ended(*m_currentSession);
    putBackListed(session);

    QElapsedTimer timer;
    timer.start();
    setCompletedSessionForSummary(session);
    if (m_onSessionStopped) {
        m_onSessionStopped(session);
    }
    setShowSessionSummary(true);
    logTimed(QStringLiteral("panel create"), timer);

    setCurrentSession(std::nullopt);
    setDistractionState(DistractionState::clear());
    stopTimer();
    setLastMilestoneChecked(0);

    timer.restart();
    resetHabitGoalState();
    logTimed(QStringLiteral("resetHabitGoalState"), timer);

    DistractingAppsManager& watch = DistractingAppsManager::shared();
    watch.clearWarning();
    watch.setActiveGroupID(std::nullopt);

    // Queued now, behind every earlier write of this session, so none of those can overwrite it;
    // a forced end that follows waits for it.
    const QFuture<bool> write = submitSave(session);
    const QPointer<FocusSessionStore> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, write, session] {
            playCompletionFeedback(self);
            finishStop(self, write, session);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> FocusSessionStore::playCompletionFeedback(QPointer<FocusSessionStore> store)
{
    if (!store) {
        co_return;
    }
    if (Settings::instance().boolValue(QString::fromLatin1(kSoundOnCompleteKey), true)) {
        if (platform::SoundPlayer* player = platform::SoundPlayer::instance()) {
            player->play(kCompletionSound);
        }
    }
    QElapsedTimer timer;
    timer.start();
    NotificationCenter::instance().postFocusSessionChanged();
    logTimed(QStringLiteral("FocusSessionChanged post+observer"), timer);

    co_await QCoro::sleepFor(kExpandDelay);

    timer.restart();
    if (platform::ShellWindows* windows = platform::ShellWindows::instance()) {
        windows->expandMainPanel();
    }
    logTimed(QStringLiteral("WindowManager.expand"), timer);
}

QCoro::Task<> FocusSessionStore::finishStop(QPointer<FocusSessionStore> store, QFuture<bool> write,
                                            FocusSession session)
{
    co_await write;
    if (!store) {
        co_return;
    }
    store->notifyWrite();
    if (store) {
        store->postAutoCompleteCheck(session);
    }
}

void FocusSessionStore::endActiveSession()
{
    stopTimer();
    if (m_currentSession) {
        const FocusSession session = ended(*m_currentSession);
        // Every queued write of this session (a pause, a milestone, an earlier stop) lands first.
        WriteQueue::shared().drain();
        m_repo->save(session);
        putBackListed(session);
    }
    setCurrentSession(std::nullopt);
    setDistractionState(DistractionState::clear());
    DistractingAppsManager::shared().clearWarning();
    resetHabitGoalState();
    setLastMilestoneChecked(0);
    NotificationCenter::instance().postFocusSessionChanged();
}

void FocusSessionStore::updateCurrentSession(FocusSession session)
{
    session.updatedAt = Clock::now();
    setCurrentSession(session);
    replaceListed(session);
    afterBackgroundSave(QPointer<FocusSessionStore>(this), submitSave(session));
}

QFuture<bool> FocusSessionStore::submitSave(const FocusSession& session) const
{
    return WriteQueue::shared().submit([repo = m_repo, session] { return repo->save(session); });
}

QCoro::Task<bool> FocusSessionStore::saveOnBackground(FocusSession session)
{
    // Nothing of the store is touched after the wait: it may be gone by then.
    co_return co_await submitSave(session);
}

QCoro::Task<> FocusSessionStore::afterBackgroundSave(QPointer<FocusSessionStore> store, QFuture<bool> write)
{
    co_await write;
    if (store) {
        store->notifyWrite();
    }
}

void FocusSessionStore::notifyWrite() const
{
    StoreValue::callIfSet(m_onWrite);
}

void FocusSessionStore::startTimer()
{
    m_timer.start();
}

void FocusSessionStore::stopTimer()
{
    m_timer.stop();
}

void FocusSessionStore::handleTimerTick()
{
    checkMilestones();
    checkHabitGoal();
    if (isRunningUnpaused()) {
        ++m_timerTick;
        emit timerTickChanged();
    }
}

void FocusSessionStore::checkMilestones()
{
    if (!isRunningUnpaused()) {
        return;
    }
    const auto minutes = qint64(m_currentSession->elapsedTime() / 60);
    // The milestone list is worked out only when a new whole minute is reached.
    if (minutes <= m_lastMilestoneChecked) {
        return;
    }
    FocusSession session = *m_currentSession;
    const QList<EventType> due = session.milestonesReached(minutes);
    for (const EventType type : due) {
        session.addEvent(type);
    }
    if (!due.isEmpty()) {
        updateCurrentSession(std::move(session));
    }
    setLastMilestoneChecked(minutes);
}

void FocusSessionStore::checkHabitGoal()
{
    if (m_habitGoalReached || !isRunningUnpaused() || !m_habitGoalSeconds) {
        return;
    }
    const qint64 goal = *m_habitGoalSeconds;
    const auto elapsed = qint64(m_currentSession->elapsedTime());
    const qint64 net = std::max<qint64>(0, elapsed - m_currentSession->distractionTimeSeconds);
    const qint64 total = m_habitGoalBaseline + net;
    if (total < goal) {
        return;
    }
    Log::write(QStringLiteral("🎯 [HabitGoal] Goal crossed - %1 min total vs %2 min goal")
                   .arg(total / 60)
                   .arg(goal / 60));
    setHabitGoalReached(true);
    setShowHabitGoalCelebration(true);

    FocusSession session = *m_currentSession;
    std::optional<FocusSessionEvent::Metadata> metadata;
    if (session.habitId) {
        metadata =
            FocusSessionEvent::Metadata{{QStringLiteral("habitId"), UuidText::format(*session.habitId)}};
    }
    session.addEvent(EventType::habitCompleted, metadata);
    updateCurrentSession(session);
    if (session.habitId && m_onHabitGoalReached) {
        m_onHabitGoalReached(*session.habitId, *m_currentSession);
    }
    // A restart cancels a celebration still pending.
    m_habitGoalAchievementTimer.start();
}

void FocusSessionStore::resetHabitGoalState()
{
    setHabitGoalSeconds(std::nullopt);
    setHabitGoalBaseline(0);
    setHabitGoalReached(false);
    setShowHabitGoalCelebration(false);
    m_habitGoalAchievementTimer.stop();
}

void FocusSessionStore::recordDistraction(const QString& appName)
{
    // A paused session is not being watched.
    if (!isRunningUnpaused()) {
        return;
    }
    FocusSession session = *m_currentSession;
    session.addEvent(EventType::distractingAppOpened,
                     FocusSessionEvent::Metadata{{QStringLiteral("app"), appName}});
    updateCurrentSession(std::move(session));
}

void FocusSessionStore::recordTaskCompleted(const QString& title)
{
    if (!isRunningUnpaused()) {
        return;
    }
    FocusSession session = *m_currentSession;
    session.addEvent(EventType::taskCompleted, FocusSessionEvent::Metadata{{QStringLiteral("title"), title}});
    updateCurrentSession(std::move(session));
}

void FocusSessionStore::postAutoCompleteCheck(const FocusSession& session)
{
    const QString sessionId = UuidText::format(session.id);
    if (session.habitId) {
        Log::write(
            QStringLiteral("🔔 [Focus] Posting auto-complete check - session %1, habit %2, duration %3 min")
                .arg(sessionId, UuidText::format(*session.habitId))
                .arg(qint64(session.duration / 60)));
    } else {
        Log::write(QStringLiteral("🔔 [Focus] Posting auto-complete check - session %1, no linked habit")
                       .arg(sessionId));
    }
    NotificationCenter::instance().postCheckHabitAutoCompletion(session.id, session.habitId);
}

} // namespace lirn
