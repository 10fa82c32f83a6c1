#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace lirn {

// Local calendar days in the process's time zone: "yyyy-MM-dd" keys, day boundaries that
// survive daylight-saving changes, whole-day differences and Sunday-first weeks.
class DayCalendar
{
public:
    // The local day an instant falls on.
    static QDate localDay(const QDateTime& instant);
    static QDate today();

    // "yyyy-MM-dd" with POSIX digits.
    static QString dayKey(const QDate& day);
    static QString dayKey(const QDateTime& instant);
    // Strict: exactly four, two and two digits naming a real date.
    static std::optional<QDate> parseDayKey(QStringView key);

    // Local midnight that begins the day (the first valid instant of the day when midnight
    // itself is skipped by a daylight-saving change), in UTC.
    static QDateTime startOfDay(const QDate& day);
    static QDateTime startOfDay(const QDateTime& instant);
    static QDateTime startOfNextDay(const QDateTime& instant);

    // Calendar days from one day to another (negative when `to` is earlier).
    static qint64 daysBetween(const QDate& from, const QDate& to);

    // The Sunday that begins the week containing the day.
    static QDate startOfWeek(const QDate& day);
    // The first day of the week containing the day, for weeks that begin on firstDay.
    static QDate startOfWeek(const QDate& day, Qt::DayOfWeek firstDay);
    // 1 = Sunday ... 7 = Saturday.
    static int weekdayNumber(const QDate& day);
};

} // namespace lirn
