/*
 * A chip row that scrolls sideways and keeps its height equal to its chips. The content widget is
 * sized by its own layout. An event filter on that widget refits the scroll area's fixed height
 * whenever the layout asks to be redone. Wheel input moves the horizontal scroll bar, but only
 * while the chips overflow. Both ends fade into the panel background through EdgeFade.
 */
#include "ui/focus/SidewaysRow.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/EdgeFade.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace lirn {

SidewaysRow::SidewaysRow(QWidget* parent)
    : QScrollArea(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_content = new QWidget(this);
    auto* row = BoxLayouts::row(m_content, {1, 0, 1, 0}, 8);
    // SetMinAndMaxSize makes the content widget take its layout's size. It grows as wide as all
    // its chips, which gives the scroll area something to scroll.
    row->setSizeConstraint(QLayout::SetMinAndMaxSize);
    PlainScrollArea::makePlain(this, m_content);
    // The filter lets eventFilter see the content's LayoutRequest after chips are added, removed
    // or resized.
    m_content->installEventFilter(this);
    EdgeFade::fadeEnds(this, Qt::Horizontal, kFadeWidth,
                       [] { return Theme::resolve(Theme::kPanelBackground); });
    // This first fit covers the empty row, which is only the layout's margins, before any chip
    // arrives.
    fitContentHeight();
}

void SidewaysRow::fitContentHeight()
{
    setFixedHeight(m_content->layout()->sizeHint().height());
}

bool SidewaysRow::hasMoreBefore() const
{
    return horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
}

bool SidewaysRow::hasMoreAfter() const
{
    return horizontalScrollBar()->value() < horizontalScrollBar()->maximum();
}

QSize SidewaysRow::sizeHint() const
{
    // Asks for the full width of the content. minimumSizeHint allows 0 wide, so a parent layout
    // may squeeze the row and leave the rest to scrolling.
    return {m_content->sizeHint().width(), m_content->sizeHint().height()};
}

QSize SidewaysRow::minimumSizeHint() const
{
    return {0, m_content->sizeHint().height()};
}

void SidewaysRow::wheelEvent(QWheelEvent* event)
{
    // A row that fits has nowhere to go: the sheet around it scrolls instead.
    if (horizontalScrollBar()->maximum() <= horizontalScrollBar()->minimum()) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    // Uses whichever axis moved more, so a plain vertical wheel scrolls sideways. One notch of 120
    // moves the bar 60 px, and a positive delta moves it toward the start.
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
    event->accept();
}

bool SidewaysRow::eventFilter(QObject* watched, QEvent* event)
{
    // The chips' sizes decide the row's height.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        fitContentHeight();
    }
    // The base class still sees every event, including the LayoutRequest just handled.
    return QScrollArea::eventFilter(watched, event);
}

} // namespace lirn
