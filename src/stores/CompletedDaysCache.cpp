#include "stores/CompletedDaysCache.h"

#include "core/DayCalendar.h"

namespace lirn {

namespace {

qint64 monthKey(int year, int month)
{
    return qint64(year) * 12 + (month - 1);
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
    m_months.remove(habitId);
}

void CompletedDaysCache::clear()
{
    m_months.clear();
}

const CompletedDaysCache::Month& CompletedDaysCache::month(const QUuid& habitId, const QDate& day)
{
    QHash<qint64, Month>& months = m_months[habitId];
    const qint64 key = monthKey(day.year(), day.month());
    auto found = months.find(key);
    if (found == months.end()) {
        found = months.insert(key, readMonth(habitId, day.year(), day.month()));
    }
    return *found;
}

CompletedDaysCache::Month CompletedDaysCache::readMonth(const QUuid& habitId, int year, int month) const
{
    const QDate first(year, month, 1);
    // The last instant of the month, so that rows without a day key count by their local day too.
    const QDateTime start = DayCalendar::startOfDay(first);
    const QDateTime end = DayCalendar::startOfDay(first.addMonths(1)).addMSecs(-1);
    Month result;
    for (const HabitCompletion& completion : m_repo->fetchCompletionsInRange(habitId, start, end)) {
        const QDate day = DayCalendar::localDay(completion.completedAt);
        if (day.year() != year || day.month() != month) {
            continue;
        }
        result.completed |= dayBit(day);
        if (completion.isAutomatic) {
            result.automatic |= dayBit(day);
        }
    }
    return result;
}

} // namespace lirn
