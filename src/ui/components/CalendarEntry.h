#pragma once

#include <QDate>

namespace lirn {

// One cell of the date picker's month grid: a day, and whether it belongs to the month on show.
struct CalendarEntry
{
    QDate date;
    bool isCurrentMonth = false;

    bool operator==(const CalendarEntry&) const = default;
};

} // namespace lirn
