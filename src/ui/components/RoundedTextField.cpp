#include "ui/components/RoundedTextField.h"

#include "ui/components/FieldStyle.h"

namespace lirn {

RoundedTextField::RoundedTextField(const QString& text, const QString& placeholder, const TextStyle& style,
                                   QWidget* parent)
    : QLineEdit(text, parent)
{
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    FieldStyle::apply(this, style, {});
}

} // namespace lirn
