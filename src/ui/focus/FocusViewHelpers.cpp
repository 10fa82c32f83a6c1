#include "ui/focus/FocusViewHelpers.h"

#include "ui/components/StyledLabel.h"

#include <QScrollArea>

namespace lirn {

StyledLabel* passiveLabel(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new StyledLabel(text, style, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void setBareScrollContent(QScrollArea* scroll, QWidget* content)
{
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget gives the content a fill of its own.
    content->setAutoFillBackground(false);
}

} // namespace lirn
