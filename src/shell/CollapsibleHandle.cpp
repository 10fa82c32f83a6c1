#include "shell/CollapsibleHandle.h"

#include "model/GlobalHotkey.h"
#include "shell/WindowManager.h"
#include "ui/components/PanelShape.h"
#include "ui/components/ShellPalette.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace lirn {

namespace {

constexpr double kCollapsedOpacity = 0.22;
constexpr qreal kChevronHalfHeight = 5;
constexpr qreal kChevronDepth = 3;
constexpr qreal kChevronStroke = 2;

} // namespace

CollapsibleHandle::Look CollapsibleHandle::lookFor(PanelState state, Appearance appearance)
{
    const bool expanded = state == PanelState::expanded;
    Rgba fill = ShellPalette::panel().resolved(appearance);
    fill.a = expanded ? 1.0 : kCollapsedOpacity;
    return Look{
        .fill = ShellPalette::toQColor(fill),
        .chevronPointsLeft = expanded,
        .chevron = ShellPalette::toQColor(ShellPalette::secondary().resolved(appearance)),
        // Names the default shortcut whatever shortcut is configured.
        .toolTip = (expanded ? QStringLiteral("Collapse Panel (%1)") : QStringLiteral("Expand Panel (%1)"))
                       .arg(GlobalHotkey().displayText()),
    };
}

CollapsibleHandle::CollapsibleHandle(WindowManager& windowManager, QWidget* parent)
    : QAbstractButton(parent)
    , m_windowManager(windowManager)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { m_windowManager.togglePanel(); });
    connect(&windowManager, &WindowManager::currentStateChanged, this, &CollapsibleHandle::follow);
    follow(windowManager.currentState());
    qApp->installEventFilter(this);
}

bool CollapsibleHandle::eventFilter(QObject* watched, QEvent* event)
{
    // An open popup holds the pointer: a press on the handle reaches the popup, which would only
    // close itself, and the user's click would be lost.
    if (event->type() != QEvent::MouseButtonPress || !isVisible()) {
        return false;
    }
    QWidget* popup = QApplication::activePopupWidget();
    const auto* receiver = qobject_cast<QWidget*>(watched);
    if (!popup || !receiver || receiver->window() != popup) {
        return false;
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton ||
        !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(press->globalPosition().toPoint())) {
        return false;
    }
    m_windowManager.togglePanel();
    return true;
}

QSize CollapsibleHandle::sizeHint() const
{
    return QSize(int(WindowManager::kHandleWidth), int(WindowManager::kHandleHeight));
}

void CollapsibleHandle::follow(PanelState state)
{
    setToolTip(lookFor(state, currentAppearance()).toolTip);
    update();
}

void CollapsibleHandle::paintEvent(QPaintEvent*)
{
    const Look look = lookFor(m_windowManager.currentState(), currentAppearance());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(PanelShape::path(QSizeF(size()), kCornerRadius, PanelShape::RightCorners), look.fill);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QPointF centre = QRectF(rect()).center();
    const qreal tip = look.chevronPointsLeft ? -kChevronDepth : kChevronDepth;
    QPen pen(look.chevron, kChevronStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const QPointF points[] = {
        centre + QPointF(-tip, -kChevronHalfHeight),
        centre + QPointF(tip, 0),
        centre + QPointF(-tip, kChevronHalfHeight),
    };
    painter.drawPolyline(points, 3);
}

} // namespace lirn
