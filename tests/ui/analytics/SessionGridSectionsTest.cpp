/*
 * Checks two session-grid cards built on ChartCardFixture. The focus heatmap and the weekly block
 * schedule take only sessions that have ended, and the heatmap counts sessions whatever the chosen
 * range. The schedule works out its week from the clock again on each load.
 */
#include "ChartCardFixture.h"
#include "support/UiTestEnvironment.h"
#include "ui/analytics/FocusHeatmapSection.h"
#include "ui/analytics/WeeklyFocusBlockSection.h"
#include "ui/analytics/WeeklyFocusBlockView.h"

namespace lirn::test {
namespace {

class SessionGridSectionsTest : public ChartCardFixture
{};

// Both cards follow the store directly: starting and stopping a session changes them with no call
// to load.
TEST_F(SessionGridSectionsTest, TheRunningSessionIsLeftOutUntilItStops)
{
    FocusHeatmapSection patterns(context());
    WeeklyFocusBlockSection schedule(context());
    ASSERT_NE(emptyState(patterns), nullptr);
    EXPECT_EQ(emptyState(patterns)->message(),
              QStringLiteral("Complete focus sessions to reveal your natural focus patterns"));

    FocusSessionStore& sessions = session->focusSessionStore();
    sessions.startSession(QStringLiteral("Now"));
    ASSERT_EQ(sessions.sessions().size(), 1);
    EXPECT_NE(emptyState(patterns), nullptr) << "the running session has no end yet";
    EXPECT_TRUE(schedule.schedule()->shownSessions().isEmpty());

    sessions.stopSession();
    ASSERT_EQ(emptyState(patterns), nullptr);
    ASSERT_NE(patterns.heatmap(), nullptr);
    EXPECT_EQ(schedule.schedule()->shownSessions().size(), 1);
    // Ends whatever session is still active, so the store is left with none running.
    sessions.endActiveSession();
}

TEST_F(SessionGridSectionsTest, HeatMapIgnoresTheRangeAndCountsSessionsOfAnyAge)
{
    addSession(localTime(2023, 6, 5, 9), 3600); // a Monday, years back
    FocusHeatmapSection patterns(context());
    ASSERT_NE(patterns.heatmap(), nullptr);
    // The Monday session at nine lands in row 1, column 9, and a week range loaded afterwards
    // leaves it there.
    EXPECT_DOUBLE_EQ(patterns.heatmap()->currentGrid()[1][9], 3600);
    load(AnalyticsTimeRange::week);
    EXPECT_DOUBLE_EQ(patterns.heatmap()->currentGrid()[1][9], 3600);
}

TEST_F(SessionGridSectionsTest, TheScheduleTakesTodayAgainAtEveryLoad)
{
    addSession(localTime(2026, 2, 16, 9), 1800); // next week's Monday
    WeeklyFocusBlockSection schedule(context());
    EXPECT_TRUE(schedule.schedule()->shownSessions().isEmpty());

    UiTestEnvironment::clock().set(localTime(2026, 2, 16, 10));
    load();
    // The week shown starts on the Sunday before the Monday the clock now reads.
    EXPECT_EQ(schedule.schedule()->currentWeekStart(), localTime(2026, 2, 15));
    EXPECT_EQ(schedule.schedule()->shownSessions().size(), 1);
    // Puts the clock back at the environment's time for the tests that follow.
    UiTestEnvironment::clock().set(UiTestEnvironment::now());
}

} // namespace
} // namespace lirn::test
