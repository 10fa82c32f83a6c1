#include "ui/analytics/ConsistencySection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLocale>

namespace lirn::test {
namespace {

QList<double> barValues(QChart* chart)
{
    QList<double> values;
    QBarSet* set = AnalyticsChartStyle::barSeries(*chart)->barSets().first();
    for (int i = 0; i < set->count(); ++i) {
        values << set->at(i);
    }
    return values;
}

TEST(ConsistencyParts, DataNeedsACompletedHabitOnSomeDay)
{
    EXPECT_FALSE(ConsistencySection::hasData({}));
    EXPECT_FALSE(ConsistencySection::hasData({HabitCompletionPoint{{}, {}, 0, 3}}));
    EXPECT_TRUE(ConsistencySection::hasData(
        {HabitCompletionPoint{{}, {}, 0, 3}, HabitCompletionPoint{{}, {}, 1, 3}}));
}

TEST(ConsistencyParts, WeekdaysStartOnSundayInEveryLocale)
{
    EXPECT_EQ(ConsistencySection::weekdayNames(),
              (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QStringList german = ConsistencySection::weekdayNames();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(german.first(), QLocale(QStringLiteral("de_DE")).dayName(Qt::Sunday, QLocale::ShortFormat));
    EXPECT_EQ(german.last(), QLocale(QStringLiteral("de_DE")).dayName(Qt::Saturday, QLocale::ShortFormat));
}

TEST(ConsistencyParts, HourMarksTruncateAndFallBackToOneHour)
{
    struct Case
    {
        QList<double> hours;
        QStringList labels;
        double max;
    };
    const Case cases[] = {
        {{0.25, 1.5}, {"0h", "0h", "1h", "1h"}, 1.5},
        {{2.9, 0}, {"0h", "1h", "2h", "3h"}, 3},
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
    addSession(localTime(2026, 2, 9, 9), 3600);
    load();
    ConsistencySection card(context());
    ASSERT_NE(emptyState(card), nullptr);
    EXPECT_EQ(emptyState(card)->message(),
              QStringLiteral("Complete habits regularly to see your consistency patterns"));
    EXPECT_EQ(card.weekdayChart(), nullptr);
    EXPECT_EQ(card.weeklyChart(), nullptr);
}

TEST_F(ConsistencySectionTest, ChartsTheWeekdayRatesAndWeeklyHoursOfTheStore)
{
    const Habit read = addHabit(QStringLiteral("Read"));
    complete(read, localTime(2026, 2, 9, 8));  // Monday
    complete(read, localTime(2026, 2, 10, 8)); // Tuesday
    ConsistencySection card(context());
    ASSERT_NE(emptyState(card), nullptr) << "nothing loaded yet";
    load();
    ASSERT_EQ(emptyState(card), nullptr) << "the load redraws the card";

    QChart* weekday = card.weekdayChart();
    ASSERT_NE(weekday, nullptr);
    EXPECT_EQ(barValues(weekday), (QList<double>{0, 1, 1, 0, 0, 0, 0}));
    auto* days = qobject_cast<QBarCategoryAxis*>(axis(weekday, Qt::Horizontal));
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->categories(), ConsistencySection::weekdayNames());
    EXPECT_EQ(shownLabels(axis(weekday, Qt::Vertical)), (QStringList{"0%", "50%", "100%"}));
    EXPECT_DOUBLE_EQ(axis(weekday, Qt::Vertical)->property("max").toDouble(), 1);

    // Without any session the weekly section keeps its title over its own empty state.
    EXPECT_EQ(card.weeklyChart(), nullptr);
    const QList<AnalyticsEmptyState*> empties = card.findChildren<AnalyticsEmptyState*>();
    ASSERT_EQ(empties.size(), 1);
    EXPECT_EQ(empties.first()->message(), QStringLiteral("No focus sessions recorded yet"));

    addSession(localTime(2026, 2, 2, 9), 5400);       // a week before: 1.5 h
    addSession(localTime(2026, 2, 9, 9), 3600, 1800); // this week: 0.5 h net
    load();
    QChart* weekly = card.weeklyChart();
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(barValues(weekly), (QList<double>{1.5, 0.5}));
    auto* weeks = qobject_cast<QBarCategoryAxis*>(axis(weekly, Qt::Horizontal));
    ASSERT_NE(weeks, nullptr);
    EXPECT_EQ(weeks->categories(), (QStringList{"Feb 2", "Feb 9"}));
    EXPECT_EQ(shownLabels(axis(weekly, Qt::Vertical)), (QStringList{"0h", "0h", "1h", "1h"}));
}

} // namespace
} // namespace lirn::test
