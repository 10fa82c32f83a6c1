#pragma once

class QScrollArea;
class QString;
class QWidget;

namespace lirn {

class StyledLabel;
struct TextStyle;

// A label that passes clicks on to the view under it (the timer's labels are its tap).
StyledLabel* passiveLabel(const QString& text, const TextStyle& style, QWidget* parent);

// Sets content as the scroll area's widget, without scroll bars, frame or fills of its own: the
// view behind shows through.
void setBareScrollContent(QScrollArea* scroll, QWidget* content);

} // namespace lirn
