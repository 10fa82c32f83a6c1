#include "ui/components/AnchoredPopup.h"

#include "ui/components/PopupAnchor.h"

#include <QMouseEvent>

namespace lirn {

AnchoredPopup::AnchoredPopup(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Popup)
{}

void AnchoredPopup::setAnchor(const QWidget* anchor)
{
    m_anchor = anchor;
}

void AnchoredPopup::mousePressEvent(QMouseEvent* event)
{
    keepAnchorClickFromReopening(*this, *event, m_anchor);
    QWidget::mousePressEvent(event);
}

void AnchoredPopup::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace lirn
