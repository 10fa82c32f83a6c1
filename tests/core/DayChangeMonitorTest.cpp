#include "core/DayChangeMonitor.h"

#include "support/FakeClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using lirn::DayChangeMonitor;
using lirn::test::localTime;
using lirn::test::ScopedFakeClock;

using namespace std::chrono_literals;

TEST(DayChangeMonitor, TimesTheNextLocalMidnightAcrossDaylightSavingChanges)
{
    struct Case
    {
        const char* name;
        QDateTime now;
        std::chrono::milliseconds expected;
    };
    const Case cases[] = {
        {"evening", localTime(2026, 6, 10, 23, 59, 30), 30s},
        {"just after midnight", localTime(2026, 6, 10, 0, 0, 0, 1), 24h - 1ms},
        {"the 23-hour day of spring forward", localTime(2026, 3, 8, 0, 0), 23h},
        {"the 25-hour day of fall back", localTime(2026, 11, 1, 0, 0), 25h},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayChangeMonitor::untilNextDay(c.now), c.expected) << c.name;
    }
}

TEST(DayChangeMonitor, AnnouncesEachNewDayOnceWhateverWokeIt)
{
    ScopedFakeClock clock(localTime(2026, 6, 10, 23, 59, 30));
    DayChangeMonitor monitor;
    QSignalSpy changes(&monitor, &DayChangeMonitor::dayChanged);
    monitor.start();
    EXPECT_EQ(monitor.midnightTimerInterval(), 30s);
    EXPECT_TRUE(monitor.isRunning());

    monitor.check();
    EXPECT_EQ(changes.count(), 0) << "still the same day";

    clock->set(localTime(2026, 6, 11, 0, 0, 0, 5));
    monitor.check();
    monitor.check();
    EXPECT_EQ(changes.count(), 1) << "midnight is announced once, by the first check after it";
    EXPECT_EQ(monitor.currentDay(), QDate(2026, 6, 11));
    EXPECT_EQ(monitor.midnightTimerInterval(), 24h - 5ms) << "re-armed for the next midnight";

    // The machine slept for two days; the minute check notices on waking.
    clock->set(localTime(2026, 6, 13, 9, 15));
    monitor.check();
    EXPECT_EQ(changes.count(), 2);

    // The clock was put back a day.
    clock->set(localTime(2026, 6, 12, 9, 15));
    monitor.check();
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(monitor.currentDay(), QDate(2026, 6, 12));
}

TEST(DayChangeMonitor, ItsTimersFireByThemselves)
{
    // Two seconds before midnight on the real clock is not something a test can wait for, so the
    // fake clock puts midnight 50 ms ahead and the real midnight timer wakes the check.
    ScopedFakeClock clock(localTime(2026, 6, 10, 23, 59, 59, 950));
    DayChangeMonitor monitor;
    QSignalSpy changes(&monitor, &DayChangeMonitor::dayChanged);
    monitor.start();
    clock->set(localTime(2026, 6, 11, 0, 0, 0, 10));
    EXPECT_TRUE(changes.wait(2000));
    EXPECT_EQ(changes.count(), 1);
    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
}
