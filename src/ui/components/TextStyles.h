#pragma once

#include "ui/components/TextStyle.h"

namespace lirn {

// The named text styles. Sizes are the platform's text styles in pixels; each is monospaced and
// in primary text unless a view changes it.
class TextStyles
{
public:
    static TextStyle title2();      // 17
    static TextStyle title3();      // 15
    static TextStyle headline();    // 13 semibold
    static TextStyle body();        // 13
    static TextStyle callout();     // 12
    static TextStyle subheadline(); // 11
    static TextStyle footnote();    // 10
    static TextStyle caption();     // 10
    static TextStyle caption2();    // 10

    // Section titles: 9 semibold, tracking 1.2, upper case, in the muted grey.
    static TextStyle sectionLabelStyle();
    // Counters beside list headers: 10 regular with even digits, in the muted grey.
    static TextStyle monoCaptionStyle();

    static TextStyle plain(qreal pixelSize, QFont::Weight weight = QFont::Normal);
};

} // namespace lirn
