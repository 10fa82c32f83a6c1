/*
 * Tests the weekly focus schedule in two layers. The first covers its static helpers: the Sunday a
 * week starts on, the sessions that fall in a week, the rectangle of each session in the grid, and
 * the detail texts. The second drives the widget itself under the test environment's clock. It
 * checks week navigation, selection by click, the scroll position on each change of week, and how
 * the grid, scroll bar, day header and detail row line up. The ended helper builds finished
 * sessions with the title first and the distraction last.
 */
#include "ui/analytics/WeeklyFocusBlockView.h"
#include "ChartCardFixture.h"
#include "core/DayCalendar.h"
#include "support/FakeClock.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/IconButton.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/TextStyles.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace lirn::test {
namespace {

// Distraction defaults to 0, so sessions with no distraction need only a title, a start and a
// length.
FocusSession ended(const QString& title, const QDateTime& start, double seconds, qint64 distracted = 0)
{
    return endedSession(start, seconds, distracted, title);
}

TEST(WeeklyScheduleWeek, StartsOnSundayMidnightWhateverTheDay)
{
    struct Case
    {
        QDate today;
        int offset;
        QDateTime start;
    };
    // Each date must map to local midnight of its Sunday, including in the weeks when the clocks
    // change. An offset of -1 steps back one whole week.
    const Case cases[] = {
        {QDate(2026, 2, 10), 0, localTime(2026, 2, 8)}, // Tuesday
        {QDate(2026, 2, 8), 0, localTime(2026, 2, 8)},  // Sunday itself
        {QDate(2026, 2, 14), 0, localTime(2026, 2, 8)}, // Saturday
        {QDate(2026, 2, 10), -1, localTime(2026, 2, 1)},
        {QDate(2026, 3, 10), 0, localTime(2026, 3, 8)}, // the week the clocks go forward
        {QDate(2026, 3, 10), -1, localTime(2026, 3, 1)},
        {QDate(2026, 11, 2), 0, localTime(2026, 11, 1)}, // and back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeeklyFocusBlockView::weekStart(c.today, c.offset), c.start)
            << c.today.toString(Qt::ISODate).toStdString() << " " << c.offset;
    }
    // The title runs from Sunday to the Saturday six days later and is joined by an en dash.
    EXPECT_EQ(WeeklyFocusBlockView::weekTitle(localTime(2026, 3, 1)),
              QStringLiteral("Mar 1 \u2013 Mar 7, 2026"));
}

TEST(WeeklyScheduleWeek, HoldsTheSessionsStartedFromSundayToTheNextSunday)
{
    const QDateTime start = localTime(2026, 2, 8);
    const FocusSession atStart = ended(QStringLiteral("a"), start, 60);
    const FocusSession lateSaturday = ended(QStringLiteral("b"), localTime(2026, 2, 14, 23, 30), 7200);
    const FocusSession nextWeek = ended(QStringLiteral("c"), localTime(2026, 2, 15), 60);
    // One second before Sunday midnight falls outside the week, and so does the next Sunday's
    // midnight. The week therefore runs from its start up to, but not including, the next start.
    // The sessions that are kept stay in the order they were given.
    const FocusSession weekBefore = ended(QStringLiteral("d"), start.addSecs(-1), 60);
    const QList<FocusSession> shown =
        WeeklyFocusBlockView::weekSessions({nextWeek, lateSaturday, atStart, weekBefore}, start);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].id, lateSaturday.id);
    EXPECT_EQ(shown[1].id, atStart.id);
}

TEST(WeeklyScheduleBlocks, FollowTheStartAndStoredDuration)
{
    constexpr qreal dayWidth = 40;
    struct Case
    {
        QDateTime start;
        double seconds;
        QRectF rect;
    };
    // The worked numbers use a grid with 44 per hour, a 40 wide column with a 36 wide block in it,
    // and an x of 38 for Sunday. The first case starts at y 23.5*44 = 1034 and its 22 covers only
    // the 30 minutes left before midnight. Five minutes would be 3.67 tall, so it is raised to the
    // minimum of 8. Twenty minutes gives 20/60*44 = 14.67.
    const Case cases[] = {
        // Saturday 23:30 for two hours stops at the end of Saturday.
        {localTime(2026, 2, 14, 23, 30), 7200, QRectF(6 * 40 + 38, 23.5 * 44, 36, 22)},
        {localTime(2026, 2, 8, 0, 0), 3600, QRectF(38, 0, 36, 44)},
        {localTime(2026, 2, 9, 9, 0, 59), 5 * 60, QRectF(78, 9 * 44, 36, 8)}, // seconds ignored; 8 at least
        {localTime(2026, 2, 9, 9, 0), 20 * 60, QRectF(78, 9 * 44, 36, 20.0 / 60 * 44)},
        {localTime(2026, 2, 9, 9, 0), 30 * 60, QRectF(78, 9 * 44, 36, 22)},
        {localTime(2026, 3, 8, 3, 15), 3600, QRectF(38, 3.25 * 44, 36, 44)}, // after the jump
    };
    for (const Case& c : cases) {
        const QRectF got = WeeklyFocusBlockView::blockRect(ended(QString(), c.start, c.seconds), dayWidth);
        EXPECT_NEAR(got.x(), c.rect.x(), 1e-9) << c.start.toString().toStdString();
        EXPECT_NEAR(got.y(), c.rect.y(), 1e-9) << c.start.toString().toStdString();
        EXPECT_NEAR(got.width(), c.rect.width(), 1e-9) << c.start.toString().toStdString();
        EXPECT_NEAR(got.height(), c.rect.height(), 1e-9) << c.start.toString().toStdString();
    }
    // A total width of 0 gives days of zero width. A total width of 316 gives the day width of 40
    // used above.
    EXPECT_DOUBLE_EQ(WeeklyFocusBlockView::dayWidth(0), 0);
    EXPECT_DOUBLE_EQ(WeeklyFocusBlockView::dayWidth(316), 40);
}

TEST(WeeklyScheduleDetail, ReadsTitleStartDurationAndDistraction)
{
    const QDateTime monday = localTime(2026, 2, 9, 14, 5);
    struct Case
    {
        FocusSession session;
        WeeklyFocusBlockView::DetailTexts texts;
    };
    // An untitled session reads as "Focus Session", and no distraction leaves the last text empty.
    // Thirty seconds of distraction still shows as "0m distracted", and 5400 s reads "1h 30m".
    const Case cases[] = {
        {ended(QString(), monday, 3600), {"Focus Session", "Monday 2:05 PM", "1h", ""}},
        {ended(QStringLiteral("Deep work"), monday, 5400, 30),
         {"Deep work", "Monday 2:05 PM", "1h 30m", "0m distracted"}},
        {ended(QStringLiteral("Read"), monday, 1500, 240),
         {"Read", "Monday 2:05 PM", "25m", "4m distracted"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeeklyFocusBlockView::detailTexts(c.session), c.texts) << c.session.title.toStdString();
    }
}

class WeeklyScheduleViewTest : public ::testing::Test
{
protected:
    // The view is shown and pending events are processed so that its layout is settled before any
    // click or geometry check.
    void SetUp() override
    {
        view.resize(400, 520);
        view.show();
        QCoreApplication::processEvents();
    }

    // The click point uses the grid's current day width, so the click lands where the block is
    // actually painted. The offset lets a test hit the part of a block that another block does not
    // cover.
    void click(const FocusSession& session, QPointF offset = {})
    {
        WeeklyFocusGrid* grid = view.grid();
        const QPointF centre = WeeklyFocusBlockView::blockRect(session, grid->dayWidth()).center() + offset;
        QTest::mouseClick(grid, Qt::LeftButton, {}, centre.toPoint());
    }

    // A null id means that nothing is selected.
    QUuid selectedId() const { return view.selectedSession() ? view.selectedSession()->id : QUuid(); }

    WeeklyFocusBlockView view;
};

TEST_F(WeeklyScheduleViewTest, OpensOnTheCurrentWeekAtMidnightWithForwardDisabled)
{
    // The environment's clock falls in the week of Feb 8, 2026, so at offset 0 the forward arrow
    // is disabled and is drawn faded to alpha 0.2.
    EXPECT_EQ(view.titleText(), QStringLiteral("Feb 8 \u2013 Feb 14, 2026"));
    EXPECT_EQ(view.scrollArea()->height(), WeeklyFocusBlockView::kScrollHeight);
    EXPECT_EQ(view.scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.grid()->height(), 24 * 44);
    EXPECT_GT(view.grid()->dayWidth(), 0);

    EXPECT_FALSE(view.forwardButton()->isEnabled());
    EXPECT_NEAR(view.forwardButton()->symbolColorAt(0).alphaF(), 0.2, 0.01);
    QTest::mouseClick(view.forwardButton(), Qt::LeftButton);
    EXPECT_EQ(view.weekOffset(), 0);

    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(view.weekOffset(), -2);
    EXPECT_EQ(view.titleText(), QStringLiteral("Jan 25 \u2013 Jan 31, 2026"));
    EXPECT_TRUE(view.forwardButton()->isEnabled());
    EXPECT_NEAR(view.forwardButton()->symbolColorAt(0).alphaF(), 1.0, 0.01);
    QTest::mouseClick(view.forwardButton(), Qt::LeftButton);
    EXPECT_EQ(view.weekOffset(), -1);
}

TEST_F(WeeklyScheduleViewTest, ClicksToggleMoveAndKeepTheSelectionAcrossWeeks)
{
    // Newest first, as the store lists them; the older one overlaps the newer and lies over it.
    const FocusSession newer = ended(QStringLiteral("Write"), localTime(2026, 2, 9, 9, 0), 3600);
    // This session starts at 9:30 and so overlaps the 9:00–10:00 block.
    const FocusSession older = ended(QStringLiteral("Read"), localTime(2026, 2, 9, 9, 30), 3600);
    const FocusSession other = ended(QStringLiteral("Plan"), localTime(2026, 2, 10, 8, 0), 1800);
    view.setSessions({other, newer, older});
    ASSERT_EQ(view.shownSessions().size(), 3);

    // Fifteen pixels at 44 per hour is about 20 minutes. Above the newer block's 9:30 centre that
    // lands near 9:10, which only the newer block covers.
    click(newer, QPointF(0, -15)); // the upper part only the newer block covers
    EXPECT_EQ(selectedId(), newer.id);
    EXPECT_TRUE(view.detailRow()->isVisibleTo(&view));
    EXPECT_EQ(view.detailRow()->texts().title, QStringLiteral("Write"));

    click(older, QPointF(0, -15)); // 9:45, where both blocks lie: the one drawn last wins
    EXPECT_EQ(selectedId(), older.id);
    // A click at the centre of a block that is already selected clears the selection.
    click(older);
    EXPECT_FALSE(view.selectedSession().has_value()) << "a second click closes the detail row";
    EXPECT_FALSE(view.detailRow()->isVisibleTo(&view));

    click(other);
    EXPECT_EQ(selectedId(), other.id);
    // The selected session is in none of the previous week's shown sessions, yet the selection and
    // its detail row stay.
    view.previousWeek();
    EXPECT_TRUE(view.shownSessions().isEmpty());
    EXPECT_EQ(selectedId(), other.id);
    EXPECT_TRUE(view.detailRow()->isVisibleTo(&view)) << "the detail row stays open in another week";

    QTest::mouseClick(view.detailRow()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(view.selectedSession().has_value());
    EXPECT_FALSE(view.detailRow()->isVisibleTo(&view));
}

TEST_F(WeeklyScheduleViewTest, TheEmptyWeeksTextStandsClearOfTheGridLines)
{
    ASSERT_TRUE(view.shownSessions().isEmpty());
    WeeklyFocusGrid* grid = view.grid();
    // Only the top 100 pixels of the empty grid are grabbed; the empty-week text is centred at y
    // 60.
    const QImage image = grid->grab(QRect(0, 0, grid->width(), 100)).toImage();
    // The day line in the middle of the grid, which the centred text spans.
    const int x = int(WeeklyFocusBlockView::kTimeColWidth + 3 * grid->dayWidth());
    // The pixel at y 20 gives the colour of the day line where no text lies. The pixel three to
    // its right must differ from it, which shows that x is on the line.
    const QRgb line = image.pixel(x, 20);
    ASSERT_NE(line, image.pixel(x + 3, 20)) << "the day line is drawn where no text is";
    const int lineHeight = QFontMetrics(TextStyles::caption().font()).height();
    // Over the caption font's height around y 60, the line's colour must not appear at x, so the
    // line leaves a gap for the text.
    for (int y = 60 - lineHeight / 2; y <= 60 + lineHeight / 2; ++y) {
        EXPECT_NE(image.pixel(x, y), line) << "the day line runs through the text at y " << y;
    }
}

// A changed week opens at midnight, as the card first does: an empty week's message, near the grid's
// top, is then in view, however far the week before was scrolled.
TEST_F(WeeklyScheduleViewTest, AChangedWeekOpensAtTheTopWithTheEmptyWeeksTextInView)
{
    view.setSessions({ended(QStringLiteral("Write"), localTime(2026, 2, 9, 15, 0), 3600)});
    QScrollBar* scroll = view.scrollArea()->verticalScrollBar();
    const auto textInView = [&] {
        const QRect shown(0, scroll->value(), view.grid()->width(), view.scrollArea()->viewport()->height());
        return shown.contains(QRect(0, 50, view.grid()->width(), 20));
    };
    // Each step scrolls down to 14:00 first, and then checks that changing the week, in either
    // direction, brings the scroll back to 0.
    const std::function<void()> steps[] = {[&] { view.previousWeek(); }, [&] { view.nextWeek(); }};
    for (const auto& step : steps) {
        scroll->setValue(int(14 * WeeklyFocusBlockView::kHourHeight));
        step();
        EXPECT_EQ(scroll->value(), 0);
    }
    // The view is scrolled to the bottom and then moved to a week with no sessions, so the text
    // must come into view even from the far end.
    scroll->setValue(scroll->maximum());
    view.previousWeek();
    ASSERT_TRUE(view.shownSessions().isEmpty());
    EXPECT_TRUE(textInView());
}

// The grid keeps a strip at its right for its scroll bar: the bar never lies over Saturday's
// column, and the day header leaves the same strip so that each day stands over its column. The
// week's arrows above and a chosen block's details below end where the grid does.
TEST_F(WeeklyScheduleViewTest, TheScrollBarLiesBesideTheGridAndTheRowsAboveAndBelowEndWithIt)
{
    const FocusSession session = ended(QStringLiteral("Write"), localTime(2026, 2, 9, 1, 0), 3600);
    view.setSessions({session});
    QCoreApplication::processEvents();
    click(session);
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.detailRow()->isVisible()) << "a chosen block shows its details";
    const OverlayScrollBar* bar = OverlayScrollBar::of(view.scrollArea());
    ASSERT_NE(bar, nullptr);
    const QRect grid(view.grid()->mapTo(&view, QPoint(0, 0)), view.grid()->size());
    const QRect strip(bar->mapTo(&view, QPoint(0, 0)), bar->size());
    // The bar starts right of the grid's last pixel and still ends inside the view.
    EXPECT_GT(strip.left(), grid.right());
    EXPECT_LE(strip.right(), view.width() - 1);
    const QWidget* header = view.findChild<WeeklyFocusDayHeader*>();
    ASSERT_NE(header, nullptr);
    // The header must share the grid's left edge and width, or the day names would drift from
    // their columns.
    EXPECT_EQ(header->mapTo(&view, QPoint(0, 0)).x(), grid.left());
    EXPECT_EQ(header->width(), grid.width());
    const auto rightEdge = [&](const QWidget* widget) {
        return widget->mapTo(&view, QPoint(widget->width() - 1, 0)).x();
    };
    EXPECT_EQ(rightEdge(view.forwardButton()), grid.right()) << "the next-week button ends with the grid";
    EXPECT_EQ(rightEdge(view.detailRow()), grid.right()) << "the details end with the grid";
}

TEST_F(WeeklyScheduleViewTest, TodayFollowsTheClockOnRefresh)
{
    // Five minutes past midnight on Sunday Feb 15 begins a new week, which refresh() must pick up.
    UiTestEnvironment::clock().set(localTime(2026, 2, 15, 0, 5));
    view.refresh();
    EXPECT_EQ(view.currentWeekStart(), localTime(2026, 2, 15));
    EXPECT_EQ(view.titleText(), QStringLiteral("Feb 15 \u2013 Feb 21, 2026"));
    // The shared clock is set back so that later tests see the usual time.
    UiTestEnvironment::clock().set(UiTestEnvironment::now());
}

} // namespace
} // namespace lirn::test
