#pragma once

#include "model/AdaptiveColor.h"
#include "model/HabitColor.h"
#include "model/TextPalette.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace lirn {

// Resolves a dark/light pair whose two sides carry their own opacity.
Rgba adaptiveColorProviderWithOpacity(Appearance appearance, double darkR, double darkG, double darkB,
                                      double darkOpacity, double lightR, double lightG, double lightB,
                                      double lightOpacity);

// The colours every view draws with, one token per value (dark variant first).
//
// The screens name these values differently; the mapping, so that one value never gets two tokens:
//   kPrimaryText    primary text, ink
//   kSecondaryText  0.631 grey: "secondary grey" of the ring and badge, label grey, dim grey of the
//                   filter calendar, secondary text, the shell's chevron grey
//   kMutedText      0.55 grey: the text styles' grey, "secondary grey" of the dashboard, the panel
//                   header and the section, muted text / muted grey, the stable momentum grey
//   kControlFill    control grey, "surface" of the streak badge, the close-button fill, chips
//   kCardFill       card fill / card background, "surface" of the panel header and the section
//   kTileFill       well fill, chip fill, tile fill, the filter calendar's fill
//   kHairline       hairline, line grey, divider grey
//   kPanelBackground the panel colour / panel background ("surface" of the habit and focus screens)
//   kDangerRed      danger red, alert red, the stalled momentum red, and the fill of an alert's
//                   destructive button (white on the platform's standard red reads 3.4:1 at best)
//   kDangerTint     danger tint, red tint
class Theme
{
public:
    static constexpr AdaptiveColor kPrimaryText{{0.98, 0.98, 0.98, 1}, {0.035, 0.035, 0.043, 1}};
    // The light greys are the ink at 0.6: the screens' 0.443 grey falls short of 4.5:1 on the light
    // panel and on a tile.
    static constexpr AdaptiveColor kSecondaryText{{0.631, 0.631, 0.667, 1}, {0.035, 0.035, 0.043, 0.6}};
    static constexpr AdaptiveColor kMutedText{{0.55, 0.55, 0.58, 1}, {0.035, 0.035, 0.043, 0.6}};
    static constexpr AdaptiveColor kControlFill{{0.153, 0.153, 0.165, 1}, {0.894, 0.894, 0.906, 1}};
    static constexpr AdaptiveColor kHoverFill{{0.247, 0.247, 0.275, 0.8}, {0, 0, 0, 0.14}};
    static constexpr AdaptiveColor kCardFill{{0.094, 0.094, 0.106, 1}, {1, 1, 1, 1}};
    static constexpr AdaptiveColor kTileFill{{0.094, 0.094, 0.106, 0.5}, {0, 0, 0, 0.06}};
    static constexpr AdaptiveColor kHairline{{0.153, 0.153, 0.165, 0.6}, {0.831, 0.831, 0.847, 1}};
    static constexpr AdaptiveColor kPanelBackground{{0.035, 0.035, 0.043, 1}, {0.957, 0.957, 0.961, 1}};
    static constexpr AdaptiveColor kCellGrey{{0.22, 0.22, 0.24, 1}, {0.82, 0.82, 0.838, 1}};
    static constexpr AdaptiveColor kGreen{{0.133, 0.773, 0.369, 1}, {0.086, 0.639, 0.29, 1}};
    static constexpr AdaptiveColor kGreenTint{{0.078, 0.325, 0.176, 0.4}, {0.831, 0.929, 0.894, 0.6}};
    static constexpr AdaptiveColor kAmber{{0.831, 0.537, 0.102, 1}, {0.71, 0.447, 0.059, 1}};
    static constexpr AdaptiveColor kAmberTint{{0.18, 0.125, 0.0, 1}, {0.98, 0.941, 0.847, 1}};
    static constexpr AdaptiveColor kDangerTint{{0.18, 0.078, 0.078, 1}, {0.98, 0.894, 0.894, 1}};
    static constexpr AdaptiveColor kDangerRed{{0.722, 0.251, 0.251, 1}, {0.722, 0.251, 0.251, 1}};
    static constexpr AdaptiveColor kDeepGreen{{0.086, 0.396, 0.204, 1}, {0.086, 0.396, 0.204, 1}};
    // The same in both appearances: a label on a saturated fill (the deep green, the alert red),
    // and no fill at all.
    static constexpr AdaptiveColor kWhite{{1, 1, 1, 1}, {1, 1, 1, 1}};
    static constexpr AdaptiveColor kClear{{0, 0, 0, 0}, {0, 0, 0, 0}};

    // Marks and controls that must be found reach 3:1 against the card or the panel, text 4.5:1;
    // where a screen's own colour falls short, these are the nearest of its colours that pass.
    // The outline of an empty check box and of an empty legend swatch (the hairline fades into the
    // cards).
    // (The screens' section grey, opaque: it passes 3:1 as it stands.)
    static constexpr AdaptiveColor kControlOutline{{0.55, 0.55, 0.58, 1}, {0.443, 0.443, 0.478, 1}};
    // The empty part of a progress bar.
    static constexpr AdaptiveColor kTrack{{0.55, 0.55, 0.58, 0.8}, {0.443, 0.443, 0.478, 0.8}};
    // A faint line on a card that must still be found: a chart's grid lines, the outline round a
    // hovered cell. White on the dark card, ink on the light one.
    static constexpr AdaptiveColor kFaintLine{{1, 1, 1, 0.35}, {0.035, 0.035, 0.043, 0.45}};
    // The ring round a chosen swatch.
    static constexpr AdaptiveColor kSelectionRing{{1, 1, 1, 1}, {0.035, 0.035, 0.043, 1}};
    // The timer's session title and chevrons: white on the dark surface, ink on the light one. The
    // chevrons are buttons of the timer's own surface, not lines on a card: they share the faint
    // line's value today but follow the timer's look.
    static constexpr AdaptiveColor kTimerTitle{{1, 1, 1, 0.5}, {0.035, 0.035, 0.043, 0.6}};
    static constexpr AdaptiveColor kTimerChevron{{1, 1, 1, 0.35}, {0.035, 0.035, 0.043, 0.45}};
    // Small text in an accent: each reads 4.5:1 on the panel, a card and its own tint.
    // Green text on a green wash: the green in dark, the deep green in light.
    static constexpr AdaptiveColor kGreenText = textPalette::kGreen;
    // A label on a green fill: the ink (white on the green is too faint in both appearances).
    static constexpr AdaptiveColor kOnGreen{{0.035, 0.035, 0.043, 1}, {0.035, 0.035, 0.043, 1}};
    // Amber text: the amber in dark, the medium-priority orange in light.
    static constexpr AdaptiveColor kAmberText = textPalette::kAmber;
    // Orange text: a distraction's warning, a paused session.
    static constexpr AdaptiveColor kOrangeText = textPalette::kOrange;
    // Gold text: the celebration of a reached habit goal, apart from the warning's orange.
    static constexpr AdaptiveColor kGoldText = textPalette::kGold;
    // Red text (errors, destructive actions, what is overdue): the danger red falls short in dark.
    static constexpr AdaptiveColor kDangerText = textPalette::kRed;
    static constexpr AdaptiveColor kBlueText = textPalette::kBlue;

    static QColor toQColor(const Rgba& rgba);
    // The colour as an adaptive one, the same in both appearances.
    static AdaptiveColor fixedColor(const QColor& color);
    // The colour for the appearance chosen in the settings, its opacity multiplied by the given one.
    static QColor resolve(const AdaptiveColor& color, double opacity = 1.0);
    static QColor resolve(const AdaptiveColor& color, Appearance appearance, double opacity = 1.0);
    static QColor habitColor(HabitColor color, double opacity = 1.0);
    // The colour a share of the way from one colour to another (the share clamped to 0 to 1).
    static QColor blend(const QColor& from, const QColor& to, qreal share);
    // The colour as a style sheet writes it: "rgba(r, g, b, alpha)".
    static QString cssColor(const QColor& color);
    // How far apart two opaque colours stand in relative luminance, from 1 (the same) to 21.
    static double contrastRatio(const QColor& a, const QColor& b);
    // A tick or ring drawn on a coloured fill: white where it stands out 3:1 from the fill, the ink
    // of the labels on green otherwise (light fills such as yellow).
    static QColor markOn(const QColor& fill);
    // A swatch too light or too dark to stand out 3:1 from what it sits on takes a hairline edge in
    // the control outline; none where the fill stands out by itself.
    static std::optional<QColor> edgeFor(const QColor& fill, const AdaptiveColor& background,
                                         Appearance appearance);

    // Calls the slot whenever the appearance setting changes, while the context object lives.
    static void onAppearanceChange(QObject* context, const std::function<void()>& slot);
    // Repaints a painted view when the appearance changes, so its adaptive colours follow at once.
    static void repaintOnAppearanceChange(QWidget* view);
};

} // namespace lirn
