#pragma once

#include "core/Clock.h"

#include <QDateTime>

#include <memory>
#include <mutex>

namespace lirn::test {

// A clock that stands still until a test moves it.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start);
    QDateTime currentTime() const override;
    void set(const QDateTime& instant);
    void advance(qint64 milliseconds);
    void advanceSeconds(double seconds) { advance(qint64(seconds * 1000)); }

private:
    mutable std::mutex m_mutex;
    QDateTime m_now;
};

// Installs a FakeClock for the lifetime of the object.
class ScopedFakeClock
{
public:
    explicit ScopedFakeClock(const QDateTime& start);
    ~ScopedFakeClock();
    FakeClock& operator*() const { return *m_clock; }
    FakeClock* operator->() const { return m_clock.get(); }

private:
    std::shared_ptr<FakeClock> m_clock;
};

// A local wall-clock time in the process's zone (tests run in America/New_York).
QDateTime localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);
QDateTime utcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);

} // namespace lirn::test
