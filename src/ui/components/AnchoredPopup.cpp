#include "ui/components/AnchoredPopup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace lirn {

namespace {

void sendMouse(QWindow& window, QEvent::Type type, const QPointF& global, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const QPointF local = window.mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, button, buttons, modifiers);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace

AnchoredPopup::AnchoredPopup(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Popup)
{}

void AnchoredPopup::setAnchor(const QWidget* anchor)
{
    m_anchor = anchor;
}

void AnchoredPopup::mousePressEvent(QMouseEvent* event)
{
    // A popup closed on the press gives up the pointer grab while the button is still down: on
    // X11 the release then reaches a window that never saw the press, and the click is lost.
    // Held until the release, which the grab still brings here, the whole click can go on.
    if (!rect().contains(event->position().toPoint())) {
        m_outsidePress = OutsidePress{event->globalPosition(), event->button(), event->modifiers()};
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AnchoredPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_outsidePress || event->button() != m_outsidePress->button) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const OutsidePress press = *std::exchange(m_outsidePress, std::nullopt);
    // The click is replayed here, not by Qt, which would replay only the press.
    setAttribute(Qt::WA_NoMouseReplay);
    close();
    if (!isOnAnchor(press.global)) {
        replayClick(press, *event);
    }
}

bool AnchoredPopup::isOnAnchor(const QPointF& global) const
{
    return m_anchor &&
           QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()).contains(global.toPoint());
}

void AnchoredPopup::replayClick(const OutsidePress& press, const QMouseEvent& release)
{
    QWidget* target = QApplication::widgetAt(press.global.toPoint());
    QPointer<QWindow> window = target ? target->window()->windowHandle() : nullptr;
    if (!window) {
        return;
    }
    sendMouse(*window, QEvent::MouseButtonPress, press.global, press.button, press.button, press.modifiers);
    if (window) {
        sendMouse(*window, QEvent::MouseButtonRelease, release.globalPosition(), release.button(),
                  release.buttons(), release.modifiers());
    }
}

void AnchoredPopup::closeEvent(QCloseEvent* event)
{
    m_outsidePress.reset();
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace lirn
