#pragma once

#include <QDateTime>

#include <memory>

namespace lirn {

// The source of "now" for every time-dependent computation. Production code reads
// Clock::now(); tests install their own clock with Clock::setInstance.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime currentTime() const = 0;

    // Current instant in UTC, millisecond precision.
    static QDateTime now();

    static Clock& instance();
    // Installs a clock for the whole process; nullptr restores the system clock.
    static void setInstance(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock
{
public:
    QDateTime currentTime() const override;
};

} // namespace lirn
