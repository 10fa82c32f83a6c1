#include "core/DayChangeMonitor.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"

#include <algorithm>

namespace lirn {

DayChangeMonitor::DayChangeMonitor(QObject* parent)
    : QObject(parent)
{
    // A coarse timer may be off by 5 % of its interval: an hour on a long evening.
    m_midnight.setTimerType(Qt::PreciseTimer);
    m_midnight.setSingleShot(true);
    m_check.setInterval(kCheckInterval);
    connect(&m_midnight, &QTimer::timeout, this, &DayChangeMonitor::check);
    connect(&m_check, &QTimer::timeout, this, &DayChangeMonitor::check);
}

void DayChangeMonitor::start()
{
    m_day = DayCalendar::today();
    m_check.start();
    armMidnightTimer();
}

void DayChangeMonitor::stop()
{
    m_midnight.stop();
    m_check.stop();
}

void DayChangeMonitor::check()
{
    const QDate today = DayCalendar::today();
    const bool changed = today != m_day;
    m_day = today;
    // Re-armed on every check: a timer that fired early, or a clock that moved, needs a new interval.
    if (isRunning()) {
        armMidnightTimer();
    }
    if (changed) {
        emit dayChanged();
    }
}

std::chrono::milliseconds DayChangeMonitor::untilNextDay(const QDateTime& now)
{
    return std::chrono::milliseconds(std::max<qint64>(1, now.msecsTo(DayCalendar::startOfNextDay(now))));
}

void DayChangeMonitor::armMidnightTimer()
{
    m_midnight.start(untilNextDay(Clock::now()));
}

} // namespace lirn
