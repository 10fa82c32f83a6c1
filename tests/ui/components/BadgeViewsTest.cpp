#include "support/UiTestEnvironment.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/ProgressRingView.h"
#include "ui/components/StreakBadgeView.h"
#include "ui/components/Theme.h"

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(ProgressRingView, ProgressIsClampedAndTheArcStartsAtTheTop)
{
    struct Case
    {
        double progress;
        double drawn;
    };
    for (const Case c : {Case{1.4, 1.0}, Case{-0.2, 0.0}, Case{0.25, 0.25}, Case{1.0, 1.0}}) {
        EXPECT_EQ(ProgressRingView::clampedProgress(c.progress), c.drawn) << c.progress;
    }

    const QColor arc = Theme::resolve(Theme::kGreen);
    ProgressRingView empty(-0.2, Theme::kGreen, 66, 7);
    ProgressRingView quarter(0.25, Theme::kGreen, 66, 7);
    ProgressRingView full(1.4, Theme::kGreen, 66, 7);
    const auto pixelAt = [](ProgressRingView& ring, int x, int y) {
        return ring.grab().toImage().pixelColor(x, y);
    };
    // Top centre of the ring and its left edge (three quarters round, clockwise from the top).
    EXPECT_NE(pixelAt(empty, 33, 3).rgb(), arc.rgb()) << "only the track shows";
    EXPECT_EQ(pixelAt(quarter, 36, 3).rgb(), arc.rgb()) << "the arc starts at the top";
    EXPECT_EQ(pixelAt(quarter, 63, 33).rgb(), arc.rgb()) << "and runs clockwise to the right";
    EXPECT_NE(pixelAt(quarter, 3, 33).rgb(), arc.rgb());
    EXPECT_EQ(pixelAt(full, 3, 33).rgb(), arc.rgb()) << "more than 1 is a full circle";
}

TEST(ProgressRingView, NewProgressLandsThroughTheSpring)
{
    ProgressRingView ring(0.2, Theme::kGreen, 66, 7);
    ring.setProgress(0.6);
    EXPECT_EQ(ring.progress(), 0.6);
    EXPECT_DOUBLE_EQ(ring.shownProgress(), 0.6);
}

TEST(ProgressRingView, LongLabelShrinksToSeventyPercentThenIsCut)
{
    const QFont font = ProgressRingView(0, Theme::kGreen, 66, 7).labelFont();
    const ProgressRingView::LabelFit fits = ProgressRingView::fitLabel(QStringLiteral("2h"), font, 66);
    EXPECT_EQ(fits.scale, 1);
    EXPECT_EQ(fits.text, QStringLiteral("2h"));

    const QString slightlyLong = QStringLiteral("12h 40m");
    const qreal natural = QFontMetricsF(font).horizontalAdvance(slightlyLong);
    const ProgressRingView::LabelFit shrunk = ProgressRingView::fitLabel(slightlyLong, font, natural * 0.8);
    EXPECT_LT(shrunk.scale, 1);
    EXPECT_GE(shrunk.scale, 0.7);
    EXPECT_EQ(shrunk.text, slightlyLong) << "shrunk, not cut";

    const ProgressRingView::LabelFit cut =
        ProgressRingView::fitLabel(QStringLiteral("A very long label"), font, 66);
    EXPECT_NEAR(cut.scale, 0.7, 0.05);
    EXPECT_TRUE(cut.text.endsWith(QStringLiteral("…"))) << cut.text.toStdString();
}

TEST(StreakBadgeView, StreakColourByLength)
{
    struct Case
    {
        qint64 streak;
        AdaptiveColor expected;
    };
    const Case cases[] = {
        {0, Theme::kSecondaryText},
        {1, Theme::kAmber},
        {3, Theme::kAmber},
        {4, color(HabitColor::orange)},
        {9, color(HabitColor::orange)},
        {10, color(HabitColor::red)},
        {250, color(HabitColor::red)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StreakBadgeView::streakColor(c.streak), c.expected) << c.streak;
    }
}

TEST(StreakBadgeView, RateIsTruncatedToWholePercent)
{
    struct Case
    {
        double rate;
        const char* text;
    };
    const Case cases[] = {{0.7333, "73% last 30d"},
                          {0.999, "99% last 30d"},
                          {1.0, "100% last 30d"},
                          {0.0, "0% last 30d"},
                          {22.0 / 30, "73% last 30d"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StreakBadgeView::rateText(c.rate), QString::fromLatin1(c.text)) << c.rate;
    }
}

TEST(StreakBadgeView, CapsuleIsWashedInTheStreakColour)
{
    StreakData streak;
    streak.habitName = QStringLiteral("Read");
    streak.habitColor = HabitColor::green;
    streak.currentStreak = 12;
    streak.completionRate30Days = 0.5;
    StreakBadgeView badge(streak);
    badge.resize(280, badge.sizeHint().height());
    const QImage image = badge.grab().toImage();
    // The dot, 12 in from the left, is the habit's colour.
    EXPECT_EQ(image.pixel(16, badge.height() / 2), Theme::habitColor(HabitColor::green).rgb());
    // The row stands on the control grey.
    EXPECT_EQ(image.pixel(140, 2), Theme::resolve(Theme::kControlFill).rgb());
}

TEST(MomentumBadge, WashIsStrongerForHighAndFollowsTheAppearance)
{
    EXPECT_EQ(MomentumBadge::backgroundOpacity(MomentumState::high), 0.18);
    for (const MomentumState state : MomentumState::allCases()) {
        if (state != MomentumState::high) {
            EXPECT_EQ(MomentumBadge::backgroundOpacity(state), 0.1) << state.rawValue().toStdString();
        }
    }

    MomentumBadge badge(MomentumState::strong);
    badge.resize(badge.sizeHint());
    const QPoint probe(2, badge.height() / 2);
    const auto washOver = [](const QColor& base, const QColor& tint, double opacity) {
        return QColor::fromRgbF(float(base.redF() * (1 - opacity) + tint.redF() * opacity),
                                float(base.greenF() * (1 - opacity) + tint.greenF() * opacity),
                                float(base.blueF() * (1 - opacity) + tint.blueF() * opacity));
    };
    for (const bool dark : {true, false}) {
        test::setDarkMode(dark);
        QImage canvas(badge.size(), QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        badge.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor expected =
            washOver(Qt::white, Theme::resolve(MomentumState(MomentumState::strong).color()), 0.1);
        const QColor actual = canvas.pixelColor(probe);
        EXPECT_NEAR(actual.red(), expected.red(), 2) << (dark ? "dark" : "light");
        EXPECT_NEAR(actual.green(), expected.green(), 2) << (dark ? "dark" : "light");
    }
    test::setDarkMode(true);
}

} // namespace
} // namespace lirn
