#include "ui/components/RelayoutAncestors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lirn {

namespace {

// Where the walk under way started. A section that lays itself out during the walk asks for a walk
// of its own from inside the chain; the walk under way goes on to the same ancestors.
QPointer<QWidget> walkOrigin;

// A hidden widget's layout does not run, so nothing tells the ancestors that its size changed:
// each keeps the size it measured before, and a view sized while hidden (a list refilled before
// its window is shown, a card shown again) would come up at the old size.
void forgetMeasuredSizes(QWidget* widget)
{
    for (QWidget* ancestor = widget; ancestor && !ancestor->isWindow(); ancestor = ancestor->parentWidget()) {
        ancestor->updateGeometry();
    }
}

} // namespace

void relayoutAncestors(QWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    if (!widget->isVisible()) {
        forgetMeasuredSizes(widget);
        return;
    }
    if (walkOrigin && (widget == walkOrigin || widget->isAncestorOf(walkOrigin))) {
        return;
    }
    const QPointer<QWidget> outerOrigin = walkOrigin;
    walkOrigin = widget;
    // A parent may delete or reparent its children while it lays them out.
    QPointer<QWidget> ancestor = widget;
    while (ancestor && !ancestor->isWindow()) {
        ancestor = ancestor->parentWidget();
        if (ancestor) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(ancestor, &request);
        }
    }
    walkOrigin = outerOrigin;
}

} // namespace lirn
