#include "support/UiTestEnvironment.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/TintedPill.h"
#include "ui/components/Separator.h"
#include "ui/components/ShrinkingLabel.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/components/WashText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

// A card laid out at a panel column's width, with a short text as its whole content.
struct ShortCard
{
    QWidget column;
    AnalyticsSectionCard* card =
        new AnalyticsSectionCard(QStringLiteral("Today"), QStringLiteral("sun.max.fill"), Theme::kAmber);
    QLabel* text = new QLabel(QStringLiteral("Hi"));

    ShortCard()
    {
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        card->setContent(text);
        column.resize(440, 200);
        column.show();
        QCoreApplication::processEvents();
    }
};

TEST(AnalyticsSectionCard, SpansTheColumnWithHeaderAndContentAtTheLeadingEdge)
{
    ShortCard frame;
    EXPECT_EQ(frame.card->width(), 440);
    const QPoint icon = frame.card->iconTile()->mapTo(frame.card, QPoint());
    EXPECT_EQ(icon, QPoint(AnalyticsSectionCard::kPadding, AnalyticsSectionCard::kPadding));
    EXPECT_EQ(frame.card->iconTile()->size(), QSize(24, 24));
    EXPECT_EQ(frame.text->x(), AnalyticsSectionCard::kPadding);
    EXPECT_EQ(frame.text->y(), icon.y() + 24 + AnalyticsSectionCard::kSpacing);
    EXPECT_LT(frame.card->titleLabel()->x(), 100) << "the title follows the icon, not the far edge";
}

TEST(AnalyticsSectionCard, NewContentReplacesTheOld)
{
    ShortCard frame;
    QPointer<QLabel> old = frame.text;
    auto* first = new QLabel(QStringLiteral("a"));
    auto* second = new QLabel(QStringLiteral("b"));
    frame.card->setContent({first, second});
    QCoreApplication::processEvents();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(frame.card->content(), (QList<QWidget*>{first, second}));
    EXPECT_EQ(second->y() - (first->y() + first->height()), AnalyticsSectionCard::kSpacing);
}

// The tile's colour inside its rounded corner and the title's darkest or lightest pixel.
TEST(AnalyticsSectionCard, TileAndTitleFollowTheAppearance)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        ShortCard frame;
        const QImage image = frame.card->grab().toImage();
        const QRgb tile = image.pixel(image.width() / 2, image.height() - 4);
        EXPECT_EQ(tile, dark ? qRgb(24, 24, 27) : qRgb(255, 255, 255)) << (dark ? "dark" : "light");
        EXPECT_NE(image.pixel(0, 0), tile) << "the corner is cut round";
        const QRect title = frame.card->titleLabel()->geometry();
        int extreme = dark ? 0 : 255;
        for (int x = title.left(); x < title.right(); ++x) {
            const int lightness = image.pixelColor(x, title.center().y()).lightness();
            extreme = dark ? std::max(extreme, lightness) : std::min(extreme, lightness);
        }
        EXPECT_TRUE(dark ? extreme > 200 : extreme < 60) << "title ink " << extreme;
    }
    setDarkMode(true);
}

TEST(AnalyticsEmptyState, ALongMessageWrapsCentredUnderTheCentredSymbol)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* empty = new AnalyticsEmptyState(
        QStringLiteral("flame"),
        QStringLiteral("Complete habits consistently to build streaks, day after day, week after week"));
    layout->addWidget(empty);
    column.resize(200, 300);
    column.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(empty->width(), 200);
    EXPECT_EQ(empty->iconTile()->geometry().center().x(), empty->rect().center().x());
    const StyledLabel* message = empty->messageLabel();
    EXPECT_GT(message->height(), 2 * message->fontMetrics().height()) << "wraps";
    EXPECT_TRUE(message->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(empty->iconTile()->y(), AnalyticsEmptyState::kVerticalPadding);
}

TEST(ShrinkingLabel, ShrinksToItsMinimumBeforeCutting)
{
    const TextStyle style = TextStyles::plain(22, QFont::Bold);
    ShrinkingLabel label(QStringLiteral("1234h 5m"), style, 0.7);
    const int full = label.sizeHint().width();

    label.resize(full, 30);
    EXPECT_EQ(label.fit(), (ShrinkFit{1.0, QStringLiteral("1234h 5m")}));

    label.resize(int(full * 0.8), 30);
    EXPECT_LT(label.fit().scale, 1.0);
    EXPECT_GE(label.fit().scale, 0.7);
    EXPECT_EQ(label.fit().text, QStringLiteral("1234h 5m")) << "shrunk, not cut";

    label.resize(full / 3, 30);
    EXPECT_NEAR(label.fit().scale, 0.7, 0.03);
    EXPECT_TRUE(label.fit().text.endsWith(QStringLiteral("…"))) << label.fit().text.toStdString();
}

TEST(TintedPill, TextOnItsOwnColourAtTwelvePercentUnlessGivenAFill)
{
    TintedPill tinted(QStringLiteral("+12%"), TintedPill::Look::tinted(Theme::kGreen));
    EXPECT_EQ(tinted.fillColor(), Theme::resolve(Theme::kGreen, 0.12));
    EXPECT_EQ(tinted.textColor(), textOnWash(Theme::resolve(Theme::kGreen)));

    TintedPill::Look look = TintedPill::Look::tinted(Theme::kDangerRed);
    look.fill = Theme::kControlFill;
    TintedPill filled(QStringLiteral("Tomorrow"), look);
    EXPECT_EQ(filled.fillColor(), Theme::resolve(Theme::kControlFill));
    filled.resize(filled.sizeHint());
    const QImage image = filled.grab().toImage();
    EXPECT_EQ(image.pixelColor(4, image.height() / 2).rgb(), Theme::resolve(Theme::kControlFill).rgb())
        << "inside the capsule, left of the text";
}

TEST(Separator, TheFaintRuleIsTheTextColourAtFifteenPercent)
{
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        Separator divider(Separator::Look::faint(2));
        EXPECT_EQ(divider.minimumHeight(), 5) << "1 px and its padding above and below";
        EXPECT_EQ(divider.lineColor(), Theme::resolve(Theme::kPrimaryText, 0.15));
    }
    setDarkMode(true);
}

} // namespace
} // namespace lirn::test
