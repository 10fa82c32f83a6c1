#include "ui/components/PlainScrollArea.h"

#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PanelShape.h"

namespace lirn {

PlainScrollArea::PlainScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    makePlain(this, content);
}

void PlainScrollArea::makePlain(QScrollArea* scroll, QWidget* content)
{
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // setWidget turns the content's own background on.
    content->setAutoFillBackground(false);
    OverlayScrollBar::attach(scroll);
}

void PlainScrollArea::reserveBarStrip()
{
    setViewportMargins(0, 0, OverlayScrollBar::kWidth, 0);
    OverlayScrollBar::of(this)->setBesideViewport(true);
}

void PlainScrollArea::clipToRoundedRect(QScrollArea* scroll, qreal radius)
{
    PanelShape::keepRoundedMask(scroll->viewport(), radius);
}

} // namespace lirn
