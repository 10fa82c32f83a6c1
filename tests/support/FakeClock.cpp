#include "support/FakeClock.h"

#include <QTimeZone>

namespace lirn::test {

FakeClock::FakeClock(QDateTime start)
    : m_now(std::move(start))
{
}

QDateTime FakeClock::currentTime() const
{
    const std::lock_guard lock(m_mutex);
    return m_now;
}

void FakeClock::set(const QDateTime& instant)
{
    const std::lock_guard lock(m_mutex);
    m_now = instant;
}

void FakeClock::advance(qint64 milliseconds)
{
    const std::lock_guard lock(m_mutex);
    m_now = m_now.addMSecs(milliseconds);
}

ScopedFakeClock::ScopedFakeClock(const QDateTime& start)
    : m_clock(std::make_shared<FakeClock>(start))
{
    Clock::setInstance(m_clock);
}

ScopedFakeClock::~ScopedFakeClock()
{
    Clock::setInstance(nullptr);
}

QDateTime localTime(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime).toUTC();
}

QDateTime utcTime(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc());
}

} // namespace lirn::test
