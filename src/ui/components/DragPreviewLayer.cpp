#include "ui/components/DragPreviewLayer.h"

#include <QGraphicsDropShadowEffect>

namespace lirn {

DragPreviewLayer::DragPreviewLayer(DragLayoutLayer::RowContent rowContent, QWidget* list)
    : QWidget(list)
    , m_rowContent(std::move(rowContent))
    , m_list(list)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.2f));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
    hide();
}

void DragPreviewLayer::present(int index, const QRectF& frame, qreal cursorY)
{
    dismiss();
    // An overlay on the window the list sits in now (the list may have moved since it was built).
    QWidget* window = m_list->window();
    if (parentWidget() != window) {
        setParent(window);
    }
    m_height = frame.height();
    m_row = m_rowContent(index, true, false);
    if (m_row) {
        m_row->setParent(this);
        m_row->show();
    }
    follow(cursorY);
    show();
    raise();
}

void DragPreviewLayer::follow(qreal cursorY)
{
    if (!m_list) {
        return;
    }
    const QPoint topLeft = m_list->mapTo(window(), QPointF(0, cursorY - m_height * 0.5).toPoint());
    setGeometry(QRect(topLeft, QSize(m_list->width(), int(std::lround(m_height)))));
    if (m_row) {
        m_row->setGeometry(rect());
    }
}

void DragPreviewLayer::dismiss()
{
    hide();
    if (m_row) {
        m_row->hide();
        m_row->deleteLater();
        m_row = nullptr;
    }
}

} // namespace lirn
