#include "ui/components/PlainScrollArea.h"

namespace lirn {

PlainScrollArea::PlainScrollArea(QWidget* content, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    // setWidget turns the content's own background on.
    content->setAutoFillBackground(false);
}

} // namespace lirn
