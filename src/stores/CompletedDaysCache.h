#pragma once

#include "database/HabitCompletionRepository.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <memory>

namespace lirn {

// The local days on which each habit is completed, read one month at a time and kept until the
// owner invalidates them. The habit rows ask for today, the week, a streak of up to 1,001 days and
// the momentum window on every redraw; this answers all of them without a query per day.
class CompletedDaysCache
{
public:
    explicit CompletedDaysCache(std::shared_ptr<HabitCompletionRepository> repo);

    bool isCompleted(const QUuid& habitId, const QDate& day);
    // Completed that day from focus time.
    bool isAutomatic(const QUuid& habitId, const QDate& day);
    // Completed days from first to last, both included.
    QSet<QDate> daysBetween(const QUuid& habitId, const QDate& first, const QDate& last);

    void invalidate(const QUuid& habitId);
    void clear();

private:
    // One bit per day of the month (bit 0 = the 1st).
    struct Month
    {
        quint32 completed = 0;
        quint32 automatic = 0;
    };

    const Month& month(const QUuid& habitId, const QDate& day);
    Month readMonth(const QUuid& habitId, int year, int month) const;

    std::shared_ptr<HabitCompletionRepository> m_repo;
    QHash<QUuid, QHash<qint64, Month>> m_months;
};

} // namespace lirn
