#include "stores/HabitStore.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/UuidText.h"
#include "stores/RecordList.h"
#include "stores/StoreValue.h"
#include "stores/SubsetReorder.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace lirn {

HabitStore::HabitStore(std::shared_ptr<HabitRepository> habitRepo,
                       std::shared_ptr<HabitCompletionRepository> completionRepo,
                       std::shared_ptr<FocusSessionRepository> focusRepo, QObject* parent)
    : QObject(parent)
    , m_habitRepo(std::move(habitRepo))
    , m_completionRepo(std::move(completionRepo))
    , m_focusRepo(std::move(focusRepo))
    , m_completedDays(m_completionRepo)
{
    setHabits(m_habitRepo->fetchAll());
    registerAutoCompletionObserver();
}

HabitStore::~HabitStore()
{
    QObject::disconnect(m_autoCompletionObserver);
}

void HabitStore::setHabits(QList<Habit> habits)
{
    if (StoreValue::assign(m_habits, std::move(habits))) {
        emit habitsChanged();
    }
}

void HabitStore::setCompletionVersion(int version)
{
    if (StoreValue::assign(m_completionVersion, version)) {
        // Raised from outside after completions changed behind the store's back (a sync pull).
        m_completedDays.clear();
        emit completionVersionChanged();
    }
}

bool HabitStore::createHabit(const Habit& habit)
{
    if (!m_habitRepo->save(habit)) {
        return false;
    }
    QList<Habit> habits = m_habits;
    habits.prepend(habit);
    setHabits(std::move(habits));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool HabitStore::saveHabit(const Habit& habit)
{
    Habit copy = habit;
    copy.updatedAt = Clock::now();
    if (!m_habitRepo->save(copy)) {
        return false;
    }
    QList<Habit> habits = m_habits;
    if (RecordList::replaceFirst(habits, copy)) {
        setHabits(std::move(habits));
    }
    StoreValue::callIfSet(m_onWrite);
    return true;
}

bool HabitStore::deleteHabit(const Habit& habit)
{
    if (!m_habitRepo->softDelete(habit.id)) {
        return false;
    }
    m_completedDays.invalidate(habit.id);
    setHabits(RecordList::without(m_habits, habit.id));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

void HabitStore::reorderHabits(const QList<QUuid>& ids)
{
    setHabits(SubsetReorder::reorder(m_habits, ids, *m_habitRepo));
    StoreValue::callIfSet(m_onWrite);
}

bool HabitStore::isCompleted(const Habit& habit, const QDateTime& date) const
{
    return m_completedDays.isCompleted(habit.id, DayCalendar::localDay(date));
}

bool HabitStore::isAutoCompletedToday(const Habit& habit) const
{
    return m_completedDays.isAutomatic(habit.id, DayCalendar::today());
}

void HabitStore::completeToday(const Habit& habit)
{
    const bool added = addCompletion(habit.id, Clock::now(), std::nullopt);
    raiseCompletionVersion();
    if (added) {
        StoreValue::callIfSet(m_onWrite);
    }
}

void HabitStore::uncompleteToday(const Habit& habit)
{
    const bool removed = removeCompletionsOnDay(habit.id, Clock::now());
    raiseCompletionVersion();
    if (removed) {
        StoreValue::callIfSet(m_onWrite);
    }
}

void HabitStore::toggleCompletion(const Habit& habit, const QDateTime& date)
{
    const bool written = isCompleted(habit, date) ? removeCompletionsOnDay(habit.id, date)
                                                  : addCompletion(habit.id, date, std::nullopt);
    raiseCompletionVersion();
    if (written) {
        StoreValue::callIfSet(m_onWrite);
    }
}

HabitStore::WeekProgress HabitStore::completedDaysInWeek(const Habit& habit, const QDateTime& date) const
{
    const QDate day = DayCalendar::localDay(date);
    if (!day.isValid()) {
        return {0, habit.weeklyFrequencyGoal};
    }
    const QDate sunday = DayCalendar::startOfWeek(day);
    const qsizetype days = m_completedDays.daysBetween(habit.id, sunday, sunday.addDays(6)).size();
    return {int(days), habit.weeklyFrequencyGoal};
}

QSet<QDate> HabitStore::completedDaysInMonth(const Habit& habit, const QDateTime& dateInMonth) const
{
    const QDate day = DayCalendar::localDay(dateInMonth);
    if (!day.isValid()) {
        return {};
    }
    const QDate first(day.year(), day.month(), 1);
    return m_completedDays.daysBetween(habit.id, first, first.addMonths(1).addDays(-1));
}

QSet<QDate> HabitStore::completedDaysInYear(const Habit& habit, int year) const
{
    return m_completedDays.daysBetween(habit.id, QDate(year, 1, 1), QDate(year, 12, 31));
}

int HabitStore::currentStreak(const Habit& habit) const
{
    return m_completedDays.runEndingOn(habit.id, DayCalendar::today(), kStreakCap);
}

MomentumState HabitStore::momentum(const Habit& habit) const
{
    const QDate today = DayCalendar::today();
    if (!today.isValid()) {
        return MomentumState::building;
    }
    QList<bool> flags;
    flags.reserve(kMomentumDays);
    for (int i = 0; i < kMomentumDays; ++i) {
        flags.append(m_completedDays.isCompleted(habit.id, today.addDays(-i)));
    }
    const QDate created = DayCalendar::localDay(habit.createdAt);
    const qint64 daysOfHistory =
        created.isValid() ? std::max<qint64>(0, DayCalendar::daysBetween(created, today)) : 0;
    return MomentumState::classify(flags, habit.weeklyFrequencyGoal, daysOfHistory);
}

qint64 HabitStore::focusSecondsToday(const Habit& habit) const
{
    return m_focusRepo->focusSecondsForHabitOnDay(habit.id);
}

qint64 HabitStore::totalFocusSeconds(const Habit& habit) const
{
    return m_focusRepo->totalFocusSecondsForHabit(habit.id);
}

qint64 HabitStore::completionCount(const Habit& habit) const
{
    return m_completionRepo->fetchCompletedDays(habit.id).size();
}

void HabitStore::registerAutoCompletionObserver()
{
    QObject::disconnect(m_autoCompletionObserver);
    // Delivered on this (the main) thread; the connection ends with the store.
    m_autoCompletionObserver =
        connect(&NotificationCenter::instance(), &NotificationCenter::checkHabitAutoCompletion, this,
                &HabitStore::handleAutoCompletionNotification);
}

void HabitStore::handleAutoCompletionNotification(const QUuid& sessionId, const std::optional<QUuid>& habitId)
{
    if (sessionId.isNull()) {
        return;
    }
    assertMainThread();
    autoCompleteAfterSession(sessionId, habitId && !habitId->isNull() ? habitId : std::nullopt);
}

void HabitStore::autoCompleteAfterSession(const QUuid& sessionId, const std::optional<QUuid>& habitId)
{
    raiseCompletionVersion();
    if (!habitId) {
        Log::write(QStringLiteral("⏭️ [AutoComplete] Session %1 has no linked habit - skipping")
                       .arg(UuidText::format(sessionId)));
        return;
    }
    const Habit* habit = habitToAutoComplete(*habitId, QStringLiteral("not found in store - skipping"),
                                             QStringLiteral("already completed today - skipping"));
    if (!habit) {
        return;
    }
    const QString name = Log::printable(habit->name);
    const qint64 focus = m_focusRepo->focusSecondsForHabitOnDay(habit->id);
    Log::write(QStringLiteral("📊 [AutoComplete] %1: %2/%3 min today")
                   .arg(name)
                   .arg(focus / 60)
                   .arg(habit->targetFocusSeconds / 60));
    if (focus < habit->targetFocusSeconds) {
        Log::write(QStringLiteral("⏭️ [AutoComplete] %1 - goal not reached yet").arg(name));
        return;
    }
    Log::write(QStringLiteral("✅ [AutoComplete] %1 - goal reached, creating completion").arg(name));
    if (addCompletion(habit->id, Clock::now(), sessionId)) {
        StoreValue::callIfSet(m_onWrite);
    }
}

void HabitStore::autoCompleteMidSession(const QUuid& habitId, const FocusSession& session)
{
    assertMainThread();
    const Habit* habit =
        habitToAutoComplete(habitId, QStringLiteral("not found - mid-session complete skipped"),
                            QStringLiteral("already completed today"));
    if (!habit) {
        return;
    }
    const QString name = Log::printable(habit->name);
    Log::write(
        QStringLiteral("✅ [AutoComplete] %1 - mid-session goal reached, creating completion").arg(name));
    if (addCompletion(habit->id, Clock::now(), session.id)) {
        raiseCompletionVersion();
        StoreValue::callIfSet(m_onWrite);
    }
}

const Habit* HabitStore::habitToAutoComplete(const QUuid& habitId, const QString& notFound,
                                             const QString& completed) const
{
    const qsizetype index = RecordList::indexOf(m_habits, habitId);
    if (index < 0) {
        Log::write(
            QStringLiteral("⏭️ [AutoComplete] Habit %1 %2").arg(UuidText::format(habitId), notFound));
        return nullptr;
    }
    const Habit& habit = m_habits[index];
    const QString name = Log::printable(habit.name);
    if (!habit.autoCompleteFromFocus) {
        Log::write(QStringLiteral("⏭️ [AutoComplete] %1 - autoCompleteFromFocus disabled").arg(name));
        return nullptr;
    }
    if (isCompleted(habit, Clock::now())) {
        Log::write(QStringLiteral("⏭️ [AutoComplete] %1 %2").arg(name, completed));
        return nullptr;
    }
    return &habit;
}

bool HabitStore::addCompletion(const QUuid& habitId, const QDateTime& date,
                               const std::optional<QUuid>& sessionId)
{
    // Dropped whatever the outcome: a refusal may mean the database knows a day the cache did not.
    m_completedDays.invalidate(habitId);
    return m_completionRepo->addCompletion(habitId, date, sessionId);
}

bool HabitStore::removeCompletionsOnDay(const QUuid& habitId, const QDateTime& date)
{
    m_completedDays.invalidate(habitId);
    return m_completionRepo->removeCompletionsOnDay(habitId, date);
}

void HabitStore::raiseCompletionVersion()
{
    ++m_completionVersion;
    emit completionVersionChanged();
}

void HabitStore::assertMainThread()
{
    Q_ASSERT_X(QCoreApplication::instance() &&
                   QThread::currentThread() == QCoreApplication::instance()->thread(),
               "HabitStore", "auto-completion runs on the main thread");
}

} // namespace lirn
