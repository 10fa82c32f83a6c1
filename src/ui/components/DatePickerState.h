#pragma once

#include "ui/components/CalendarEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lirn {

// What an open date picker holds, without widgets: the month on show and the time of day that a
// picked day takes. It reads and writes the picker's value through the two functions it is given;
// it writes only when a day is picked or the time of a set value changes. Built afresh each time
// the popover opens, from the value or, when there is none, from now.
class DatePickerState
{
public:
    using Value = std::optional<QDateTime>;
    using Read = std::function<Value()>;
    using Write = std::function<void(const Value&)>;

    DatePickerState(Read read, Write write, bool showTime);

    // The first of the day's month.
    static QDate startOfMonth(const QDate& day);
    // The month's grid, Sunday first: the last days of the month before, the month, and the first
    // days of the next, 35 cells when they fit, else 42.
    static QList<CalendarEntry> calendarEntries(const QDate& displayedMonth);
    // The instant of a local wall-clock time; a time a daylight-saving change skips is moved on by
    // the length of the skip, as the clocks are.
    static QDateTime localInstant(const QDate& day, int hour, int minute);

    bool showTime() const { return m_showTime; }
    QDate displayedMonth() const { return m_displayedMonth; }
    QList<CalendarEntry> calendarEntries() const { return calendarEntries(m_displayedMonth); }
    void changeMonth(int months);
    // Picks the entry's day (a day of another month shows that month first). True when the
    // popover closes: without a time section.
    bool selectDay(const CalendarEntry& entry);
    // The value becomes the day at the time when the time is on, else at 00:00.
    void applyDate(const QDate& day);

    bool timeEnabled() const { return m_timeEnabled; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    bool isAM() const { return m_hour < 12; }
    const QString& hourText() const { return m_hourText; }
    const QString& minuteText() const { return m_minuteText; }

    void setTimeEnabled(bool enabled);
    // Typing changes only the field's text; Return commits it.
    void setHourText(const QString& text) { m_hourText = text; }
    void setMinuteText(const QString& text) { m_minuteText = text; }
    // An hour 1 to 12 on the current half of the day; anything else puts the hour back in the field.
    void commitHourText(const QString& text);
    void syncHourText();
    // A minute 0 to 59; anything else puts the minute back in the field.
    void commitMinuteText(const QString& text);
    void syncMinuteText();
    void toggleAMPM();
    // Rewrites a set value with the current time (00:00 with the time off); nothing while empty.
    void reapplyTime();

private:
    // Applies a new time; the fields and a set value follow only when something changed.
    void changeTime(bool enabled, int hour, int minute);

    Read m_read;
    Write m_write;
    bool m_showTime;
    QDate m_displayedMonth;
    bool m_timeEnabled = false;
    int m_hour = 0;
    int m_minute = 0;
    QString m_hourText;
    QString m_minuteText;
};

} // namespace lirn
