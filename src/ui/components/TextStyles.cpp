#include "ui/components/TextStyles.h"

#include "ui/components/Theme.h"

namespace lirn {

TextStyle TextStyles::plain(qreal pixelSize, QFont::Weight weight)
{
    TextStyle style;
    style.pixelSize = pixelSize;
    style.weight = weight;
    style.color = Theme::kPrimaryText;
    return style;
}

TextStyle TextStyles::title2()
{
    return plain(17);
}

TextStyle TextStyles::title3()
{
    return plain(15);
}

TextStyle TextStyles::headline()
{
    return plain(13, QFont::DemiBold);
}

TextStyle TextStyles::body()
{
    return plain(13);
}

TextStyle TextStyles::callout()
{
    return plain(12);
}

TextStyle TextStyles::subheadline()
{
    return plain(11);
}

TextStyle TextStyles::footnote()
{
    return plain(10);
}

TextStyle TextStyles::caption()
{
    return plain(10);
}

TextStyle TextStyles::caption2()
{
    return plain(10);
}

TextStyle TextStyles::sectionLabelStyle()
{
    TextStyle style = plain(9, QFont::DemiBold);
    style.letterSpacing = 1.2;
    style.upperCase = true;
    style.color = Theme::kMutedText;
    return style;
}

TextStyle TextStyles::monoCaptionStyle()
{
    // The monospaced family already gives every digit the same width.
    return plain(10).withColor(Theme::kMutedText);
}

} // namespace lirn
