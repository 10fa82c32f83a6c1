/*
 * Tests dueStatus and how its result is shown. Classification counts local calendar days between
 * now and the due date, not 24-hour spans, so the daylight-saving days in the cases still count as
 * one day each. A completed task or a missing date gives none. The same day gives dueToday, past
 * days give overdue(n), 1 to 7 days ahead give soon(n) and later dates give later(n). The
 * remaining tests cover labels and colours, AdaptiveColor resolution and the dark-mode setting.
 */
#include "model/DueStatus.h"
#include "model/Goal.h"
#include "model/TextPalette.h"

#include "support/FakeClock.h"
#include "support/TempSettings.h"

#include <gtest/gtest.h>

using lirn::AdaptiveColor;
using lirn::Appearance;
using lirn::DueStatus;
using lirn::dueStatus;
using lirn::Rgba;
using lirn::test::localTime;
using lirn::test::utcTime;

namespace {

// Prints the kind as an integer plus the day count for failure messages.
std::string describe(const DueStatus& status)
{
    return std::to_string(int(status.kind)) + "/" + std::to_string(status.days);
}

} // namespace

// Tests run in America/New_York: 8 March 2026 has 23 hours, 1 November 2026 has 25.
TEST(DueStatus, ClassifiesLocalCalendarDays)
{
    struct Case
    {
        const char* name;
        QDateTime now;
        std::optional<QDateTime> due;
        bool completed;
        DueStatus expected;
    };
    // The boundaries are days, not hours. A date two minutes away across midnight is soon(1), and
    // one almost eight days later on the same day is later(8), so soon stops at 7. The UTC case is
    // 03:00 UTC on 2 March, 22:00 on 1 March in New York, hence dueToday.
    const Case cases[] = {
        {"completed and past", localTime(2026, 5, 10, 12), localTime(2026, 5, 1), true, DueStatus::none()},
        {"completed and due today", localTime(2026, 5, 10, 12), localTime(2026, 5, 10, 18), true,
         DueStatus::none()},
        {"no due date", localTime(2026, 5, 10, 12), std::nullopt, false, DueStatus::none()},
        {"23:59 today seen at 00:01", localTime(2026, 5, 10, 0, 1), localTime(2026, 5, 10, 23, 59), false,
         DueStatus::dueToday()},
        {"already passed today", localTime(2026, 5, 10, 23, 0), localTime(2026, 5, 10, 8, 0), false,
         DueStatus::dueToday()},
        {"00:01 tomorrow seen at 23:59", localTime(2026, 5, 10, 23, 59), localTime(2026, 5, 11, 0, 1), false,
         DueStatus::soon(1)},
        {"23:59 yesterday seen at 00:00", localTime(2026, 5, 10), localTime(2026, 5, 9, 23, 59), false,
         DueStatus::overdue(1)},
        {"five days ago", localTime(2026, 5, 10, 9), localTime(2026, 5, 5, 21), false, DueStatus::overdue(5)},
        {"in 3 days", localTime(2026, 5, 10, 9), localTime(2026, 5, 13, 9), false, DueStatus::soon(3)},
        {"in 7 days", localTime(2026, 5, 10, 23, 59), localTime(2026, 5, 17, 0, 0), false,
         DueStatus::soon(7)},
        {"in 8 days", localTime(2026, 5, 10, 0, 0), localTime(2026, 5, 18, 23, 59), false,
         DueStatus::later(8)},
        {"in 40 days", localTime(2026, 5, 10, 9), localTime(2026, 6, 19, 9), false, DueStatus::later(40)},
        // A UTC instant on the next UTC day is still today locally.
        {"evening due date in UTC", localTime(2026, 3, 1, 12), utcTime(2026, 3, 2, 3), false,
         DueStatus::dueToday()},
        // Spring forward: the week holding the 23-hour day is still 7 days.
        {"7 days across 8 March", localTime(2026, 3, 1, 10), localTime(2026, 3, 8, 0, 30), false,
         DueStatus::soon(7)},
        {"8 days across 8 March", localTime(2026, 3, 1, 10), localTime(2026, 3, 9, 0, 30), false,
         DueStatus::later(8)},
        {"on the short day", localTime(2026, 3, 8, 0, 1), localTime(2026, 3, 8, 23, 59), false,
         DueStatus::dueToday()},
        {"tomorrow is the short day", localTime(2026, 3, 7, 23, 59), localTime(2026, 3, 8, 3, 0), false,
         DueStatus::soon(1)},
        // Fall back: a 25-hour day is one day, never two.
        {"tomorrow is the long day", localTime(2026, 10, 31, 23, 59), localTime(2026, 11, 1, 23, 30), false,
         DueStatus::soon(1)},
        {"on the long day", localTime(2026, 11, 1, 0, 0), localTime(2026, 11, 1, 23, 59), false,
         DueStatus::dueToday()},
        {"7 days from the long day", localTime(2026, 11, 1, 0, 0), localTime(2026, 11, 8, 23, 59), false,
         DueStatus::soon(7)},
        {"8 days from the long day", localTime(2026, 11, 1, 23, 59), localTime(2026, 11, 9, 0, 0), false,
         DueStatus::later(8)},
        {"25 hours ago over the long day", localTime(2026, 11, 2, 0, 30), localTime(2026, 11, 1, 0, 30),
         false, DueStatus::overdue(1)},
    };
    for (const Case& c : cases) {
        const DueStatus status = dueStatus(c.due, c.completed, c.now);
        EXPECT_EQ(status, c.expected) << c.name << ": got " << describe(status);
    }
}

// Without a now argument, dueStatus reads the clock. Advancing 120 seconds moves now to 00:01 on
// the 11th, the due day itself.
TEST(DueStatus, ReadsTodayFromTheClock)
{
    lirn::test::ScopedFakeClock clock(localTime(2026, 5, 10, 23, 59));
    const lirn::Goal goal{.dueDate = localTime(2026, 5, 11, 0, 1)};
    EXPECT_EQ(dueStatus(goal.dueDate, goal.isCompleted), DueStatus::soon(1));
    clock->advanceSeconds(120);
    EXPECT_EQ(dueStatus(goal.dueDate, goal.isCompleted), DueStatus::dueToday());
}

// Overdue, today and soon up to 3 days share the urgent tint. soon(4) to soon(7) keep red text
// with a fixed 0.04-alpha red tint. later and none get grey and neither a label nor a tint. One
// day reads "1 day", and soon(1) reads "Tomorrow".
TEST(DueStatus, LabelsAndColours)
{
    const Rgba red{0.722, 0.251, 0.251, 1.0};
    // Red text reads on the card only at full strength: the soon dates share it and keep a lighter tint.
    const AdaptiveColor fullRed = lirn::textPalette::kRed;
    const AdaptiveColor grey{Rgba{0.55, 0.55, 0.58, 1.0}, Rgba{0.443, 0.443, 0.478, 1.0}};
    const AdaptiveColor urgentTint{Rgba{0.18, 0.078, 0.078, 1.0}, Rgba{0.98, 0.894, 0.894, 1.0}};
    struct Case
    {
        DueStatus status;
        std::optional<QString> label;
        AdaptiveColor accent;
        std::optional<AdaptiveColor> tint;
    };
    const Case cases[] = {
        {DueStatus::overdue(1), "Overdue by 1 day", fullRed, urgentTint},
        {DueStatus::overdue(3), "Overdue by 3 days", fullRed, urgentTint},
        {DueStatus::overdue(12), "Overdue by 12 days", fullRed, urgentTint},
        {DueStatus::dueToday(), "Due today", fullRed, urgentTint},
        {DueStatus::soon(1), "Tomorrow", fullRed, urgentTint},
        {DueStatus::soon(3), "3 days left", fullRed, urgentTint},
        {DueStatus::soon(4), "4 days left", fullRed, AdaptiveColor::fixed(red.withAlpha(0.04))},
        {DueStatus::soon(7), "7 days left", fullRed, AdaptiveColor::fixed(red.withAlpha(0.04))},
        {DueStatus::later(8), std::nullopt, grey, std::nullopt},
        {DueStatus::none(), std::nullopt, grey, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.label(), c.label) << describe(c.status);
        EXPECT_EQ(c.status.accentColor(), c.accent) << describe(c.status);
        EXPECT_EQ(c.status.backgroundTint(), c.tint) << describe(c.status);
    }
}

// The provider takes the dark RGB, one alpha shared by both appearances, then the light RGB.
// withOpacity multiplies each alpha: 0.5 × 0.6 gives 0.3 for dark, and 1.0 × 0.6 gives 0.6 for
// light.
TEST(AdaptiveColor, ProviderPicksTheComponentsOfTheAppearance)
{
    EXPECT_EQ(lirn::adaptiveColorProvider(Appearance::dark, 0.1, 0.2, 0.3, 0.5, 0.7, 0.8, 0.9),
              (Rgba{0.1, 0.2, 0.3, 0.5}));
    EXPECT_EQ(lirn::adaptiveColorProvider(Appearance::light, 0.1, 0.2, 0.3, 0.5, 0.7, 0.8, 0.9),
              (Rgba{0.7, 0.8, 0.9, 0.5}));
    const AdaptiveColor grey = DueStatus::none().accentColor();
    EXPECT_EQ(grey.resolved(Appearance::dark), (Rgba{0.55, 0.55, 0.58, 1.0}));
    EXPECT_EQ(grey.resolved(Appearance::light), (Rgba{0.443, 0.443, 0.478, 1.0}));
    const AdaptiveColor faded = AdaptiveColor{{0.1, 0.2, 0.3, 0.5}, {0.7, 0.8, 0.9, 1.0}}.withOpacity(0.6);
    EXPECT_EQ(faded.dark, (Rgba{0.1, 0.2, 0.3, 0.3}));
    EXPECT_EQ(faded.light, (Rgba{0.7, 0.8, 0.9, 0.6}));
}

// TempSettings isolates the settings store. With the key absent the appearance is dark, and
// afterwards it follows the stored boolean.
TEST(Appearance, FollowsTheDarkModeSettingDarkWhenAbsent)
{
    lirn::test::TempSettings settings;
    EXPECT_EQ(lirn::currentAppearance(), Appearance::dark);
    settings->setValue(lirn::kIsDarkModeSettingsKey, false);
    EXPECT_EQ(lirn::currentAppearance(), Appearance::light);
    settings->setValue(lirn::kIsDarkModeSettingsKey, true);
    EXPECT_EQ(lirn::currentAppearance(), Appearance::dark);
}
