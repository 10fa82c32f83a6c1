#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace lirn {

// Announces that the local calendar day has changed: at local midnight, and within a minute
// after the machine slept through midnight or the clock or time zone was changed (timers stand
// still during suspend and know nothing of the wall clock, so a regular check backs the midnight
// timer up). Main thread only.
class DayChangeMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCheckInterval{60'000};

    explicit DayChangeMonitor(QObject* parent = nullptr);

    // Remembers today and arms both timers.
    void start();
    void stop();
    bool isRunning() const { return m_check.isActive(); }

    // Compares today with the day last seen and announces a difference (forward or back).
    void check();

    // The day last seen.
    QDate currentDay() const { return m_day; }
    // The interval the midnight timer is armed with.
    std::chrono::milliseconds midnightTimerInterval() const { return m_midnight.intervalAsDuration(); }

    // Time from an instant to the start of the next local day, at least 1 ms.
    static std::chrono::milliseconds untilNextDay(const QDateTime& now);

signals:
    void dayChanged();

private:
    void armMidnightTimer();

    QTimer m_midnight;
    QTimer m_check;
    QDate m_day;
};

} // namespace lirn
