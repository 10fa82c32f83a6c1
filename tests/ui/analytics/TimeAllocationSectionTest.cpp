#include "ui/analytics/TimeAllocationSection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"

#include <QPieSeries>

namespace lirn::test {
namespace {

TimeAllocationSlice slice(const QString& name, double seconds, std::optional<HabitColor> habitColor)
{
    TimeAllocationSlice s;
    s.id = QUuid::createUuid();
    s.habitName = name;
    s.habitColor = habitColor;
    s.focusSeconds = seconds;
    return s;
}

QList<TimeAllocationSlice> slices(int count)
{
    QList<TimeAllocationSlice> list;
    for (int i = 0; i < count; ++i) {
        list << slice(QStringLiteral("Habit %1").arg(i), 3600 - i * 60, HabitColor::blue);
    }
    return list;
}

TEST(TimeAllocationParts, LegendListsFiveSlicesAndCountsTheRest)
{
    EXPECT_EQ(TimeAllocationSection::legendRows(slices(5)).size(), 5);
    EXPECT_TRUE(TimeAllocationSection::moreText(slices(5)).isEmpty());
    EXPECT_EQ(TimeAllocationSection::legendRows(slices(6)).size(), 5);
    EXPECT_EQ(TimeAllocationSection::moreText(slices(6)), QStringLiteral("+ 1 more"));
    EXPECT_EQ(TimeAllocationSection::moreText(slices(7)), QStringLiteral("+ 2 more"));
}

TEST(TimeAllocationParts, SharesTruncateAndOtherIsTheStandardGrey)
{
    const QList<TimeAllocationSlice> three{slice("Read", 1200, HabitColor::gray),
                                           slice("Other", 1200, std::nullopt),
                                           slice("Run", 1200, HabitColor::red)};
    const QList<TimeAllocationSection::LegendRow> rows = TimeAllocationSection::legendRows(three);
    ASSERT_EQ(rows.size(), 3);
    for (const TimeAllocationSection::LegendRow& row : rows) {
        EXPECT_EQ(row.share, std::optional<QString>(QStringLiteral("33%"))) << row.name.toStdString();
        EXPECT_EQ(row.duration, QStringLiteral("20m"));
    }
    EXPECT_EQ(rows[0].color, color(HabitColor::gray)) << "a gray habit keeps its habit colour";
    EXPECT_EQ(rows[1].color, color(HabitColor::gray)) << "time without a habit colour is the standard grey";
    EXPECT_EQ(rows[2].color, color(HabitColor::red));

    EXPECT_EQ(TimeAllocationSection::legendRows({slice("Read", 0, HabitColor::blue)}).first().share,
              std::nullopt);
}

class TimeAllocationSectionTest : public ChartCardFixture
{};

TEST_F(TimeAllocationSectionTest, DonutHasASectorPerSliceWithTheCardColouredGap)
{
    TimeAllocationSection card(context());
    load();
    ASSERT_NE(emptyState(card), nullptr);
    EXPECT_EQ(emptyState(card)->message(),
              QStringLiteral("Complete focus sessions to see where your time goes"));

    Habit read = addHabit(QStringLiteral("Read"));
    read.color = HabitColor::orange;
    ASSERT_TRUE(session->habitStore().saveHabit(read));
    addSession(localTime(2026, 2, 9, 9), 3600, 0, read.id);
    addSession(localTime(2026, 2, 9, 11), 1800);
    load();
    QPieSeries* pie = card.pieSeries();
    ASSERT_NE(pie, nullptr);
    EXPECT_DOUBLE_EQ(pie->holeSize(), 0.56);
    ASSERT_EQ(pie->count(), 2);
    EXPECT_DOUBLE_EQ(pie->slices()[0]->value(), 3600);
    EXPECT_EQ(pie->slices()[0]->brush().color(), Theme::resolve(color(HabitColor::orange)));
    EXPECT_EQ(pie->slices()[1]->brush().color(), Theme::resolve(color(HabitColor::gray)));
    for (QPieSlice* sector : pie->slices()) {
        EXPECT_EQ(sector->pen().color(), card.backgroundColor());
        EXPECT_DOUBLE_EQ(sector->pen().widthF(), 2);
    }
    QStringList texts;
    for (const StyledLabel* label : card.findChildren<StyledLabel*>()) {
        texts << label->fullText();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("1.5h"))) << "the total in the hole";
    EXPECT_TRUE(texts.contains(QStringLiteral("66%")));
    EXPECT_TRUE(texts.contains(QStringLiteral("33%")));
}

} // namespace
} // namespace lirn::test
