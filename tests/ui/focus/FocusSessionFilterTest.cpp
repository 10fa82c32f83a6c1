/*
 * Tests FocusSessionFilterPanel, which narrows the focus session list to one local day through the
 * today, yesterday and all quick filters and a calendar. The static helpers dateFor, isSelected,
 * countText and daysOfWeek are checked directly. The fixture tests build a shown panel over the
 * session's FocusSessionStore. They check that clicks write the store's selected date, and that
 * the quick buttons, clear button, summary card and calendar follow it. Days with sessions are
 * judged by when a session ended, and weeks are laid out from Sunday whatever the locale.
 */
#include "FocusFixture.h"
#include "core/Clock.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/AppFilterCalendarView.h"
#include "ui/components/FilledButton.h"
#include "ui/focus/FocusSessionFilterPanel.h"
#include "ui/focus/QuickFilterButton.h"

#include <QLocale>
#include <QTest>

namespace lirn::test {
namespace {

using QuickFilter = FocusSessionFilterPanel::QuickFilter;

TEST(FocusSessionQuickFilters, YesterdayIsOneCalendarDayBackAndSelectionGoesByLocalDay)
{
    // The day after the spring-forward change: 24 hours back would land two days back.
    const QDateTime now = localTime(2026, 3, 9, 0, 30);
    // today returns now unchanged and all returns no date. yesterday keeps the 0:30 clock time and
    // moves it to the previous calendar date.
    EXPECT_EQ(FocusSessionFilterPanel::dateFor(QuickFilter::today, now), now);
    EXPECT_EQ(FocusSessionFilterPanel::dateFor(QuickFilter::yesterday, now), localTime(2026, 3, 8, 0, 30));
    EXPECT_EQ(FocusSessionFilterPanel::dateFor(QuickFilter::all, now), std::nullopt);

    struct Case
    {
        std::optional<QDateTime> selected;
        bool today, yesterday, all;
    };
    // Any time on the matching local day selects that filter, from 0:00 to 23:59. A day two back
    // selects none of the quick filters, and only an empty selection selects all.
    const Case cases[] = {
        {std::nullopt, false, false, true},
        {localTime(2026, 3, 9, 23, 59), true, false, false},
        {localTime(2026, 3, 8, 0, 0), false, true, false},
        {localTime(2026, 3, 8, 23, 59), false, true, false},
        {localTime(2026, 3, 7, 23, 59), false, false, false},
    };
    for (const Case& c : cases) {
        const std::string label = c.selected ? c.selected->toString().toStdString() : "none";
        EXPECT_EQ(FocusSessionFilterPanel::isSelected(QuickFilter::today, c.selected, now), c.today) << label;
        EXPECT_EQ(FocusSessionFilterPanel::isSelected(QuickFilter::yesterday, c.selected, now), c.yesterday)
            << label;
        EXPECT_EQ(FocusSessionFilterPanel::isSelected(QuickFilter::all, c.selected, now), c.all) << label;
    }
}

TEST(FocusSessionQuickFilters, CountText)
{
    // The text always uses "session(s)", whatever the count, followed by a bullet and the duration
    // text passed in.
    EXPECT_EQ(FocusSessionFilterPanel::countText(1, QStringLiteral("45m")),
              QStringLiteral("1 session(s) \u2022 45m"));
    EXPECT_EQ(FocusSessionFilterPanel::countText(3, QStringLiteral("2h 5m")),
              QStringLiteral("3 session(s) \u2022 2h 5m"));
}

class FocusSessionFilterTest : public FocusFixture
{
protected:
    FocusSessionStore& store() const { return session->focusSessionStore(); }

    // Returns a visible 400 by 700 panel whose calendar opens on the given month. The caller owns
    // it.
    std::unique_ptr<FocusSessionFilterPanel> panel(const QDate& month = QDate(2026, 2, 10))
    {
        auto shown = std::make_unique<FocusSessionFilterPanel>(context(), month);
        shown->resize(400, 700);
        shown->show();
        return shown;
    }

    // The selected flags of the today, yesterday and all buttons, in that order.
    QList<bool> quickSelection(const FocusSessionFilterPanel& shown) const
    {
        return {shown.quickFilterButton(QuickFilter::today)->isSelected(),
                shown.quickFilterButton(QuickFilter::yesterday)->isSelected(),
                shown.quickFilterButton(QuickFilter::all)->isSelected()};
    }
};

TEST_F(FocusSessionFilterTest, QuickFiltersSetTheStoresDayAndTheCardFollows)
{
    // Today: 45 min; yesterday: one that began the day before and ended after midnight.
    const QDateTime now = UiTestEnvironment::now();
    // The first session lasts 2700 s, shown as 45m, and counts for today. The late one lasts 3900
    // s, shown as 1h 5m: it starts at 23:40, ends at 0:45 the next day and so counts for
    // yesterday.
    store().setSessions({finished("Morning", localTime(2026, 2, 10, 8), 2700),
                         finished("Late", localTime(2026, 2, 8, 23, 40), 3900)});
    store().setSelectedDate(std::nullopt);
    auto shown = panel();
    EXPECT_EQ(quickSelection(*shown), (QList<bool>{false, false, true}));
    EXPECT_FALSE(shown->clearButton()->isVisible());
    EXPECT_EQ(shown->cardTexts(), QStringList{QStringLiteral("Showing all dates")});

    QTest::mouseClick(shown->quickFilterButton(QuickFilter::today), Qt::LeftButton);
    EXPECT_EQ(store().selectedDate(), now);
    EXPECT_EQ(quickSelection(*shown), (QList<bool>{true, false, false}));
    EXPECT_TRUE(shown->clearButton()->isVisible());
    EXPECT_EQ(shown->cardTexts(),
              (QStringList{QStringLiteral("February 10, 2026"), QStringLiteral("1 session(s) \u2022 45m")}));
    EXPECT_EQ(shown->calendar()->selectedDate(), QDate(2026, 2, 10));

    QTest::mouseClick(shown->quickFilterButton(QuickFilter::yesterday), Qt::LeftButton);
    // Yesterday stores now moved back one day with its clock time kept, not midnight.
    EXPECT_EQ(store().selectedDate(), localTime(2026, 2, 9, 10)) << "an instant, not a start of day";
    EXPECT_EQ(quickSelection(*shown), (QList<bool>{false, true, false}));
    EXPECT_EQ(shown->cardTexts(),
              (QStringList{QStringLiteral("February 9, 2026"), QStringLiteral("1 session(s) \u2022 1h 5m")}));

    // Clearing returns the store to no date and the calendar to no selected day.
    QTest::mouseClick(shown->clearButton(), Qt::LeftButton);
    EXPECT_EQ(store().selectedDate(), std::nullopt);
    EXPECT_EQ(quickSelection(*shown), (QList<bool>{false, false, true}));
    EXPECT_EQ(shown->calendar()->selectedDate(), std::nullopt);
}

TEST_F(FocusSessionFilterTest, TheCalendarMarksAndPicksDaysByWhenSessionsEnded)
{
    // The running session has no end time yet, so it marks no day.
    store().setSessions({running("Now", UiTestEnvironment::now().addSecs(-60)),
                         finished("Late", localTime(2026, 2, 8, 23, 40), 3900)});
    store().setSelectedDate(std::nullopt);
    auto shown = panel(QDate(2026, 1, 20));
    EXPECT_TRUE(shown->dateHasSessions(QDate(2026, 2, 9)));
    EXPECT_FALSE(shown->dateHasSessions(QDate(2026, 2, 8))) << "it started there but ended the next day";
    EXPECT_FALSE(shown->dateHasSessions(QDate(2026, 2, 10))) << "the running session has not ended";

    QTest::mouseClick(shown->quickFilterButton(QuickFilter::today), Qt::LeftButton);
    // A quick filter changes the selected day without moving the displayed month.
    EXPECT_EQ(shown->calendar()->displayedMonth(), QDate(2026, 1, 20)) << "a quick filter leaves the month";
    // No session ended today, so the card shows only the date line.
    EXPECT_EQ(shown->cardTexts(), QStringList{QStringLiteral("February 10, 2026")}) << "no count row";

    shown->calendar()->setDisplayedMonth(QDate(2026, 2, 1));
    AppFilterCalendarDayCell* ninth = shown->calendar()->cellFor(QDate(2026, 2, 9));
    ASSERT_NE(ninth, nullptr);
    EXPECT_TRUE(ninth->hasData());
    QTest::mouseClick(ninth, Qt::LeftButton);
    ASSERT_TRUE(store().selectedDate().has_value());
    EXPECT_EQ(store().selectedDate()->toLocalTime().date(), QDate(2026, 2, 9));
    // Clicking the cell that is already selected toggles the selection off.
    QTest::mouseClick(shown->calendar()->cellFor(QDate(2026, 2, 9)), Qt::LeftButton);
    EXPECT_EQ(store().selectedDate(), std::nullopt) << "a click on the chosen day clears it";
}

TEST_F(FocusSessionFilterTest, WeeksStartOnSundayUnderAMondayFirstLocale)
{
    // The default locale is process-wide, so a Monday-first locale is set here and en_US is
    // restored below.
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    ASSERT_EQ(QLocale().firstDayOfWeek(), Qt::Monday);
    auto shown = panel(QDate(2026, 2, 1));
    // 1 February 2026 is a Sunday, 7 February a Saturday.
    const int sunday = shown->calendar()->cellFor(QDate(2026, 2, 1))->x();
    const int saturday = shown->calendar()->cellFor(QDate(2026, 2, 7))->x();
    // Restored before the checks, so later tests see en_US again.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_LT(sunday, saturday) << "Sunday opens the row, under \"Sun\"";
    // The weekday header labels also start from Sunday.
    EXPECT_EQ(FocusSessionFilterPanel::daysOfWeek().first(), QStringLiteral("Sun"));
}

} // namespace
} // namespace lirn::test
