#pragma once

#include "model/AdaptiveColor.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lirn {

// Where a goal's due day stands against today, with the label and colours its rows show.
struct DueStatus
{
    enum class Kind
    {
        later,    // due 8 or more days from today
        soon,     // due 1 to 7 days from today
        overdue,  // the due day was `days` days ago (at least 1)
        dueToday, // due today
        none,     // no due date, or the goal is completed
    };

    Kind kind = Kind::none;
    // Whole days for later, soon and overdue; 0 otherwise.
    qint64 days = 0;

    static DueStatus later(qint64 days) { return DueStatus{Kind::later, days}; }
    static DueStatus soon(qint64 days) { return DueStatus{Kind::soon, days}; }
    static DueStatus overdue(qint64 days) { return DueStatus{Kind::overdue, days}; }
    static DueStatus dueToday() { return DueStatus{Kind::dueToday, 0}; }
    static DueStatus none() { return DueStatus{Kind::none, 0}; }

    // "Overdue by 3 days", "Due today", "Tomorrow", "3 days left"; nothing for later and none.
    std::optional<QString> label() const;
    AdaptiveColor accentColor() const;
    std::optional<AdaptiveColor> backgroundTint() const;

    bool operator==(const DueStatus&) const = default;
};

// Classifies a due date against today in the local calendar (today from Clock::now()).
DueStatus dueStatus(const std::optional<QDateTime>& dueDate, bool isCompleted);
// The same against the day of the given instant.
DueStatus dueStatus(const std::optional<QDateTime>& dueDate, bool isCompleted, const QDateTime& now);

} // namespace lirn
