#include "ui/components/DateText.h"

#include <QLocale>
#include <QRegularExpression>

namespace lirn {

namespace {

QString format(const QDate& date, const QString& pattern)
{
    return QLocale().toString(date, pattern);
}

// The locale's short time of day, hours and minutes only: some locales (C among them) put seconds
// in their short form, which would make one kind of time read two ways across the screens.
QString shortTimePattern()
{
    static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}"));
    return QLocale().timeFormat(QLocale::ShortFormat).remove(seconds);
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
    return mediumDate(local.date()) + QStringLiteral(" at ") + shortTime(instant);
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
    return QLocale().toString(instant.toLocalTime().time(), shortTimePattern());
}

} // namespace lirn
