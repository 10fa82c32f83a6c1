#include "stores/CompletedDaysCache.h"

namespace lirn {

namespace {

qint64 monthKey(const QDate& day)
{
    return qint64(day.year()) * 12 + (day.month() - 1);
}

quint32 dayBit(const QDate& day)
{
    return quint32(1) << (day.day() - 1);
}

} // namespace

CompletedDaysCache::CompletedDaysCache(std::shared_ptr<HabitCompletionRepository> repo)
    : m_repo(std::move(repo))
{}

bool CompletedDaysCache::isCompleted(const QUuid& habitId, const QDate& day)
{
    return day.isValid() && (month(habitId, day).completed & dayBit(day)) != 0;
}

bool CompletedDaysCache::isAutomatic(const QUuid& habitId, const QDate& day)
{
    return day.isValid() && (month(habitId, day).automatic & dayBit(day)) != 0;
}

int CompletedDaysCache::runEndingOn(const QUuid& habitId, const QDate& last, int cap)
{
    const Months& months = habit(habitId);
    int count = 0;
    // A month at a time: a streak of years costs a few dozen lookups, not one per day.
    for (QDate day = last; day.isValid() && count < cap;) {
        const quint32 completed = months.value(monthKey(day)).completed;
        int dayOfMonth = day.day();
        while (dayOfMonth >= 1 && count < cap && (completed & (quint32(1) << (dayOfMonth - 1))) != 0) {
            ++count;
            --dayOfMonth;
        }
        if (dayOfMonth >= 1) {
            break; // a day without a completion, or the cap
        }
        day = QDate(day.year(), day.month(), 1).addDays(-1);
    }
    return count;
}

QSet<QDate> CompletedDaysCache::daysBetween(const QUuid& habitId, const QDate& first, const QDate& last)
{
    QSet<QDate> days;
    if (!first.isValid() || !last.isValid()) {
        return days;
    }
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (isCompleted(habitId, day)) {
            days.insert(day);
        }
    }
    return days;
}

void CompletedDaysCache::invalidate(const QUuid& habitId)
{
    m_habits.remove(habitId);
}

void CompletedDaysCache::clear()
{
    m_habits.clear();
}

const CompletedDaysCache::Months& CompletedDaysCache::habit(const QUuid& habitId)
{
    auto found = m_habits.find(habitId);
    if (found == m_habits.end()) {
        found = m_habits.insert(habitId, readHabit(habitId));
    }
    return *found;
}

CompletedDaysCache::Month CompletedDaysCache::month(const QUuid& habitId, const QDate& day)
{
    return habit(habitId).value(monthKey(day));
}

CompletedDaysCache::Months CompletedDaysCache::readHabit(const QUuid& habitId) const
{
    Months months;
    for (const HabitCompletionRepository::CompletedDay& completed : m_repo->fetchCompletedDays(habitId)) {
        Month& month = months[monthKey(completed.day)];
        month.completed |= dayBit(completed.day);
        if (completed.isAutomatic) {
            month.automatic |= dayBit(completed.day);
        }
    }
    return months;
}

} // namespace lirn
