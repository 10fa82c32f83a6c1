/*
 * Keeps one process-wide clock, the system clock by default, swapped and read through atomic
 * shared-pointer operations.
 */
#include "core/Clock.h"

#include <atomic>

namespace lirn {

namespace {

std::shared_ptr<Clock>& installedClock()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

QDateTime SystemClock::currentTime() const
{
    return QDateTime::currentDateTimeUtc();
}

QDateTime Clock::now()
{
    // Converted to UTC in case an installed clock returns local time.
    return std::atomic_load(&installedClock())->currentTime().toUTC();
}

Clock& Clock::instance()
{
    return *std::atomic_load(&installedClock());
}

void Clock::setInstance(std::shared_ptr<Clock> clock)
{
    if (!clock) {
        // Null restores the default.
        clock = std::make_shared<SystemClock>();
    }
    std::atomic_store(&installedClock(), std::move(clock));
}

} // namespace lirn
