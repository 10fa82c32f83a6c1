/*
 * Tests for the consistency card: its static helpers first, then the widget built over the chart
 * fixture, with habits, completions and focus sessions written underneath the stores. The card
 * draws from the analytics that load() fills in, so a card built before a load shows its empty
 * state, and a later load redraws it. It holds a weekday completion-rate bar chart and a weekly
 * focus-hours bar chart, and the weekly part can show its own empty state while the weekday chart
 * is drawn. The last test drives the weekly axis through three ranges of hours in one shown card
 * and checks its labels as laid out.
 */
#include "ui/analytics/ConsistencySection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"

#include "ui/analytics/BarChartView.h"

#include <QLocale>

namespace lirn::test {
namespace {

TEST(ConsistencyParts, DataNeedsACompletedHabitOnSomeDay)
{
    EXPECT_FALSE(ConsistencySection::hasData({}));
    // A point with 0 in its third field is not enough; adding one with 1 there is.
    EXPECT_FALSE(ConsistencySection::hasData({HabitCompletionPoint{{}, {}, 0, 3}}));
    EXPECT_TRUE(ConsistencySection::hasData(
        {HabitCompletionPoint{{}, {}, 0, 3}, HabitCompletionPoint{{}, {}, 1, 3}}));
}

TEST(ConsistencyParts, WeekdaysStartOnSundayInEveryLocale)
{
    EXPECT_EQ(ConsistencySection::weekdayNames(),
              (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    // The default locale is set back right after the call, so later tests run under en_US.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QStringList german = ConsistencySection::weekdayNames();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // The names follow the locale, but the order still starts at Sunday.
    EXPECT_EQ(german.first(), QLocale(QStringLiteral("de_DE")).dayName(Qt::Sunday, QLocale::ShortFormat));
    EXPECT_EQ(german.last(), QLocale(QStringLiteral("de_DE")).dayName(Qt::Saturday, QLocale::ShortFormat));
}

TEST(ConsistencyParts, HourMarksStandOnWholeHoursAndFallBackToOneHour)
{
    struct Case
    {
        QList<double> hours;
        QStringList labels;
        double max;
    };
    // Marks follow the largest week: 1.5 h gives 0 to 2, 2.9 gives 0 to 3, and 11 steps by 4 up to
    // 12.
    const Case cases[] = {
        {{0.25, 1.5}, {"0h", "1h", "2h"}, 2},
        {{2.9, 0}, {"0h", "1h", "2h", "3h"}, 3},
        {{11, 3}, {"0h", "4h", "8h", "12h"}, 12},
        {{0, 0}, {"0h", "1h"}, 1}, // every week empty: still an axis of 0 to 1
    };
    for (const Case& c : cases) {
        const AxisMarks marks = ConsistencySection::hourMarks(c.hours);
        EXPECT_EQ(marks.labels, c.labels) << c.hours.size();
        EXPECT_DOUBLE_EQ(marks.min, 0);
        EXPECT_DOUBLE_EQ(marks.max, c.max);
    }
}

class ConsistencySectionTest : public ChartCardFixture
{};

TEST_F(ConsistencySectionTest, FocusAloneShowsOnlyTheEmptyState)
{
    // A focus session with no habit completion does not count as consistency data.
    addSession(localTime(2026, 2, 9, 9), 3600);
    load();
    ConsistencySection card(context());
    ASSERT_NE(emptyState(card), nullptr);
    EXPECT_EQ(emptyState(card)->message(),
              QStringLiteral("Complete habits regularly to see your consistency patterns"));
    EXPECT_FALSE(card.showsCharts());
}

TEST_F(ConsistencySectionTest, ChartsTheWeekdayRatesAndWeeklyHoursOfTheStore)
{
    const Habit read = addHabit(QStringLiteral("Read"));
    // With one habit completed on Monday and Tuesday, columns 1 and 2 of the Sunday-first chart
    // reach a rate of 1.
    complete(read, localTime(2026, 2, 9, 8));  // Monday
    complete(read, localTime(2026, 2, 10, 8)); // Tuesday
    ConsistencySection card(context());
    ASSERT_NE(emptyState(card), nullptr) << "nothing loaded yet";
    load();
    ASSERT_EQ(emptyState(card), nullptr) << "the load redraws the card";
    ASSERT_TRUE(card.showsCharts());

    BarChartView* weekday = card.weekdayChart();
    EXPECT_EQ(weekday->values(), (QList<double>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(weekday->horizontalMarks().labels, ConsistencySection::weekdayNames());
    // Rates are fractions, so the vertical axis runs from 0 to 1 and is labelled in percent.
    EXPECT_EQ(weekday->verticalMarks().values, (QList<double>{0, 0.5, 1}));
    EXPECT_EQ(weekday->verticalMarks().labels, (QStringList{"0%", "50%", "100%"}));

    // Without any session the weekly section keeps its title over its own empty state.
    EXPECT_FALSE(card.showsWeeklyChart());
    EXPECT_EQ(shownEmptyMessages(card), QStringList{"No focus sessions recorded yet"});

    addSession(localTime(2026, 2, 2, 9), 5400);       // a week before: 1.5 h
    // Distraction is taken off weekly hours: 3600 s less 1800 s is 0.5 h.
    addSession(localTime(2026, 2, 9, 9), 3600, 1800); // this week: 0.5 h net
    load();
    ASSERT_TRUE(card.showsWeeklyChart());
    BarChartView* weekly = card.weeklyChart();
    EXPECT_EQ(weekly->values(), (QList<double>{1.5, 0.5}));
    // Each bar is named by the date of the Monday session that falls in it.
    EXPECT_EQ(weekly->horizontalMarks().labels, (QStringList{"Feb 2", "Feb 9"}));
    // The larger week, 1.5 h, takes the axis up to 2 h.
    EXPECT_EQ(weekly->verticalMarks().labels, (QStringList{"0h", "1h", "2h"}));
}

// The weekly axis over small, middling and long weeks: every mark labelled, no label twice, none
// over another, none past the chart.
TEST_F(ConsistencySectionTest, WeeklyHoursAxisReadsEveryMarkOnce)
{
    const Habit read = addHabit(QStringLiteral("Read"));
    complete(read, localTime(2026, 2, 10, 8));
    ConsistencySection card(context());
    // Shown at a fixed size, so the labels are laid out at real widths.
    card.resize(472, 600);
    card.show();
    struct Case
    {
        double topHours;
        QStringList labels;
    };
    const Case cases[] = {
        {0.4, {"0h", "1h"}},
        {2.4, {"0h", "1h", "2h", "3h"}},
        {11, {"0h", "4h", "8h", "12h"}},
    };
    // Starts at 120 weeks back; the loop takes off 40 before each case, giving 80, 40 and 0, so
    // every case writes newer weeks than the one before.
    int weeksBack = 40 * int(std::size(cases));
    for (const Case& c : cases) {
        // Each case's eight weeks are newer than the earlier cases': the chart shows the newest.
        weeksBack -= 40;
        QList<FocusSession> sessions;
        for (int i = 0; i < 8; ++i) {
            // Week 3 of the eight holds topHours and the rest hold 30 % of it, so topHours sets
            // the axis top.
            const double hours = i == 3 ? c.topHours : c.topHours * 0.3;
            sessions << endedSession(localTime(2026, 2, 9, 9).addDays(-7 * (weeksBack + i)), hours * 3600);
        }
        addSessions(sessions);
        load();
        ASSERT_TRUE(card.showsWeeklyChart()) << c.topHours;
        const BarChartView* chart = card.weeklyChart();
        const QStringList shown = texts(chart->verticalLabels());
        EXPECT_EQ(shown, c.labels) << c.topHours;
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size()) << c.topHours;
        // No more than four marks are labelled.
        EXPECT_LE(shown.size(), 4);
        expectLabelsWholeAndApart(*chart, QString::number(c.topHours).toStdString() + "h");
    }
}

} // namespace
} // namespace lirn::test
