/*
 * Builds a frameless scroll area with both scroll bars hidden, whose viewport and content paint no
 * background, so the panel behind shows through. With widgetResizable set, the content follows the
 * area's size.
 */
#include "ui/focus/ClearScrollArea.h"

#include <QScrollArea>

namespace lirn {

QScrollArea* clearScrollArea(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget turns the content's fill on.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace lirn
