/*
 * Converts between instants, local dates and yyyy-MM-dd keys. Every conversion goes through the
 * local time zone first and hands day starts back in UTC.
 */
#include "core/DayCalendar.h"

#include "core/Clock.h"

namespace lirn {

QDate DayCalendar::localDay(const QDateTime& instant)
{
    return instant.toLocalTime().date();
}

QDate DayCalendar::today()
{
    return localDay(Clock::now());
}

QString DayCalendar::dayKey(const QDate& day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString DayCalendar::dayKey(const QDateTime& instant)
{
    return dayKey(localDay(instant));
}

std::optional<QDate> DayCalendar::parseDayKey(QStringView key)
{
    // By hand rather than by pattern: the analytics read tens of thousands of keys per load.
    if (key.size() != 10 || key[4] != u'-' || key[7] != u'-') {
        return std::nullopt;
    }
    // fields[0..2] take year, month and day; the dashes at positions 4 and 7 advance the field.
    int fields[3] = {0, 0, 0};
    int field = 0;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (i == 4 || i == 7) {
            ++field;
            continue;
        }
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        fields[field] = fields[field] * 10 + (c - u'0');
    }
    // Digits alone do not make a date: a 31st in a 30-day month fails here.
    const QDate day(fields[0], fields[1], fields[2]);
    if (!day.isValid()) {
        return std::nullopt;
    }
    return day;
}

QDateTime DayCalendar::startOfDay(const QDate& day)
{
    return day.startOfDay(Qt::LocalTime).toUTC();
}

QDateTime DayCalendar::startOfDay(const QDateTime& instant)
{
    return startOfDay(localDay(instant));
}

QDateTime DayCalendar::startOfNextDay(const QDateTime& instant)
{
    return startOfDay(localDay(instant).addDays(1));
}

qint64 DayCalendar::daysBetween(const QDate& from, const QDate& to)
{
    return from.daysTo(to);
}

QDate DayCalendar::startOfWeek(const QDate& day)
{
    return startOfWeek(day, Qt::Sunday);
}

QDate DayCalendar::startOfWeek(const QDate& day, Qt::DayOfWeek firstDay)
{
    // Example: Wednesday (3) with Sunday (7) first gives (3 - 7 + 7) % 7 = 3, so three days back.
    return day.addDays(-((day.dayOfWeek() - firstDay + 7) % 7));
}

int DayCalendar::weekdayNumber(const QDate& day)
{
    // Qt numbers Monday 1 to Sunday 7; the modulo moves Sunday to 1 and Saturday to 7.
    return day.dayOfWeek() % 7 + 1;
}

} // namespace lirn
