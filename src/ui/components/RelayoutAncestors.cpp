#include "ui/components/RelayoutAncestors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace lirn {

void relayoutAncestors(QWidget* widget)
{
    if (widget == nullptr || !widget->isVisible()) {
        return;
    }
    // A parent may delete or reparent its children while it lays them out.
    QPointer<QWidget> ancestor = widget;
    while (ancestor && !ancestor->isWindow()) {
        ancestor = ancestor->parentWidget();
        if (ancestor) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(ancestor, &request);
        }
    }
}

} // namespace lirn
