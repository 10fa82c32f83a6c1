#include "ui/components/DateText.h"

#include <QLocale>

namespace lirn {

namespace {

QString format(const QDate& date, const QString& pattern)
{
    return QLocale().toString(date, pattern);
}

} // namespace

QString DateText::weekdayMonthDay(const QDate& date)
{
    return format(date, QStringLiteral("dddd, MMMM d"));
}

QString DateText::mediumDate(const QDate& date)
{
    return format(date, QStringLiteral("MMM d, yyyy"));
}

QString DateText::monthDay(const QDate& date)
{
    return format(date, QStringLiteral("MMM d"));
}

QString DateText::mediumDateTime(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    return mediumDate(local.date()) + QStringLiteral(" at ") +
           QLocale().toString(local.time(), QStringLiteral("h:mm AP"));
}

QString DateText::longDate(const QDate& date)
{
    return format(date, QStringLiteral("MMMM d, yyyy"));
}

QString DateText::monthYear(const QDate& date)
{
    return format(date, QStringLiteral("MMMM yyyy"));
}

QString DateText::shortTime(const QDateTime& instant)
{
    return QLocale().toString(instant.toLocalTime().time(), QLocale::ShortFormat);
}

} // namespace lirn
