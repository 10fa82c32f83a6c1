#pragma once

class QWidget;

namespace lirn {

// The forms' rounded-border text fields: card fill, a hairline border, primary text and a muted
// placeholder, following the appearance.
class FormFieldStyle
{
public:
    static void apply(QWidget* field);
};

} // namespace lirn
