#include "ui/components/TextStyle.h"

#include "ui/components/Fonts.h"

namespace lirn {

QFont TextStyle::font() const
{
    QFont result = Fonts::font(pixelSize, weight, design);
    if (letterSpacing != 0) {
        result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return result;
}

QString TextStyle::display(const QString& text) const
{
    return upperCase ? text.toUpper() : text;
}

TextStyle TextStyle::withWeight(QFont::Weight newWeight) const
{
    TextStyle copy = *this;
    copy.weight = newWeight;
    return copy;
}

TextStyle TextStyle::withColor(const AdaptiveColor& newColor) const
{
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

TextStyle TextStyle::withDesign(FontDesign newDesign) const
{
    TextStyle copy = *this;
    copy.design = newDesign;
    return copy;
}

} // namespace lirn
