#pragma once

#include "ui/components/Theme.h"

#include <QFont>
#include <QString>

namespace lirn {

// The two families text is set in. Text is monospaced, also where a view gives no design of its
// own, unless it asks for the other one (the "rounded" numbers of the ring and the streak badge).
enum class FontDesign
{
    monospaced,
    sansSerif,
};

// How one kind of text looks: a size in pixels, a weight, a family, tracking, case and colour.
struct TextStyle
{
    qreal pixelSize = 13;
    QFont::Weight weight = QFont::Normal;
    FontDesign design = FontDesign::monospaced;
    // Extra space between letters in pixels.
    qreal letterSpacing = 0;
    bool upperCase = false;
    AdaptiveColor color = Theme::kPrimaryText;

    QFont font() const;
    // The text as the style shows it (upper-cased where the style says so).
    QString display(const QString& text) const;

    TextStyle withWeight(QFont::Weight newWeight) const;
    TextStyle withColor(const AdaptiveColor& newColor) const;
    TextStyle withDesign(FontDesign newDesign) const;

    bool operator==(const TextStyle&) const = default;
};

} // namespace lirn
