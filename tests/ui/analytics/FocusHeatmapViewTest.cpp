/*
 * Tests for the weekday-by-hour focus heatmap: the static grid builder, the colour and outline
 * rules, and the widget's hover line and painting. The grid is indexed by weekday, Sunday first,
 * then by local hour, and holds seconds. intensity turns a cell's seconds and the busiest cell's
 * into a share, and cellColor turns that share into a fill. The widget rebuilds its grid from
 * setSessions; the tests size it with heightForWidth, find cells with cellRect and read pixels
 * from grab().
 */
#include "ui/analytics/FocusHeatmapView.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Theme.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

// Seconds held at a weekday (Sunday 0) and an hour.
double cell(const FocusHeatmapView::Grid& grid, int weekday, int hour)
{
    return grid[size_t(weekday)][size_t(hour)];
}

// Adds up every cell, so a test can show no time was lost or counted twice.
double totalOf(const FocusHeatmapView::Grid& grid)
{
    double total = 0;
    for (const auto& column : grid) {
        for (const double seconds : column) {
            total += seconds;
        }
    }
    return total;
}

TEST(FocusHeatmapGrid, PutsEachWholeSessionInTheLocalHourItStarted)
{
    // Saturday 14 February 2026; the clocks go forward on Sunday 8 March.
    const FocusHeatmapView::Grid grid = FocusHeatmapView::grid({
        endedSession(localTime(2026, 2, 14, 23, 50), 7200),    // runs into Sunday: all of it on Saturday
        endedSession(localTime(2026, 2, 9, 9, 15), 1500, 600), // distraction is not subtracted
        endedSession(localTime(2026, 3, 9, 9, 40), 300),       // Monday after the change, still 9am
        endedSession(localTime(2026, 3, 8, 3, 30), 60),        // 3:30 exists only after the jump
    });
    // The 23:50 Saturday start, column 6, keeps all 7200 s at hour 23, and Sunday midnight gets
    // none.
    EXPECT_DOUBLE_EQ(cell(grid, 6, 23), 7200);
    EXPECT_DOUBLE_EQ(cell(grid, 0, 0), 0);
    // Monday 9am holds the 1500 s session with its 600 s distraction left in, plus the 300 s one
    // after the clock change.
    EXPECT_DOUBLE_EQ(cell(grid, 1, 9), 1500 + 300);
    // The 3:30 Sunday start falls in column 0, hour 3.
    EXPECT_DOUBLE_EQ(cell(grid, 0, 3), 60);
    EXPECT_DOUBLE_EQ(totalOf(grid), 7200 + 1500 + 300 + 60);
}

TEST(FocusHeatmapGrid, StartsOnSundayUnderAMondayFirstLocale)
{
    // Set back straight after the grid is built, so later tests keep en_US.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const FocusHeatmapView::Grid grid =
        FocusHeatmapView::grid({endedSession(localTime(2026, 2, 8, 10), 600)});
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Feb 8 2026 is a Sunday and still lands in column 0.
    EXPECT_DOUBLE_EQ(cell(grid, 0, 10), 600);
}

TEST(FocusHeatmapColours, GreenGrowsWithTheShareOfTheBusiestCell)
{
    const QColor grey = Theme::resolve(Theme::kHairline, 0.4);
    const QColor green = Theme::resolve(Theme::kGreen);
    struct Case
    {
        double seconds, max;
        QColor colour;
    };
    // 6 of 600 is a share of 0.01, which scales into 0.12 to 1 as 0.12 + 0.88 × 0.01 of the
    // green's opacity.
    const Case cases[] = {
        {0, 0, grey},      // only zero durations: divisor 1, all grey
        {-120, 600, grey}, // a negative total is empty, as its hover says
        {1, 1, green},     // one session of a second is the busiest
        {600, 600, green}, {6, 600, Theme::resolve(Theme::kGreen, 0.12 + 0.88 * 0.01)}, // faint, never grey
    };
    for (const Case& c : cases) {
        const QColor got =
            FocusHeatmapView::cellColor(c.seconds, FocusHeatmapView::intensity(c.seconds, c.max));
        EXPECT_EQ(got.rgba(), c.colour.rgba()) << c.seconds << " of " << c.max;
    }
    // Half a second against two hours still gets the 0.12 opacity floor.
    EXPECT_GE(FocusHeatmapView::cellColor(0.5, FocusHeatmapView::intensity(0.5, 7200)).alphaF(), 0.12f);
}

// The faintest greens fade into the card; every cell carries an edge that stands out from it.
TEST(FocusHeatmapColours, EmptyCellsAreEdgedInTheControlOutlineAndOthersInTheFullGreen)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        // Zero and negative totals take the control outline; a positive total takes the full
        // green.
        EXPECT_EQ(FocusHeatmapView::cellOutline(0), Theme::resolve(Theme::kControlOutline)) << dark;
        EXPECT_EQ(FocusHeatmapView::cellOutline(-120), Theme::resolve(Theme::kControlOutline)) << dark;
        EXPECT_EQ(FocusHeatmapView::cellOutline(6), Theme::resolve(Theme::kGreen)) << dark;

        // A width that puts every cell's edge on whole pixels.
        FocusHeatmapView view;
        const int width = int(FocusHeatmapView::kLabelWidth) + 7 * 45;
        view.resize(width, view.heightForWidth(width));
        // Monday 9am holds 1 % of Tuesday 9am's time.
        view.setSessions(
            {endedSession(localTime(2026, 3, 2, 9, 10), 6), endedSession(localTime(2026, 3, 3, 9, 10), 600)});
        const QImage image = view.grab().toImage();
        // Monday 9am holds 6 s against the 600 s peak, so its fill is faint, yet the pixel on its
        // left edge must be the full green.
        const QRectF faint = view.cellRect(1, 9);
        EXPECT_EQ(image.pixelColor(QPointF(faint.left(), faint.center().y()).toPoint()).rgb(),
                  Theme::resolve(Theme::kGreen).rgb())
            << "the faintest cell's edge, " << dark;
    }
}

TEST(FocusHeatmapView, HoverLineNamesTheCellUnderThePointerAndClearsOnLeave)
{
    FocusHeatmapView view;
    view.resize(360, view.heightForWidth(360));
    // Monday 12am gets 5100 s, read as 1h 25m; the zero-length and negative sessions leave their
    // cells reading No sessions.
    view.setSessions({endedSession(localTime(2026, 2, 9, 0, 5), 5100),
                      endedSession(localTime(2026, 2, 9, 12, 0), 0),
                      endedSession(localTime(2026, 2, 10, 12, 0), -300)});
    view.show();

    struct Case
    {
        int weekday, hour;
        const char* label;
        const char* value;
    };
    const Case cases[] = {{1, 0, "Mon 12am:", "1h 25m"},
                          {1, 12, "Mon 12pm:", "No sessions"},
                          {2, 12, "Tue 12pm:", "No sessions"},
                          {6, 23, "Sat 11pm:", "No sessions"}};
    for (const Case& c : cases) {
        // Moving the pointer to a cell's centre sets the hover target to that weekday and hour.
        QTest::mouseMove(&view, view.cellRect(c.weekday, c.hour).center().toPoint());
        ASSERT_TRUE(view.hoverTarget().has_value()) << c.label;
        const FocusHeatmapView::HoverTarget target = *view.hoverTarget();
        EXPECT_EQ(target, (FocusHeatmapView::HoverTarget{c.weekday, c.hour}));
        EXPECT_EQ(FocusHeatmapView::hoverLabel(target), QString::fromLatin1(c.label));
        EXPECT_EQ(FocusHeatmapView::hoverValue(cell(view.currentGrid(), target.weekday, target.hour)),
                  QString::fromLatin1(c.value));
    }

    QEvent leave(QEvent::Leave);
    // A Leave event clears the hover target.
    QCoreApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(view.hoverTarget().has_value());
    // The placeholder keeps its 16 px, so the legend stays where it was.
    EXPECT_DOUBLE_EQ(view.hoverLineRect().height(), FocusHeatmapView::kHoverLineHeight);
}

// Counts pixels within 40 of the theme green in each channel, leaving room for antialiased text.
int greenPixels(const QImage& image)
{
    const QColor green = Theme::resolve(Theme::kGreen);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - green.red()) < 40 &&
                             std::abs(pixel.green() - green.green()) < 40 &&
                             std::abs(pixel.blue() - green.blue()) < 40
                         ? 1
                         : 0;
        }
    }
    return count;
}

TEST(FocusHeatmapView, PaintsTheHoveredCellsValueInGreen)
{
    FocusHeatmapView view;
    view.resize(360, view.heightForWidth(360));
    view.setSessions({endedSession(localTime(2026, 2, 9, 9, 0), 3600)});
    view.show();
    const QRect line = view.hoverLineRect().toRect();
    // With no hover yet, the line holds no green.
    EXPECT_EQ(greenPixels(view.grab(line).toImage()), 0);
    QTest::mouseMove(&view, view.cellRect(1, 9).center().toPoint());
    // Hovering Monday 9am puts its value on the line in green.
    EXPECT_GT(greenPixels(view.grab(line).toImage()), 0) << "the hovered value reads in green";
}

} // namespace
} // namespace lirn::test
