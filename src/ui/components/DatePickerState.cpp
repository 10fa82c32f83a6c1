#include "ui/components/DatePickerState.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"

#include <QRegularExpression>

namespace lirn {

namespace {

// A decimal integer as typed: an optional sign, then digits and nothing else, in 64 bits.
std::optional<qint64> parseInteger(const QString& text)
{
    static const QRegularExpression kInteger(QStringLiteral("^[+-]?[0-9]+$"));
    if (!kInteger.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString twelveHourText(int hour)
{
    const int onTheClock = hour % 12;
    return QString::number(onTheClock == 0 ? 12 : onTheClock);
}

QString twoDigits(int minute)
{
    return QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace

DatePickerState::DatePickerState(Read read, Write write, bool showTime)
    : m_read(std::move(read))
    , m_write(std::move(write))
    , m_showTime(showTime)
{
    const Value value = m_read();
    const QDateTime start = (value ? *value : Clock::now()).toLocalTime();
    m_displayedMonth = startOfMonth(start.date());
    m_hour = start.time().hour();
    m_minute = start.time().minute();
    m_timeEnabled = showTime && value && (m_hour != 0 || m_minute != 0);
    syncHourText();
    syncMinuteText();
}

QDate DatePickerState::startOfMonth(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    return first.isValid() ? first : day;
}

QList<CalendarEntry> DatePickerState::calendarEntries(const QDate& displayedMonth)
{
    QList<CalendarEntry> entries;
    if (!displayedMonth.isValid()) {
        return entries;
    }
    const QDate first = startOfMonth(displayedMonth);
    // Sunday first whatever the locale's first weekday, as the fixed weekday letters are.
    const int leading = DayCalendar::weekdayNumber(first) - 1;
    for (int back = leading; back >= 1; --back) {
        entries.append(CalendarEntry{first.addDays(-back), false});
    }
    for (int day = 0; day < first.daysInMonth(); ++day) {
        entries.append(CalendarEntry{first.addDays(day), true});
    }
    const qsizetype target = entries.size() > 35 ? 42 : 35;
    const QDate next = first.addMonths(1);
    for (int day = 0; entries.size() < target; ++day) {
        entries.append(CalendarEntry{next.addDays(day), false});
    }
    return entries;
}

QDateTime DatePickerState::localInstant(const QDate& day, int hour, int minute)
{
    const QDateTime local(day, QTime(hour, minute), Qt::LocalTime);
    if (local.isValid() && local.time() == QTime(hour, minute)) {
        return local.toUTC();
    }
    // Skipped by a change to summer time: read the wall-clock time with the offset in force before
    // the change, which lands as far past the change as the time was past its start.
    const int offsetBefore = QDateTime(day.addDays(-1), QTime(hour, minute), Qt::LocalTime).offsetFromUtc();
    return QDateTime(day, QTime(hour, minute), Qt::UTC).addSecs(-offsetBefore);
}

void DatePickerState::changeMonth(int months)
{
    const QDate moved = m_displayedMonth.addMonths(months);
    if (moved.isValid()) {
        m_displayedMonth = moved;
    }
}

bool DatePickerState::selectDay(const CalendarEntry& entry)
{
    if (!entry.isCurrentMonth) {
        m_displayedMonth = startOfMonth(entry.date);
    }
    applyDate(entry.date);
    return !m_showTime;
}

void DatePickerState::applyDate(const QDate& day)
{
    const bool withTime = m_showTime && m_timeEnabled;
    m_write(day.isValid() ? Value(localInstant(day, withTime ? m_hour : 0, withTime ? m_minute : 0))
                          : std::nullopt);
}

void DatePickerState::setTimeEnabled(bool enabled)
{
    changeTime(enabled, m_hour, m_minute);
}

void DatePickerState::commitHourText(const QString& text)
{
    const std::optional<qint64> typed = parseInteger(text);
    if (!typed || *typed < 1 || *typed > 12) {
        syncHourText();
        return;
    }
    const int onTheClock = *typed == 12 ? 0 : int(*typed);
    changeTime(m_timeEnabled, onTheClock + (isAM() ? 0 : 12), m_minute);
    m_hourText = QString::number(*typed);
}

void DatePickerState::syncHourText()
{
    m_hourText = twelveHourText(m_hour);
}

void DatePickerState::commitMinuteText(const QString& text)
{
    const std::optional<qint64> typed = parseInteger(text);
    if (!typed || *typed < 0 || *typed > 59) {
        syncMinuteText();
        return;
    }
    changeTime(m_timeEnabled, m_hour, int(*typed));
    m_minuteText = twoDigits(int(*typed));
}

void DatePickerState::syncMinuteText()
{
    m_minuteText = twoDigits(m_minute);
}

void DatePickerState::toggleAMPM()
{
    const bool am = !isAM();
    changeTime(m_timeEnabled, m_hour % 12 + (am ? 0 : 12), m_minute);
}

void DatePickerState::reapplyTime()
{
    if (const Value value = m_read()) {
        applyDate(value->toLocalTime().date());
    }
}

void DatePickerState::changeTime(bool enabled, int hour, int minute)
{
    const bool hourChanged = hour != m_hour;
    const bool minuteChanged = minute != m_minute;
    if (!hourChanged && !minuteChanged && enabled == m_timeEnabled) {
        return;
    }
    m_timeEnabled = enabled;
    m_hour = hour;
    m_minute = minute;
    if (hourChanged) {
        syncHourText();
    }
    if (minuteChanged) {
        syncMinuteText();
    }
    reapplyTime();
}

} // namespace lirn
