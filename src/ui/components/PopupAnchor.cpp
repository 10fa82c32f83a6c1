#include "ui/components/PopupAnchor.h"

#include <QMouseEvent>
#include <QWidget>

namespace lirn {

void keepAnchorClickFromReopening(QWidget& popup, const QMouseEvent& event, const QWidget* anchor)
{
    const QPoint global = event.globalPosition().toPoint();
    if (!popup.rect().contains(event.position().toPoint()) && anchor &&
        QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()).contains(global)) {
        popup.setAttribute(Qt::WA_NoMouseReplay);
    }
}

} // namespace lirn
