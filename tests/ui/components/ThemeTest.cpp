#include "ui/components/Theme.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Fonts.h"
#include "ui/components/HexColor.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/TextStyles.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(HexColor, ReadsTheLow24BitsOfTheLeadingHexNumber)
{
    struct Case
    {
        const char* text;
        QRgb expected;
    };
    const Case cases[] = {
        {"#FF0000", qRgb(255, 0, 0)},
        {"FF0000", qRgb(255, 0, 0)},
        {"  #ff0000  ", qRgb(255, 0, 0)},
        {"0xFF0000", qRgb(255, 0, 0)},
        {"0XFF0000", qRgb(255, 0, 0)},
        {"#007AFF", qRgb(0, 122, 255)},
        {"#1E90FF80", qRgb(0x90, 0xFF, 0x80)}, // eight digits: the last six count
        {"FFF", qRgb(0, 15, 255)},             // shorthand is not expanded
        {"", qRgb(0, 0, 0)},
        {"zz", qRgb(0, 0, 0)},
        {"#", qRgb(0, 0, 0)},
        {"12zz34", qRgb(0, 0, 0x12)},                  // reading stops at the first other character
        {"FFFFFFFFFFFFFFFFFFFF", qRgb(255, 255, 255)}, // too large saturates
    };
    for (const Case& c : cases) {
        const QColor color = colorFromHex(QString::fromLatin1(c.text));
        EXPECT_EQ(color.rgba(), c.expected) << "text \"" << c.text << "\"";
        EXPECT_EQ(color.alpha(), 255) << c.text;
    }
}

TEST(Theme, AdaptiveColourFollowsTheSettingWithoutBeingRebuilt)
{
    const AdaptiveColor card = Theme::kCardFill;
    test::setDarkMode(true);
    EXPECT_EQ(Theme::resolve(card).rgb(), QColor::fromRgbF(0.094f, 0.094f, 0.106f).rgb());
    test::setDarkMode(false);
    EXPECT_EQ(Theme::resolve(card).rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(Theme::resolve(card, 0.5).alphaF(), 0.5, 0.001);
    test::setDarkMode(true);
}

TEST(Theme, OwnOpacitiesPerAppearance)
{
    const Rgba dark =
        adaptiveColorProviderWithOpacity(Appearance::dark, 0.153, 0.153, 0.165, 0.6, 0.831, 0.831, 0.847, 1);
    const Rgba light =
        adaptiveColorProviderWithOpacity(Appearance::light, 0.153, 0.153, 0.165, 0.6, 0.831, 0.831, 0.847, 1);
    EXPECT_EQ(dark, Theme::kHairline.dark);
    EXPECT_EQ(light, Theme::kHairline.light);
}

class AppearanceProbe : public QWidget
{
public:
    AppearanceProbe() { Theme::repaintOnAppearanceChange(this); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Theme::resolve(Theme::kPanelBackground));
    }
};

TEST(Theme, PaintedViewRepaintsInTheNewAppearance)
{
    test::setDarkMode(true);
    AppearanceProbe probe;
    probe.resize(10, 10);
    EXPECT_EQ(probe.grab().toImage().pixel(5, 5),
              Theme::resolve(Theme::kPanelBackground, Appearance::dark).rgb());

    test::setDarkMode(false);
    EXPECT_EQ(probe.grab().toImage().pixel(5, 5),
              Theme::resolve(Theme::kPanelBackground, Appearance::light).rgb());
    test::setDarkMode(true);
}

TEST(TextStyles, SectionLabelIsSmallTrackedUpperCaseInTheMutedGrey)
{
    const TextStyle style = TextStyles::sectionLabelStyle();
    EXPECT_EQ(style.display(QStringLiteral("Goals in Progress")), QStringLiteral("GOALS IN PROGRESS"));
    EXPECT_EQ(style.font().pixelSize(), 9);
    EXPECT_EQ(style.font().weight(), QFont::DemiBold);
    EXPECT_NEAR(style.font().letterSpacing(), 1.2, 0.07) << "tracking in 1/64 px steps";
    EXPECT_EQ(style.color, Theme::kMutedText);

    const TextStyle caption = TextStyles::monoCaptionStyle();
    EXPECT_EQ(caption.display(QStringLiteral("3/5")), QStringLiteral("3/5"));
    EXPECT_EQ(caption.font().pixelSize(), 10);
    EXPECT_TRUE(QFontInfo(caption.font()).fixedPitch()) << "counters keep their digits in place";
}

TEST(Fonts, MonospacedDesignIsJetBrainsMonoWithItsOwnWeights)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("JetBrains Mono")))
        << "scripts/bootstrap installs fonts-jetbrains-mono";
    EXPECT_EQ(Fonts::family(FontDesign::monospaced), QStringLiteral("JetBrains Mono"));
    struct Case
    {
        QFont::Weight weight;
        const char* face;
    };
    const Case cases[] = {
        {QFont::Normal, "Regular"},
        {QFont::Medium, "Medium"},
        {QFont::DemiBold, "SemiBold"},
        {QFont::Bold, "Bold"},
    };
    for (const Case& c : cases) {
        // The face the text is drawn with, not the weight asked for: a synthesised weight would
        // report the regular face.
        const QFontInfo info(TextStyles::plain(12, c.weight).font());
        EXPECT_EQ(info.family(), QStringLiteral("JetBrains Mono")) << c.face;
        EXPECT_EQ(info.styleName(), QString::fromLatin1(c.face));
        EXPECT_TRUE(info.fixedPitch()) << c.face;
    }
    EXPECT_EQ(QFontInfo(TextStyles::headline().font()).styleName(), QStringLiteral("SemiBold"));
}

TEST(Fonts, MonospacedTextIsAsWideAsItIsMeasured)
{
    // Views size themselves with QFontMetrics, which rounds; a fractional advance would leave a
    // text a fraction of a pixel wider than its view and elide it.
    const QString text = QStringLiteral("No Goal");
    for (int pixels = 8; pixels <= 26; ++pixels) {
        for (const QFont::Weight weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
            const QFont font = TextStyles::plain(pixels, weight).font();
            const qreal exact = QFontMetricsF(font).horizontalAdvance(text);
            EXPECT_EQ(exact, std::round(exact)) << pixels << " px";
            EXPECT_EQ(QFontMetrics(font).elidedText(text, Qt::ElideRight,
                                                    QFontMetrics(font).horizontalAdvance(text)),
                      text)
                << pixels << " px";
        }
    }
}

TEST(Fonts, WithoutJetBrainsMonoTheDejaVuFacesServe)
{
    const QString fallback =
        Fonts::monospacedFamily({QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono")});
    EXPECT_EQ(fallback, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Fonts::monospacedFamily({QStringLiteral("jetbrains mono")}), QStringLiteral("JetBrains Mono"));

    QFont semibold(fallback);
    semibold.setPixelSize(12);
    semibold.setWeight(QFont::DemiBold);
    const QFontInfo info(semibold);
    EXPECT_EQ(info.family(), fallback);
    EXPECT_TRUE(QFontDatabase::styles(fallback).contains(info.styleName()))
        << info.styleName().toStdString() << " is a face of the family";
}

TEST(TextStyles, SizesInPixels)
{
    struct Case
    {
        TextStyle style;
        int pixels;
        QFont::Weight weight;
    };
    const Case cases[] = {
        {TextStyles::title2(), 17, QFont::Normal},     {TextStyles::title3(), 15, QFont::Normal},
        {TextStyles::headline(), 13, QFont::DemiBold}, {TextStyles::body(), 13, QFont::Normal},
        {TextStyles::callout(), 12, QFont::Normal},    {TextStyles::subheadline(), 11, QFont::Normal},
        {TextStyles::footnote(), 10, QFont::Normal},   {TextStyles::caption(), 10, QFont::Normal},
        {TextStyles::caption2(), 10, QFont::Normal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.style.font().pixelSize(), c.pixels);
        EXPECT_EQ(c.style.font().weight(), c.weight);
    }
}

// The task list, the forms and the timer's task rows name and colour a priority alike.
TEST(PriorityLook, NamesAndColoursEachPriority)
{
    struct Case
    {
        AppTask::Priority priority;
        const char* text;
    };
    for (const Case& c : {Case{AppTask::Priority::low, "Low"}, Case{AppTask::Priority::medium, "Medium"},
                          Case{AppTask::Priority::high, "High"}}) {
        EXPECT_EQ(PriorityLook::text(c.priority), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(PriorityLook::color(AppTask::Priority::high), Theme::kDangerText);
    EXPECT_NE(PriorityLook::color(AppTask::Priority::low), PriorityLook::color(AppTask::Priority::medium));
    EXPECT_NE(PriorityLook::color(AppTask::Priority::medium), Theme::kDangerText);
}

} // namespace
} // namespace lirn
