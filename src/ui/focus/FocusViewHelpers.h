#pragma once

class QString;
class QWidget;

namespace lirn {

class StyledLabel;
struct TextStyle;

// A label that passes clicks on to the view under it (the timer's labels are its tap).
StyledLabel* passiveLabel(const QString& text, const TextStyle& style, QWidget* parent);

} // namespace lirn
