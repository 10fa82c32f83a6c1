#include "core/DayCalendar.h"

#include "core/Clock.h"

#include <QRegularExpression>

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
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    const QRegularExpressionMatch match = pattern.match(key);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate day(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt());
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
    return day.addDays(-(day.dayOfWeek() % 7));
}

int DayCalendar::weekdayNumber(const QDate& day)
{
    return day.dayOfWeek() % 7 + 1;
}

} // namespace lirn
