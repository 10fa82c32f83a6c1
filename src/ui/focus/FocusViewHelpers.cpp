/*
 * Makes labels that ignore the mouse, so that clicks and hovers reach the widget beneath them.
 */
#include "ui/focus/FocusViewHelpers.h"

#include "ui/components/StyledLabel.h"

namespace lirn {

StyledLabel* passiveLabel(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new StyledLabel(text, style, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace lirn
