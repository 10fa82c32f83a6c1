#pragma once

#include "ui/components/TextStyle.h"

class QWidget;

namespace lirn {

// The look of the forms' text fields, one line or several: the card fill, the text style's font and
// colour, the placeholder in the muted grey, a rounded border in the control outline that turns
// green while the field has focus. The colours follow the appearance.
class FieldStyle
{
public:
    struct Look
    {
        int cornerRadius = 6;
        int paddingY = 4;
        int paddingX = 6;
    };

    static void apply(QWidget* field, const TextStyle& style, const Look& look);
    // For a field with a look of its own: its placeholder in the muted grey, whatever its style sheet
    // says.
    static void keepMutedPlaceholder(QWidget* field);
};

} // namespace lirn
