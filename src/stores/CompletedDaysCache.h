#pragma once

#include "database/HabitCompletionRepository.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QUuid>

#include <memory>

namespace lirn {

// The days on which each habit is completed (by the completions' day keys, as the repository adds
// and removes them), read in one light query per habit and kept until the owner invalidates them.
// The habit rows ask for today, the week, a streak of up to 1,001 days and the momentum window on
// every redraw; this answers all of them without a query per day. (The completions table is
// indexed by habit only, so a narrower query would scan the habit's rows all the same.)
class CompletedDaysCache
{
public:
    explicit CompletedDaysCache(std::shared_ptr<HabitCompletionRepository> repo);

    bool isCompleted(const QUuid& habitId, const QDate& day);
    // Completed that day from focus time.
    bool isAutomatic(const QUuid& habitId, const QDate& day);
    // Completed days in a row ending on last, counting at most cap.
    int runEndingOn(const QUuid& habitId, const QDate& last, int cap);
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

    // Months without a completion are absent.
    using Months = QHash<qint64, Month>;

    const Months& habit(const QUuid& habitId);
    Month month(const QUuid& habitId, const QDate& day);
    Months readHabit(const QUuid& habitId) const;

    std::shared_ptr<HabitCompletionRepository> m_repo;
    QHash<QUuid, Months> m_habits;
};

} // namespace lirn
