#include "ui/components/PointerTracker.h"

#include "ui/components/Animations.h"
#include "ui/components/Theme.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace lirn {

namespace {

const Spring kHoverSpring{0.22, 0.85};

} // namespace

PointerTracker::PointerTracker(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->installEventFilter(this);
}

void PointerTracker::setHovered(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    Animations::animateProperty(this, "hoverProgress", hovered ? 1.0 : 0.0, Motion::withSpring(kHoverSpring));
    emit hoveredChanged(hovered);
}

void PointerTracker::setHoverProgress(qreal progress)
{
    m_hoverProgress = progress;
    m_widget->update();
}

QColor PointerTracker::hoverWash(qreal opacity) const
{
    return Theme::resolve(Theme::kHoverFill, opacity * std::clamp(m_hoverProgress, 0.0, 1.0));
}

void PointerTracker::setHoverCondition(std::function<bool()> canHover)
{
    m_canHover = std::move(canHover);
}

void PointerTracker::takeClicks(Area area, DoubleClick doubleClick)
{
    m_takesClicks = true;
    m_area = std::move(area);
    m_doubleClick = doubleClick;
}

bool PointerTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Enter:
        if (!m_canHover || m_canHover()) {
            setHovered(true);
        }
        return false;
    case QEvent::Leave:
        // Always: a hover that ended while it could not count would otherwise stay on.
        setHovered(false);
        return false;
    case QEvent::MouseButtonPress:
        return m_takesClicks && takePress(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        return m_takesClicks && takeDoubleClick(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return m_takesClicks && takeRelease(*static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool PointerTracker::inArea(const QPoint& position) const
{
    return m_area ? m_area(position) : m_widget->rect().contains(position);
}

bool PointerTracker::takePress(QMouseEvent& press)
{
    // A release that never came (a grab took it) must not pair with this press.
    m_pressed = false;
    // Left alone, the widget ignores the press and Qt hands it to the parent.
    if (press.button() != Qt::LeftButton || !inArea(press.position().toPoint())) {
        return false;
    }
    m_pressed = true;
    press.accept();
    return true;
}

bool PointerTracker::takeDoubleClick(QMouseEvent& press)
{
    if (m_doubleClick == DoubleClick::swallowed && press.button() == Qt::LeftButton) {
        press.accept();
        return true;
    }
    return takePress(press);
}

bool PointerTracker::takeRelease(QMouseEvent& release)
{
    if (release.button() != Qt::LeftButton || !m_pressed) {
        return false;
    }
    m_pressed = false;
    release.accept();
    const QPoint position = release.position().toPoint();
    if (inArea(position)) {
        // Last: the click may close the widget's view.
        emit clicked(position);
    }
    return true;
}

} // namespace lirn
