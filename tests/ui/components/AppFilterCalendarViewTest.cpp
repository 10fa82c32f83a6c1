#include "ui/components/AppFilterCalendarView.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Theme.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

const QStringList kSundayFirst{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

struct Layout
{
    int leadingBlanks = 0;
    int days = 0;
    int trailingBlanks = 0;
};

Layout layoutOf(const QList<std::optional<QDate>>& cells)
{
    Layout layout;
    for (const std::optional<QDate>& cell : cells) {
        if (cell) {
            EXPECT_EQ(cell->day(), layout.days + 1) << "days in order";
            ++layout.days;
        } else if (layout.days == 0) {
            ++layout.leadingBlanks;
        } else {
            ++layout.trailingBlanks;
        }
    }
    return layout;
}

TEST(AppFilterCalendarView, MonthDaysFromTheFirstWeekday)
{
    struct Case
    {
        QDate month;
        Qt::DayOfWeek first;
        int leading;
        int days;
        int trailing;
    };
    const Case cases[] = {
        {QDate(2026, 2, 14), Qt::Sunday, 0, 28, 14}, // 1 February is a Sunday: two blank rows at the end
        {QDate(2026, 2, 1), Qt::Monday, 6, 28, 8},
        {QDate(2026, 8, 31), Qt::Sunday, 6, 31, 5}, // 1 August is a Saturday
        {QDate(2026, 8, 1), Qt::Monday, 5, 31, 6},
    };
    for (const Case& c : cases) {
        const QList<std::optional<QDate>> cells = AppFilterCalendarView::monthDays(c.month, c.first);
        ASSERT_EQ(cells.size(), 42);
        const Layout layout = layoutOf(cells);
        EXPECT_EQ(layout.leadingBlanks, c.leading) << c.month.toString().toStdString() << " " << c.first;
        EXPECT_EQ(layout.days, c.days);
        EXPECT_EQ(layout.trailingBlanks, c.trailing);
    }
    EXPECT_TRUE(AppFilterCalendarView::monthDays(QDate(), Qt::Sunday).isEmpty());
}

TEST(AppFilterCalendarView, ChevronsStepOneMonthClampingTheDay)
{
    EXPECT_EQ(AppFilterCalendarView::changeMonth(QDate(2026, 12, 10), 1), QDate(2027, 1, 10));
    EXPECT_EQ(AppFilterCalendarView::changeMonth(QDate(2026, 1, 31), 1), QDate(2026, 2, 28));
    EXPECT_EQ(AppFilterCalendarView::changeMonth(QDate(2026, 1, 15), -1), QDate(2025, 12, 15));

    AppFilterCalendarView view(std::nullopt, QDate(2026, 12, 10), Theme::kGreen, {}, Qt::Sunday,
                               kSundayFirst);
    QSignalSpy months(&view, &AppFilterCalendarView::displayedMonthChanged);
    QSignalSpy selections(&view, &AppFilterCalendarView::selectedDateChanged);
    QTest::mouseClick(view.nextMonthButton(), Qt::LeftButton);
    EXPECT_EQ(view.displayedMonth(), QDate(2027, 1, 10));
    EXPECT_EQ(view.monthTitle(), QStringLiteral("January 2027"));
    QTest::mouseClick(view.previousMonthButton(), Qt::LeftButton);
    EXPECT_EQ(view.displayedMonth(), QDate(2026, 12, 10));
    EXPECT_EQ(months.count(), 2);
    EXPECT_EQ(selections.count(), 0) << "the chevrons write only the month";
}

TEST(AppFilterCalendarView, ClicksSelectDeselectAndMoveTheSelection)
{
    AppFilterCalendarView view(std::nullopt, QDate(2026, 2, 1), Theme::kGreen, {}, Qt::Sunday, kSundayFirst);
    view.resize(260, 300);
    view.show();
    QSignalSpy selections(&view, &AppFilterCalendarView::selectedDateChanged);
    QSignalSpy months(&view, &AppFilterCalendarView::displayedMonthChanged);

    QTest::mouseClick(view.cellFor(QDate(2026, 2, 5)), Qt::LeftButton);
    EXPECT_EQ(view.selectedDate(), QDate(2026, 2, 5));
    EXPECT_TRUE(view.cellFor(QDate(2026, 2, 5))->isSelected());

    QTest::mouseClick(view.cellFor(QDate(2026, 2, 9)), Qt::LeftButton);
    EXPECT_EQ(view.selectedDate(), QDate(2026, 2, 9));
    EXPECT_FALSE(view.cellFor(QDate(2026, 2, 5))->isSelected());

    QTest::mouseClick(view.cellFor(QDate(2026, 2, 9)), Qt::LeftButton);
    EXPECT_EQ(view.selectedDate(), std::nullopt);
    EXPECT_EQ(selections.count(), 3);
    EXPECT_EQ(months.count(), 0) << "day clicks write only the selection";
}

TEST(AppFilterCalendarView, SelectionStaysWhileOtherMonthsShow)
{
    AppFilterCalendarView view(QDate(2026, 2, 5), QDate(2026, 2, 1), Theme::kGreen, {}, Qt::Sunday,
                               kSundayFirst);
    view.setDisplayedMonth(QDate(2026, 3, 1));
    EXPECT_EQ(view.cellFor(QDate(2026, 2, 5)), nullptr);
    view.setDisplayedMonth(QDate(2026, 2, 1));
    EXPECT_TRUE(view.cellFor(QDate(2026, 2, 5))->isSelected());
}

TEST(AppFilterCalendarView, TodayDataAndSelectionMarkings)
{
    // The tests' clock stands on 10 February 2026.
    const auto hasData = [](const QDate& date) { return date.day() % 2 == 0; };
    AppFilterCalendarView view(QDate(2026, 2, 10), QDate(2026, 2, 1), Theme::kGreen, hasData, Qt::Sunday,
                               kSundayFirst);
    const AppFilterCalendarDayCell* today = view.cellFor(QDate(2026, 2, 10));
    EXPECT_TRUE(today->isToday());
    EXPECT_TRUE(today->isSelected());
    EXPECT_TRUE(view.cellFor(QDate(2026, 2, 12))->hasData());
    EXPECT_FALSE(view.cellFor(QDate(2026, 2, 13))->hasData());

    AppFilterCalendarView noPredicate(std::nullopt, QDate(2026, 2, 1), Theme::kGreen, {}, Qt::Sunday,
                                      kSundayFirst);
    EXPECT_FALSE(noPredicate.cellFor(QDate(2026, 2, 12))->hasData());
    AppFilterCalendarView march(std::nullopt, QDate(2026, 3, 1), Theme::kGreen, {}, Qt::Sunday, kSundayFirst);
    for (int day = 1; day <= 31; ++day) {
        EXPECT_FALSE(march.cellFor(QDate(2026, 3, day))->isToday());
    }
}

TEST(AppFilterCalendarView, CellColoursFirstMatchWins)
{
    const AdaptiveColor accent = Theme::kGreen;
    EXPECT_EQ(AppFilterCalendarDayCell::textColor(true, true, accent), Theme::resolve(Theme::kOnGreen));
    EXPECT_EQ(AppFilterCalendarDayCell::textColor(false, true, accent), Theme::resolve(Theme::kGreenText));
    EXPECT_EQ(AppFilterCalendarDayCell::textColor(false, false, accent),
              Theme::resolve(Theme::kSecondaryText));
    EXPECT_EQ(AppFilterCalendarDayCell::backgroundColor(true, true, accent), Theme::resolve(accent, 0.85));
    EXPECT_EQ(AppFilterCalendarDayCell::backgroundColor(false, true, accent),
              Theme::resolve(Theme::kGreenTint));
    EXPECT_EQ(AppFilterCalendarDayCell::backgroundColor(false, false, accent),
              Theme::resolve(Theme::kCellGrey));

    // Painted: the accent dot under a day with data, none once it is selected.
    AppFilterCalendarDayCell withData(QDate(2026, 2, 12), false, false, true, accent);
    AppFilterCalendarDayCell selected(QDate(2026, 2, 12), true, false, true, accent);
    for (AppFilterCalendarDayCell* cell : {&withData, &selected}) {
        cell->resize(30, 34);
    }
    const QPoint dot(15, 28 + 2 + 2);
    EXPECT_EQ(withData.grab().toImage().pixel(dot), Theme::resolve(accent).rgb());
    EXPECT_NE(selected.grab().toImage().pixel(dot), Theme::resolve(accent).rgb());
}

} // namespace
} // namespace lirn
