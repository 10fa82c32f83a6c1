#include "ui/components/AnchoredPopup.h"

#include "ui/components/PopupSurface.h"
#include "ui/components/Theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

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
{
    // A layout set on the popup lays its content out in what these margins leave.
    setContentsMargins(PopupSurface::contentMargins());
    Theme::repaintOnAppearanceChange(this);
}

void AnchoredPopup::setAnchor(const QWidget* anchor)
{
    m_anchor = anchor;
}

AnchoredPopup::Placement AnchoredPopup::placement(const QRect& anchor, const QSize& window,
                                                  const QRect& screen, Alignment alignment)
{
    const QMargins shadow = PopupSurface::shadowMargins();
    // The body, not the shadow around it, lines up with the anchor and, below it, keeps the gap.
    int left = alignment == Alignment::leading ? anchor.left() - shadow.left()
                                               : anchor.center().x() - (window.width() - 1) / 2;
    Placement placed{QPoint(left, anchor.bottom() + 1 + kGap - shadow.top()), true};
    if (!screen.isValid()) {
        return placed;
    }
    if (window.height() > roomBelow(anchor, screen) && window.height() <= roomAbove(anchor, screen)) {
        placed = Placement{QPoint(left, anchor.top() - kGap - window.height()), false};
    }
    placed.topLeft.setX(
        std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - window.width())));
    return placed;
}

int AnchoredPopup::roomBelow(const QRect& anchor, const QRect& screen)
{
    return screen.bottom() - anchor.bottom() - kGap + PopupSurface::shadowMargins().top();
}

int AnchoredPopup::roomAbove(const QRect& anchor, const QRect& screen)
{
    // The shadow falls below the body: above the anchor, it too keeps the gap, so as not to darken it.
    return anchor.top() - kGap - screen.top();
}

QRect AnchoredPopup::globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QRect AnchoredPopup::screenRoom(const QWidget* anchor)
{
    const QScreen* screen = anchor->screen();
    return screen ? screen->availableGeometry() : QRect();
}

void AnchoredPopup::showBeside(const QWidget* anchor, Alignment alignment)
{
    setAnchor(anchor);
    const Placement placed = placement(globalRect(anchor), size(), screenRoom(anchor), alignment);
    m_below = placed.below;
    move(placed.topLeft);
    show();
}

void AnchoredPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PopupSurface::paint(painter, rect());
}

void AnchoredPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a compositor a window cannot be see-through: the mask cuts the rounded corners.
    setMask(PopupSurface::shape(size()));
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
    return m_anchor && globalRect(m_anchor).contains(global.toPoint());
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
