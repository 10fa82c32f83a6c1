/*
 * Tests the habit calendars. CompactCalendarView is checked for its month layout and day fills,
 * and HabitYearGridView for its week columns, month labels, cell fills and outlines, all through
 * their static helpers. Widget tests over HabitsFixture stores then navigate months and years and
 * toggle days by clicking. Today is Tuesday 10 February 2026 throughout, and each week column
 * starts on Sunday.
 */
#include "HabitsFixture.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/habits/CompactCalendarView.h"
#include "ui/habits/HabitYearGridView.h"

#include <QTest>

namespace lirn::test {
namespace {

using Fill = CompactCalendarView::DayFill;
using CellFill = HabitYearGridView::CellFill;

// Today in the view tests: Tuesday, 10 February 2026.
const QDate kToday(2026, 2, 10);

// Counts the nullopt entries, which in a month list are the padding cells before day 1.
qsizetype blanks(const QList<std::optional<QDate>>& days)
{
    return std::count(days.cbegin(), days.cend(), std::nullopt);
}

TEST(CompactCalendarView, DaysInMonthStartOnSunday)
{
    struct Case
    {
        const char* what;
        QDate month;
        qsizetype blanks;
        qsizetype days;
    };
    // Each case fixes the weekday of the 1st. For example, 1 August 2026 is a Saturday, giving six
    // blanks, and 1 April 2026 is a Wednesday, giving three.
    const Case cases[] = {
        {"first day a Sunday", QDate(2026, 2, 1), 0, 28},
        {"first day a Saturday", QDate(2026, 8, 1), 6, 31},
        {"leap February", QDate(2028, 2, 1), 2, 29},
        {"a 30-day month", QDate(2026, 4, 1), 3, 30},
    };
    for (const Case& c : cases) {
        // A date nine days into the month is passed, so daysInMonth has to find the month's first
        // day itself.
        const QList<std::optional<QDate>> days = CompactCalendarView::daysInMonth(c.month.addDays(9));
        EXPECT_EQ(blanks(days), c.blanks) << c.what;
        EXPECT_EQ(days.size() - blanks(days), c.days) << c.what;
        EXPECT_EQ(days[c.blanks], c.month) << c.what;
        // The last entry is the month's last day, so nothing pads the end of the list.
        EXPECT_EQ(days.last()->day(), c.days) << c.what;
    }
}

TEST(CompactCalendarView, FillsDoneNotDoneAndFutureDays)
{
    const QSet<QDate> done{kToday, kToday.addDays(-2), kToday.addDays(1)};
    // Today counts as done when completed.
    EXPECT_EQ(CompactCalendarView::fillFor(kToday, kToday, done), Fill::done) << "today is never faded";
    EXPECT_EQ(CompactCalendarView::fillFor(kToday.addDays(-1), kToday, done), Fill::notDone);
    EXPECT_EQ(CompactCalendarView::fillFor(kToday.addDays(-2), kToday, done), Fill::done);
    // A completed day after today still reads as future.
    EXPECT_EQ(CompactCalendarView::fillFor(kToday.addDays(1), kToday, done), Fill::future);
}

class CompactCalendarViewTest : public HabitsFixture
{
protected:
    // habit is declared before calendar, so it is initialised first and ready when the calendar is
    // built from it.
    Habit habit = addHabit(QStringLiteral("Read"));
    CompactCalendarView calendar{&store(), habit};
};

TEST_F(CompactCalendarViewTest, NextIsDisabledOnlyInTheCurrentMonth)
{
    EXPECT_EQ(calendar.monthTitle()->fullText(), QStringLiteral("February 2026"));
    EXPECT_FALSE(calendar.nextButton()->isEnabled());
    // Two steps back from February 2026 reach December 2025. Two steps forward return to the
    // current month, where next is disabled again.
    calendar.previousButton()->click();
    calendar.previousButton()->click();
    EXPECT_EQ(calendar.monthTitle()->fullText(), QStringLiteral("December 2025"));
    EXPECT_TRUE(calendar.nextButton()->isEnabled());
    calendar.nextButton()->click();
    calendar.nextButton()->click();
    EXPECT_FALSE(calendar.nextButton()->isEnabled());
}

TEST_F(CompactCalendarViewTest, AClickTogglesTodayOrAnEarlierDayButNotALaterOne)
{
    calendar.resize(300, calendar.height());
    calendar.show();
    // Showing the widget and processing events lays it out, so dayRect gives real positions for
    // the clicks.
    QCoreApplication::processEvents();
    auto click = [this](const QDate& day) {
        QTest::mouseClick(&calendar, Qt::LeftButton, Qt::NoModifier,
                          calendar.dayRect(day).center().toPoint());
    };

    // A click on tomorrow changes nothing.
    click(kToday.addDays(1));
    EXPECT_TRUE(calendar.completedDays().isEmpty());

    // A click on an earlier day adds one completion, and the stored completion is marked not
    // automatic.
    click(kToday.addDays(-3));
    EXPECT_EQ(calendar.completedDays(), QSet<QDate>{kToday.addDays(-3)});
    const QList<HabitCompletion> added = completions.fetchCompletionsInMonth(habit.id, 2026, 2);
    ASSERT_EQ(added.size(), 1);
    EXPECT_FALSE(added.first().isAutomatic);

    // An automatic completion for today, made outside the calendar; the calendar must redraw to
    // include it.
    completeOn(habit, kToday, true);
    EXPECT_TRUE(calendar.completedDays().contains(kToday)) << "redrawn on a change made elsewhere";
    // Clicking today removes that completion even though it was automatic.
    click(kToday);
    EXPECT_FALSE(store().isCompleted(habit, Clock::now())) << "an automatic completion goes too";
}

TEST_F(CompactCalendarViewTest, TodaysSquareIsRingedInTheHabitColour)
{
    // grab() renders without showing the widget; the resize sets the width the day squares are
    // laid out in.
    calendar.resize(300, calendar.height());
    const QImage image = calendar.grab().toImage();
    const QRectF today = calendar.dayRect(kToday);
    // One pixel below the top edge at the centre lies on the ring; the centre pixel lies inside
    // it.
    const QColor ring = image.pixelColor(QPoint(int(today.center().x()), int(today.top()) + 1));
    const QColor inside = image.pixelColor(today.center().toPoint());
    // The ring's hue must lie within 10 of the teal habit colour's hue.
    EXPECT_LT(std::abs(ring.hue() - Theme::habitColor(HabitColor::teal).hue()), 10);
    EXPECT_NE(inside.rgb(), ring.rgb()) << "not done: grey inside the ring";
}

TEST(HabitYearGridView, WeeksRunFromTheSundayBeforeJanuaryFirstToTheSaturdayAfterDecember31)
{
    struct Case
    {
        const char* what;
        int year;
        int inYear;
        qsizetype columns;
        int firstVisible; // position of January 1 in the first column
    };
    // Columns equal ceil((leading days + days in year) / 7). For 2022, 6 + 365 = 371 gives exactly
    // 53. For 2028, 6 + 366 = 372 needs 54.
    const Case cases[] = {
        {"January 1 a Sunday", 2023, 365, 53, 0},
        {"January 1 a Saturday", 2022, 365, 53, 6},
        {"leap year", 2024, 366, 53, 1},
        {"leap year starting on a Saturday", 2028, 366, 54, 6},
    };
    for (const Case& c : cases) {
        const QList<HabitYearGridView::Week> weeks = HabitYearGridView::buildWeeks(c.year);
        EXPECT_EQ(weeks.size(), c.columns) << c.what;
        int inYear = 0;
        QSet<QDate> seen;
        for (const HabitYearGridView::Week& week : weeks) {
            ASSERT_EQ(week.size(), 7) << c.what;
            // Each column starts with weekday number 1, the Sunday.
            EXPECT_EQ(DayCalendar::weekdayNumber(*week.first()), 1) << c.what;
            // Dates from the neighbouring years fill both edges, so every cell holds a date. Only
            // this year's dates are counted.
            for (const std::optional<QDate>& day : week) {
                inYear += day->year() == c.year;
                seen.insert(*day);
            }
        }
        EXPECT_EQ(inYear, c.inYear) << c.what;
        // With as many distinct dates as cells, no date appears twice.
        EXPECT_EQ(seen.size(), weeks.size() * 7) << c.what << ": every day once";
        EXPECT_EQ(weeks.first()[c.firstVisible], QDate(c.year, 1, 1)) << c.what;
    }
}

TEST(HabitYearGridView, EachMonthIsLabelledOnceAboveItsFirstDay)
{
    const QList<HabitYearGridView::Week> weeks = HabitYearGridView::buildWeeks(2026);
    QStringList labels;
    for (const HabitYearGridView::Week& week : weeks) {
        // A column gets a label, the month's number as text, only when it holds that month's first
        // day.
        if (const auto label = HabitYearGridView::monthLabel(week, 2026)) {
            labels.append(*label);
            EXPECT_TRUE(week.contains(QDate(2026, label->toInt(), 1))) << label->toStdString();
        }
    }
    EXPECT_EQ(labels, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    // The last column holds January 1 of the next year, which is not this year's month.
    EXPECT_FALSE(HabitYearGridView::monthLabel(weeks.last(), 2026).has_value());
}

TEST(HabitYearGridView, CellFills)
{
    const QSet<QDate> done{kToday, kToday.addDays(5)};
    // A date outside the shown year is left clear.
    EXPECT_EQ(HabitYearGridView::cellFill(QDate(2025, 12, 31), 2026, kToday, done), CellFill::clear);
    EXPECT_EQ(HabitYearGridView::cellFill(kToday, 2026, kToday, done), CellFill::done);
    // Five days ahead but completed reads as done here, unlike the compact calendar, where a
    // completed later day reads as future.
    EXPECT_EQ(HabitYearGridView::cellFill(kToday.addDays(5), 2026, kToday, done), CellFill::done);
    EXPECT_EQ(HabitYearGridView::cellFill(kToday.addDays(1), 2026, kToday, done), CellFill::future);
    // An earlier day without a completion is empty.
    EXPECT_EQ(HabitYearGridView::cellFill(kToday.addDays(-1), 2026, kToday, done), CellFill::empty);
}

// The control grey of an undone day fades into the panel; only those days carry the outline.
TEST(HabitYearGridView, OnlyUndoneDaysAreEdgedInTheControlOutline)
{
    // Only the empty fill gets an outline; every other fill has none.
    EXPECT_EQ(HabitYearGridView::cellEdge(CellFill::empty), Theme::kControlOutline);
    for (const CellFill fill : {CellFill::clear, CellFill::done, CellFill::future}) {
        EXPECT_FALSE(HabitYearGridView::cellEdge(fill).has_value()) << int(fill);
    }
}

class HabitYearGridViewTest : public HabitsFixture
{};

TEST_F(HabitYearGridViewTest, TheChevronsStayBetweenTheCreationYearAndNow)
{
    // Created today, so the grid opens on 2026 with both chevrons disabled.
    const Habit fresh = addHabit(QStringLiteral("New"));
    HabitYearGridView thisYear(&store(), fresh);
    EXPECT_EQ(thisYear.yearLabel()->fullText(), QStringLiteral("2026"));
    EXPECT_FALSE(thisYear.backButton()->isEnabled());
    EXPECT_FALSE(thisYear.forwardButton()->isEnabled());

    const Habit old = addHabit(QStringLiteral("Old"), 5, Clock::now().addYears(-2));
    HabitYearGridView grid(&store(), old);
    // Two steps back reach 2024, the creation year. From there back is disabled, and a further
    // click leaves the year unchanged.
    grid.backButton()->click();
    grid.backButton()->click();
    EXPECT_EQ(grid.year(), 2024);
    EXPECT_FALSE(grid.backButton()->isEnabled());
    grid.backButton()->click();
    EXPECT_EQ(grid.year(), 2024);
    // Forward stops at the current year.
    grid.forwardButton()->click();
    grid.forwardButton()->click();
    EXPECT_EQ(grid.year(), 2026);
    EXPECT_FALSE(grid.forwardButton()->isEnabled());
}

TEST_F(HabitYearGridViewTest, AYearChangeThenACompletionChangeShowsTheYearShown)
{
    const Habit habit = addHabit(QStringLiteral("Old"), 5, Clock::now().addYears(-1));
    completeOn(habit, QDate(2025, 6, 1));
    HabitYearGridView grid(&store(), habit);
    // The grid opens on 2026, so the completion on 1 June 2025 is not among its days.
    EXPECT_TRUE(grid.completedDays().isEmpty());
    grid.backButton()->click();
    // This change arrives while 2025 is shown, so the grid must keep 2025 and load that year's
    // completions.
    completeOn(habit, kToday);
    EXPECT_EQ(grid.year(), 2025);
    EXPECT_EQ(grid.completedDays(), QSet<QDate>{QDate(2025, 6, 1)});
    // The weeks are rebuilt for 2025, and 1 January 2025 is a Wednesday, index 3 of the first
    // column.
    EXPECT_EQ(grid.weeks().first()[3], QDate(2025, 1, 1));
    grid.forwardButton()->click();
    // Moving forward reloads 2026 and shows only today's completion.
    EXPECT_EQ(grid.completedDays(), QSet<QDate>{kToday});
}

} // namespace
} // namespace lirn::test
