/*
 * Checks the theme's colour pairs against contrast minimums in both appearances. Each Pair names a
 * foreground and a stack of background layers. flatten composites the layers from the bottom up
 * onto black with over(), then the foreground is blended onto the result before
 * Theme::contrastRatio compares the two. The same blending is applied to habit swatch marks,
 * momentum badges, priority chips, the disabled primary button and the switch knob, and the
 * faint-line pen's width and pixel alignment are checked too. Tests that switch dark mode set it
 * back to dark at the end.
 */
#include "analytics/MomentumState.h"
#include "model/HabitColor.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/AppTheme.h"
#include "ui/components/FaintLine.h"
#include "ui/components/FilledButton.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/Theme.h"

#include <QColor>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace lirn {
namespace {

// The minimum ratio for normal text; kLargeOrMark below holds large text and marks to 3:1.
constexpr double kText = 4.5;
// Every control or mark a user must find (and text of 24 px, or of 18.67 px bold).
constexpr double kLargeOrMark = 3.0;

// Source-over blending with straight alpha: each channel is top*a + below*(1-a), and the result is
// opaque. For example, white at alpha 0.5 over black gives a grey of 0.5 in each channel; the
// alpha of below is not used.
QColor over(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// Kept as a thin wrapper, so every check in the table goes through Theme's own ratio.
double contrast(const QColor& a, const QColor& b)
{
    return Theme::contrastRatio(a, b);
}

// One row of the table: a name printed on failure, the foreground, the layers it sits on and the
// ratio it must reach.
struct Pair
{
    const char* what;
    AdaptiveColor foreground;
    // What it sits on, the bottom layer first; a translucent layer is laid over the ones below.
    std::vector<AdaptiveColor> background;
    // Either kText or kLargeOrMark.
    double minimum;
};

// The panel, and a card on it: what nearly every view draws on.
const std::vector<AdaptiveColor> kOnPanel{Theme::kPanelBackground};
const std::vector<AdaptiveColor> kOnCard{Theme::kPanelBackground, Theme::kCardFill};
const std::vector<AdaptiveColor> kTileOnPanel{Theme::kPanelBackground, Theme::kTileFill};
// Tiles sit on the panel or on a card; the order matters because each translucent layer blends
// onto the ones listed before it.
const std::vector<AdaptiveColor> kTileOnCard{Theme::kPanelBackground, Theme::kCardFill, Theme::kTileFill};

// The week grid's session blocks: green at 0.72, the selected one at 0.95, on the card or on today's
// green column.
const AdaptiveColor kBlock = Theme::kGreen.withOpacity(0.72);
const AdaptiveColor kSelectedBlock = Theme::kGreen.withOpacity(0.95);
// Today's column is a very faint green wash laid between the card and any block drawn on it.
const AdaptiveColor kTodayColumn = Theme::kGreen.withOpacity(0.045);

// A pill or chip: its text on a wash of its own colour.
std::vector<AdaptiveColor> washOf(const AdaptiveColor& color, double opacity,
                                  std::vector<AdaptiveColor> below = kOnCard)
{
    // below is taken by value, so appending the wash never changes kOnCard or the caller's vector.
    // The wash is the colour itself at the given opacity, laid on top.
    below.push_back(color.withOpacity(opacity));
    return below;
}

// Each entry is one foreground on one layered background, checked in both appearances by the first
// test below; text must reach 4.5:1, and outlines, tracks and marks must reach 3:1.
const Pair kPairs[] = {
    {"primary text on the panel", Theme::kPrimaryText, kOnPanel, kText},
    {"primary text on a card", Theme::kPrimaryText, kOnCard, kText},
    {"primary text on a control", Theme::kPrimaryText, {Theme::kPanelBackground, Theme::kControlFill}, kText},
    {"secondary text on a card", Theme::kSecondaryText, kOnCard, kText},
    {"muted text on a card", Theme::kMutedText, kOnCard, kText},
    {"secondary text on the panel", Theme::kSecondaryText, kOnPanel, kText},
    {"muted text on the panel", Theme::kMutedText, kOnPanel, kText},
    {"secondary text on a tile on the panel", Theme::kSecondaryText, kTileOnPanel, kText},
    {"secondary text on a tile on a card", Theme::kSecondaryText, kTileOnCard, kText},
    {"green text on the panel", Theme::kGreenText, kOnPanel, kText},
    {"green text on a card", Theme::kGreenText, kOnCard, kText},
    {"amber text on the panel", Theme::kAmberText, kOnPanel, kText},
    {"amber text on a card", Theme::kAmberText, kOnCard, kText},
    {"amber text on its wash on a card (points, score pills)", Theme::kAmberText,
     washOf(Theme::kAmberText, 0.12), kText},
    {"green text on its wash on a card (points, score pills)", Theme::kGreenText,
     washOf(Theme::kGreenText, 0.12), kText},
    {"blue text on a card", Theme::kBlueText, kOnCard, kText},
    {"blue text on its wash on a card (points, score pills)", Theme::kBlueText,
     washOf(Theme::kBlueText, 0.12), kText},
    {"green action's label on its green tint on the panel",
     Theme::kGreenText,
     {Theme::kPanelBackground, Theme::kGreenTint},
     kText},
    {"red text on the panel", Theme::kDangerText, kOnPanel, kText},
    {"red text on a card", Theme::kDangerText, kOnCard, kText},
    {"red text on its tint (Stop, Delete, the distracted timer)",
     Theme::kDangerText,
     {Theme::kPanelBackground, Theme::kDangerTint},
     kText},
    {"Delete Goal's red on its wash on the panel", Theme::kDangerText,
     washOf(Theme::kDangerText, 0.1, kOnPanel), kText},
    {"distraction warning's orange on the timer's amber tint",
     Theme::kOrangeText,
     {Theme::kPanelBackground, Theme::kAmberTint},
     kText},
    {"paused timer's orange on its surface", Theme::kOrangeText, kOnPanel, kText},
    // The timer card's banners lay a wash of their text's colour over the card's tint.
    {"distracted banner on the timer's red tint", Theme::kDangerText,
     washOf(Theme::kDangerText, 0.12, {Theme::kPanelBackground, Theme::kDangerTint}), kText},
    {"warning banner on the timer's amber tint", Theme::kOrangeText,
     washOf(Theme::kOrangeText, 0.12, {Theme::kPanelBackground, Theme::kAmberTint}), kText},
    {"habit goal banner on the timer's amber tint", Theme::kGoldText,
     washOf(Theme::kGoldText, 0.12, {Theme::kPanelBackground, Theme::kAmberTint}), kText},
    {"habit goal banner on the timer's red tint", Theme::kGoldText,
     washOf(Theme::kGoldText, 0.12, {Theme::kPanelBackground, Theme::kDangerTint}), kText},
    {"habit goal banner on the timer's surface", Theme::kGoldText, washOf(Theme::kGoldText, 0.12, kOnPanel),
     kText},
    {"pill's Goal reached! on its surface", Theme::kGoldText, kOnPanel, kText},
    {"choice chip's subtitle on the control grey",
     Theme::kSecondaryText,
     {Theme::kPanelBackground, Theme::kControlFill},
     kText},
    {"label on a green button", Theme::kOnGreen, {Theme::kPanelBackground, Theme::kGreen}, kText},
    {"chosen day on the filter calendar's green",
     Theme::kOnGreen,
     {Theme::kPanelBackground, Theme::kCardFill,
      AdaptiveColor{Theme::kGreen.dark.withAlpha(0.85), Theme::kGreen.light.withAlpha(0.85)}},
     kText},
    {"empty check box on a card", Theme::kControlOutline, kOnCard, kLargeOrMark},
    {"empty check box on the panel", Theme::kControlOutline, kOnPanel, kLargeOrMark},
    {"empty heat map cell's and legend swatch's outline on a card", Theme::kControlOutline, kOnCard,
     kLargeOrMark},
    {"text field's border on a card", Theme::kControlOutline, kOnCard, kLargeOrMark},
    {"text field's border on the panel", Theme::kControlOutline, kOnPanel, kLargeOrMark},
    {"off switch's track on a card", Theme::kTrack, kOnCard, kLargeOrMark},
    {"progress track on a card", Theme::kTrack, kOnCard, kLargeOrMark},
    {"progress track on the panel", Theme::kTrack, kOnPanel, kLargeOrMark},
    // What faintLinePen draws: the charts' grid lines and the schedule's hours and days.
    {"chart grid line on a card", Theme::kFaintLine, kOnCard, kLargeOrMark},
    {"hovered cell's outline on a card", Theme::kFaintLine, kOnCard, kLargeOrMark},
    {"form check box's tick on its green",
     Theme::kOnGreen,
     {Theme::kPanelBackground, Theme::kGreen},
     kLargeOrMark},
    {"checked form box on the panel", Theme::kGreen, kOnPanel, kLargeOrMark},
    {"checked form box on a card", Theme::kGreen, kOnCard, kLargeOrMark},
    {"heat map cell's and legend swatch's green edge on a card", Theme::kGreen, kOnCard, kLargeOrMark},
    {"year grid's done day on the panel", Theme::kGreen, kOnPanel, kLargeOrMark},
    {"year grid's undone day's outline on the panel", Theme::kControlOutline, kOnPanel, kLargeOrMark},
    {"year grid's undone day's outline on a card", Theme::kControlOutline, kOnCard, kLargeOrMark},
    {"month calendar's undone day's outline on its tile", Theme::kControlOutline, kTileOnCard, kLargeOrMark},
    {"empty habits' Create Habit outline on the panel", Theme::kControlOutline, kOnPanel, kLargeOrMark},
    {"session block's green edge on a card", Theme::kGreen, kOnCard, kLargeOrMark},
    {"session block's green edge on today's column",
     Theme::kGreen,
     {Theme::kPanelBackground, Theme::kCardFill, kTodayColumn},
     kLargeOrMark},
    {"selected block's border on its green",
     Theme::kOnGreen.withOpacity(0.55),
     {Theme::kPanelBackground, Theme::kCardFill, kSelectedBlock},
     kLargeOrMark},
    {"session title on its block",
     Theme::kOnGreen,
     {Theme::kPanelBackground, Theme::kCardFill, kBlock},
     kText},
    {"session title on its block in today's column",
     Theme::kOnGreen,
     {Theme::kPanelBackground, Theme::kCardFill, kTodayColumn, kBlock},
     kText},
    {"session title on the selected block",
     Theme::kOnGreen,
     {Theme::kPanelBackground, Theme::kCardFill, kSelectedBlock},
     kText},
    {"week grid's empty text on a card", Theme::kMutedText, kOnCard, kText},
    {"chosen swatch's ring on a card", Theme::kSelectionRing, kOnCard, kLargeOrMark},
    {"timer's session title on its surface", Theme::kTimerTitle, kOnPanel, kText},
    {"timer's chevrons on its surface", Theme::kTimerChevron, kOnPanel, kLargeOrMark},
    {"recording shortcut's text on its green wash",
     Theme::kGreenText,
     {Theme::kPanelBackground, Theme::kCardFill,
      AdaptiveColor::fixed(Theme::kDeepGreen.dark.withAlpha(0.12))},
     kText},
    {"confirmation's destructive label on the alert red",
     Theme::kWhite,
     {Theme::kCardFill, Theme::kDangerRed},
     kText},
    {"confirmation's message on its card", Theme::kSecondaryText, kOnCard, kText},
};

// Starts from opaque black and lays each layer over the running colour in turn, so an opaque first
// layer hides the black completely. For {panel, card}, the card is blended onto the panel; if the
// card is opaque, the panel no longer shows.
QColor flatten(const std::vector<AdaptiveColor>& layers, Appearance appearance)
{
    // The black only shows through when every layer down to it is translucent.
    QColor below = Qt::black;
    for (const AdaptiveColor& layer : layers) {
        below = over(Theme::resolve(layer, appearance), below);
    }
    return below;
}

TEST(ContrastTable, EveryPairTheViewsCombineIsLegibleInBothAppearances)
{
    for (const Pair& pair : kPairs) {
        for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
            const QColor background = flatten(pair.background, appearance);
            // The foreground is blended onto the flattened background as well, so a translucent
            // ink such as kOnGreen at 0.55 is measured as it appears on screen.
            const QColor foreground = over(Theme::resolve(pair.foreground, appearance), background);
            EXPECT_GE(contrast(foreground, background), pair.minimum)
                << pair.what << (appearance == Appearance::dark ? " (dark)" : " (light)");
        }
    }
}

// The check on a chosen habit colour, over every colour of the habit palette.
TEST(ContrastTable, TheMarkOnEveryHabitColourStandsOutInBothAppearances)
{
    // Every habit colour, in each appearance, must get a mark of at least 3:1 from markOn.
    for (const HabitColor color : allHabitColors()) {
        for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
            const QColor swatch = Theme::resolve(lirn::color(color), appearance);
            const QColor mark = Theme::markOn(swatch);
            const QString what = rawValue(color) + (appearance == Appearance::dark ? " (dark)" : " (light)");
            EXPECT_GE(contrast(mark, swatch), kLargeOrMark) << what.toStdString();
            // Where white already reaches 3:1 on the swatch, markOn must return white rather than
            // some other colour.
            if (contrast(Qt::white, swatch) >= kLargeOrMark) {
                EXPECT_EQ(mark, QColor(Qt::white))
                    << "white is kept where it stands out: " << what.toStdString();
            }
        }
    }
}

TEST(ContrastTable, TheChartsDrawTheFaintLineOneDevicePixelWide)
{
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        test::setDarkMode(appearance == Appearance::dark);
        for (const qreal ratio : {1.0, 2.0}) {
            // faintLinePen takes the device pixel ratio, and its width times the ratio must be 1:
            // at ratio 2 the pen is 0.5 logical pixels wide.
            const QPen pen = faintLinePen(ratio);
            EXPECT_EQ(pen.color(), Theme::resolve(Theme::kFaintLine, appearance));
            EXPECT_DOUBLE_EQ(pen.widthF() * ratio, 1.0);
            // On a pixel centre, so the line covers one pixel row instead of half of two.
            EXPECT_DOUBLE_EQ(std::fmod(onDevicePixel(10.3, 100, ratio) * ratio, 1.0), 0.5);
        }
    }
    // With a limit of 100, the value 100 snaps down to 99.5 rather than onto the edge or past it.
    EXPECT_DOUBLE_EQ(onDevicePixel(100, 100, 1), 99.5) << "the last line stays inside the chart";
    // Sets dark mode back, as the other tests that switch it do.
    test::setDarkMode(true);
}

// A faded primary button ("Create Habit", "Add Task" while the form is incomplete): its label still
// reads 3:1, and neither its fill nor its label passes for the live button's.
TEST(ContrastTable, ADisabledPrimaryButtonReadsAndLooksDisabledInBothAppearances)
{
    FilledButton button(QStringLiteral("Add Task"), FilledButton::Look::submit());
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        test::setDarkMode(appearance == Appearance::dark);
        const char* what = appearance == Appearance::dark ? "dark" : "light";
        for (const auto& below : {kOnPanel, kOnCard}) {
            button.setEnabled(true);
            // The live colours are taken while the button is enabled and on the same background,
            // before it is disabled.
            const QColor liveFill = over(button.fillColor(), flatten(below, appearance));
            const QColor liveInk = over(button.inkColor(), liveFill);
            button.setEnabled(false);
            const QColor fill = over(button.fillColor(), flatten(below, appearance));
            const QColor ink = over(button.inkColor(), fill);
            EXPECT_GE(contrast(ink, fill), kLargeOrMark) << what;
            // A 1.5:1 gap from the live fill and the live ink keeps the disabled button from
            // passing for the live one, while the first check keeps its label readable.
            EXPECT_GE(contrast(fill, liveFill), 1.5) << what;
            EXPECT_GE(contrast(ink, liveInk), 1.5) << what;
        }
    }
    test::setDarkMode(true);
}

// The badge writes its state on a wash of its own colour, on the habit rows and in the explainer.
TEST(ContrastTable, EveryMomentumBadgeReadsInBothAppearances)
{
    for (const MomentumState state : MomentumState::allCases()) {
        for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
            for (const auto& below : {kOnPanel, kOnCard}) {
                // The badge's wash uses MomentumBadge's own opacity for each state and is laid
                // over the panel or over a card.
                const std::vector<AdaptiveColor> layers =
                    washOf(state.color(), MomentumBadge::backgroundOpacity(state), below);
                const QColor background = flatten(layers, appearance);
                EXPECT_GE(contrast(Theme::resolve(state.color(), appearance), background), kText)
                    << state.rawValue().toStdString()
                    << (appearance == Appearance::dark ? " (dark)" : " (light)");
            }
        }
    }
}

// A task's priority chip: its name on a wash of its colour, on the task list's card.
TEST(ContrastTable, EveryPriorityChipReadsInBothAppearances)
{
    for (const AppTask::Priority priority :
         {AppTask::Priority::low, AppTask::Priority::medium, AppTask::Priority::high}) {
        const AdaptiveColor color = PriorityLook::color(priority);
        for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
            // washOf with its default kOnCard puts each chip's 0.12 wash on the task list's card.
            const QColor background = flatten(washOf(color, 0.12), appearance);
            EXPECT_GE(contrast(Theme::resolve(color, appearance), background), kText)
                << PriorityLook::text(priority).toStdString()
                << (appearance == Appearance::dark ? " (dark)" : " (light)");
        }
    }
}

TEST(ContrastTable, TheSwitchKnobStandsOutFromItsTrackInBothAppearances)
{
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        test::setDarkMode(appearance == Appearance::dark);
        const QColor card = flatten(kOnCard, appearance);
        // The knob is measured against the on track (green) and the off track (kTrack), each
        // blended over the card.
        const QColor on = over(Theme::resolve(Theme::kGreen, appearance), card);
        const QColor off = over(Theme::resolve(Theme::kTrack, appearance), card);
        const char* what = appearance == Appearance::dark ? "dark" : "light";
        // knobColor(1) and knobColor(0) give the knob at the two ends of the switch, each measured
        // against the track it sits on there.
        EXPECT_GE(contrast(GreenSwitchToggle::knobColor(1), on), kLargeOrMark) << what;
        EXPECT_GE(contrast(GreenSwitchToggle::knobColor(0), off), kLargeOrMark) << what;
    }
    // Checked after the loop, so in light mode: on the green track the knob must stay white.
    EXPECT_EQ(GreenSwitchToggle::knobColor(1), QColor(Qt::white)) << "white is kept where it stands out";
    test::setDarkMode(true);
}

// Selected text in a field and a hovered menu item: the palette the app gives standard widgets.
TEST(ContrastTable, SelectedTextReadsOnItsHighlightInBothAppearances)
{
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        // The palette is built for the given appearance, so this test does not switch dark mode.
        const QPalette palette = AppTheme::paletteFor(appearance);
        EXPECT_GE(contrast(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)),
                  kText)
            << (appearance == Appearance::dark ? "dark" : "light");
    }
}

TEST(ContrastTable, TheRatioFollowsTheStandardFormula)
{
    // White on black gives the largest ratio, 21:1, and two equal colours give 1:1.
    EXPECT_DOUBLE_EQ(contrast(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrast(Qt::gray, Qt::gray), 1.0);
    EXPECT_NEAR(contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    // A fully transparent top leaves the colour below unchanged.
    EXPECT_EQ(over(QColor(255, 255, 255, 0), Qt::black).rgb(), QColor(Qt::black).rgb());
}

} // namespace
} // namespace lirn
