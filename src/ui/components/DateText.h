#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace lirn {

// The date forms the screens share, as fixed patterns in the default locale (Qt has no field
// skeletons, so the order is the English one; the words come from the locale).
class DateText
{
public:
    // "Monday, January 5"
    static QString weekdayMonthDay(const QDate& date);
    // "Jan 5, 2026"
    static QString mediumDate(const QDate& date);
    // "Jan 5"
    static QString monthDay(const QDate& date);
    // "Jan 5, 2026 at 3:07 PM", in local time, the time as shortTime gives it
    static QString mediumDateTime(const QDateTime& instant);
    // "January 5, 2026"
    static QString longDate(const QDate& date);
    // "February 2026"
    static QString monthYear(const QDate& date);
    // "9:41 AM" (en_US), "16:18" (C, de_DE): the locale's short time of day, hours and minutes,
    // in local time; every time of day on the screens takes this form
    static QString shortTime(const QDateTime& instant);
};

} // namespace lirn
