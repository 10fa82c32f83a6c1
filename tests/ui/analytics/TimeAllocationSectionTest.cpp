/*
 * Tests the time allocation card and its donut. legendRows and moreText turn slices into at most
 * five legend rows and a count of the rest, and DonutChartView::sectorCore builds each sector's
 * shape from the ring's radii, gap and corner radius. The card, loaded through ChartCardFixture,
 * shows one sector per slice, the total in the hole and the shares in the legend.
 */
#include "ui/analytics/TimeAllocationSection.h"
#include "ChartCardFixture.h"
#include "support/FakeClock.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"

#include "ui/analytics/DonutChartView.h"

#include <cmath>

namespace lirn::test {
namespace {

// Builds a slice with a fresh id, so slices with equal names stay distinct.
TimeAllocationSlice slice(const QString& name, double seconds, std::optional<HabitColor> habitColor)
{
    TimeAllocationSlice s;
    s.id = QUuid::createUuid();
    s.habitName = name;
    s.habitColor = habitColor;
    s.focusSeconds = seconds;
    return s;
}

// Gives count slices a minute apart, starting at 3600 s and going down, all blue.
QList<TimeAllocationSlice> slices(int count)
{
    QList<TimeAllocationSlice> list;
    for (int i = 0; i < count; ++i) {
        list << slice(QStringLiteral("Habit %1").arg(i), 3600 - i * 60, HabitColor::blue);
    }
    return list;
}

// Five slices fit in the legend and leave no "more" text; each slice beyond five adds one to the
// count.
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
    // Three equal slices of 1200 s each take a third: the share truncates to "33%" and each lasts
    // "20m".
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

    // A lone slice with zero seconds gets no share at all.
    EXPECT_EQ(TimeAllocationSection::legendRows({slice("Read", 0, HabitColor::blue)}).first().share,
              std::nullopt);
}

// A sector's core is what the painter widens by the corner radius; too narrow to round, the sector
// is drawn plain less its gap, and narrower than the gap not at all.
TEST(TimeAllocationParts, SectorsKeepTheirGapAndRoundOnlyWhereTheyCan)
{
    const QPointF centre(50, 50);
    struct Case
    {
        qreal span;
        bool rounded;
        bool plain;
    };
    // The arguments are centre, outer radius 50, inner radius 28, start 0, span, gap 2 and corner
    // radius 3 or 0. A full turn and a quarter turn both round; 8 degrees is too narrow to round
    // but is drawn plain; 1 degree is narrower than the gap and draws nothing.
    const Case cases[] = {{360, true, true}, {90, true, true}, {8, false, true}, {1, false, false}};
    for (const Case& c : cases) {
        const QPainterPath rounded = DonutChartView::sectorCore(centre, 50, 28, 0, c.span, 2, 3);
        const QPainterPath plain = DonutChartView::sectorCore(centre, 50, 28, 0, c.span, 2, 0);
        EXPECT_EQ(!rounded.isEmpty(), c.rounded) << c.span;
        EXPECT_EQ(!plain.isEmpty(), c.plain) << c.span;
        if (!rounded.isEmpty()) {
            // Widened by the radius, it reaches the ring's edges and no further.
            const QRectF box = rounded.boundingRect().adjusted(-3, -3, 3, 3);
            // The core's bounds grown by the corner radius of 3 must stay within the ring's 100 by
            // 100 square, with 0.01 of slack.
            EXPECT_TRUE(QRectF(0, 0, 100, 100).adjusted(-0.01, -0.01, 0.01, 0.01).contains(box)) << c.span;
        }
    }
    // One slice goes all round but for the gap at twelve o'clock.
    const QPainterPath whole = DonutChartView::sectorCore(centre, 50, 28, 0, 360, 2, 3);
    // Point (50, 10) is at twelve o'clock, 40 from the centre and midway through the ring, so it
    // falls in the gap; (50, 90) is the same depth at six o'clock.
    EXPECT_FALSE(whole.contains(QPointF(50, 10)));
    EXPECT_TRUE(whole.contains(QPointF(50, 90)));
}

class TimeAllocationSectionTest : public ChartCardFixture
{};

TEST_F(TimeAllocationSectionTest, DonutHasASectorPerSliceAndTheLegendTheirShares)
{
    TimeAllocationSection card(context());
    load();
    ASSERT_NE(emptyState(card), nullptr);
    EXPECT_EQ(emptyState(card)->message(),
              QStringLiteral("Complete focus sessions to see where your time goes"));

    // The habit's colour is changed and saved before a session refers to it by id; the second
    // session has no habit.
    Habit read = addHabit(QStringLiteral("Read"));
    read.color = HabitColor::orange;
    ASSERT_TRUE(session->habitStore().saveHabit(read));
    addSession(localTime(2026, 2, 9, 9), 3600, 0, read.id);
    addSession(localTime(2026, 2, 9, 11), 1800);
    load();
    ASSERT_TRUE(card.showsChart());
    DonutChartView* donut = card.donut();
    // Sectors come in slice order, with the habitless time in gray. 3600 plus 1800 seconds is 1.5
    // hours, and the shares of 2/3 and 1/3 truncate to 66% and 33%.
    EXPECT_EQ(donut->sectors(), (QList<DonutChartView::Sector>{{3600, color(HabitColor::orange)},
                                                               {1800, color(HabitColor::gray)}}));
    EXPECT_EQ(donut->text(), QStringLiteral("1.5h")) << "the total in the hole";
    QStringList shares;
    for (const TimeAllocationSection::LegendRow& row : card.shownLegend()) {
        shares << row.share.value_or(QString());
    }
    EXPECT_EQ(shares, (QStringList{"66%", "33%"}));
    EXPECT_TRUE(card.shownMoreText().isEmpty());
}

// The donut is the full 100 × 100 and centred on its total, which fits inside the hole, also
// when it runs to six characters.
TEST_F(TimeAllocationSectionTest, DonutFillsItsSquareAroundTheTotal)
{
    const Habit read = addHabit(QStringLiteral("Read"));
    QList<FocusSession> sessions;
    // 26 sessions of five hours make 130 hours, so the total is "130.0h", six characters. Two days
    // in three belong to the habit and the rest to no habit.
    for (int day = 0; day < 26; ++day) {
        FocusSession focus = endedSession(localTime(2026, 2, 10, 1).addDays(-day), 5 * 3600);
        focus.habitId = day % 3 ? std::optional<QUuid>(read.id) : std::nullopt;
        sessions << focus;
    }
    addSessions(sessions);
    TimeAllocationSection card(context());
    load(AnalyticsTimeRange::month);
    card.resize(472, card.sizeHint().height());
    card.show();
    DonutChartView* donut = card.donut();
    ASSERT_EQ(donut->text(), QStringLiteral("130.0h"));
    EXPECT_EQ(donut->size(), QSize(100, 100));

    // The ring's pixels span the whole square and centre on it.
    const QImage image = donut->grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Ink is any pixel that is neither transparent nor the corner's colour, so the box
            // spans exactly what the ring paints.
            if (pixel.alpha() > 0 && pixel != image.pixelColor(0, 0)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_GE(ink.width(), 99);
    EXPECT_GE(ink.height(), 99);
    EXPECT_NEAR(QRectF(ink).center().x(), donut->centre().x(), 1);
    EXPECT_NEAR(QRectF(ink).center().y(), donut->centre().y(), 1);

    // The total and its caption centred together, every corner inside the hole.
    const QRectF texts = donut->textRect() | donut->captionRect();
    // The union of the total and its caption must centre on the donut within half a pixel, and
    // each of its corners must lie inside the inner radius.
    EXPECT_NEAR(texts.center().x(), donut->centre().x(), 0.5);
    EXPECT_NEAR(texts.center().y(), donut->centre().y(), 0.5);
    for (const QPointF& corner :
         {texts.topLeft(), texts.topRight(), texts.bottomLeft(), texts.bottomRight()}) {
        EXPECT_LT(std::hypot(corner.x() - donut->centre().x(), corner.y() - donut->centre().y()),
                  donut->innerRadius());
    }
    // Centred in its row beside the legend.
    EXPECT_NEAR(donut->geometry().center().y(), donut->parentWidget()->rect().center().y(), 1);
}

} // namespace
} // namespace lirn::test
