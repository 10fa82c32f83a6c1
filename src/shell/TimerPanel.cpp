/*
 * Places and animates the floating focus-timer window at the main screen's bottom-left corner.
 * Positions are worked out as a bottom-edge distance above the screen's bottom by bottomEdgeFor,
 * and topFor turns them into Qt's top-down coordinates. frameFor fits a size below the visible
 * frame's top. A session change rebuilds the content and posts a compact resize. Resize requests
 * and screen or desktop changes start frame and corner animations through animate, which keeps
 * only the latest one. setupTimerWindow is the way to create the panel, because it connects the
 * notification, screen and workspace signals.
 */
#include "shell/TimerPanel.h"

#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Settings.h"
#include "platform/WorkspaceMonitor.h"
#include "ui/components/EasingCurves.h"

#include <QGuiApplication>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace lirn {

namespace {

// Swift's decimal form of a double: "20.0", "20.5".
QString decimal(double value)
{
    // The shortest round-tripping form gets ".0" appended only when it has neither a point nor an
    // exponent. So 20 becomes "20.0", while 1e+20, infinities and NaN are left as they are.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

// How far below the screen frame's top a bottom edge given from the screen's bottom lies.
int topFor(const MainScreen& screen, double bottomEdgeY, int height)
{
    // Example: a screen frame at y 0 with height 1080, a bottom edge of 90 and a height of 44 give
    // a top of 1080-90-44 = 946.
    return screen.frame.y() + screen.frame.height() - int(std::lround(bottomEdgeY)) - height;
}

} // namespace

TimerPanel::TimerPanel(platform::WorkspaceMonitor* workspace)
    : ShellPanel(Focus::never)
    , m_workspace(workspace)
{
    setWindowTitle(QStringLiteral("Lirn Timer"));
    // Over the main panel and the side panels too: the session's controls must stay reachable.
    setFloatsAboveApp(true);
    setCorners(kContentCornerRadius, PanelShape::AllCorners);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window's size is set from outside; the content follows it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
}

std::unique_ptr<TimerPanel> TimerPanel::setupTimerWindow(platform::WorkspaceMonitor* workspace,
                                                         ContentFactory content, SessionProbe running)
{
    const std::optional<MainScreen> screen = MainScreen::current();
    if (!screen) {
        // A null pointer is returned, and the caller gets no timer window.
        return nullptr;
    }
    std::unique_ptr<TimerPanel> panel(new TimerPanel(workspace));
    panel->m_contentFactory = std::move(content);
    panel->m_sessionRunning = std::move(running);
    panel->setFrame(frameFor(*screen, panel->timerOverlayY(*screen), kCompactSize));
    panel->rebuildContent();
    // The window stays hidden until handleFocusSessionChanged finds a running session with the
    // overlay enabled.
    panel->orderOut();
    Log::write(QStringLiteral("⏱️ Timer window created"));

    // Every connection uses the panel as its context, so the connections end when the caller
    // destroys the panel.
    TimerPanel* self = panel.get();
    NotificationCenter& notifications = NotificationCenter::instance();
    connect(&notifications, &NotificationCenter::focusSessionChanged, self,
            &TimerPanel::handleFocusSessionChanged);
    connect(&notifications, &NotificationCenter::timerWindowResize, self,
            &TimerPanel::handleTimerWindowResize);
    for (QScreen* each : QGuiApplication::screens()) {
        self->watchScreen(each);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, self, [self](QScreen* added) {
        self->watchScreen(added);
        // A new screen is watched for later geometry changes and also triggers a reposition right
        // away.
        self->handleScreenParametersChange();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, self, &TimerPanel::handleScreenParametersChange);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, self, &TimerPanel::handleScreenParametersChange);
    if (workspace) {
        connect(workspace, &platform::WorkspaceMonitor::activeSpaceChanged, self,
                &TimerPanel::handleActiveSpaceChange);
    }
    return panel;
}

void TimerPanel::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &TimerPanel::handleScreenParametersChange);
    connect(screen, &QScreen::availableGeometryChanged, this, &TimerPanel::handleScreenParametersChange);
}

void TimerPanel::rebuildContent()
{
    // m_content is a QPointer, so a view destroyed elsewhere reads as null and the delete does
    // nothing. Deleting a live view also takes it out of the layout.
    delete m_content;
    // Without a factory an empty widget fills the body.
    m_content = m_contentFactory ? m_contentFactory() : new QWidget();
    body()->layout()->addWidget(m_content);
    // Puts back the starting radius that the last session's resize animations may have changed.
    setCorners(kContentCornerRadius, PanelShape::AllCorners);
}

bool TimerPanel::isFullScreen() const
{
    // Without a workspace monitor, full screen is never reported.
    return m_workspace && m_workspace->frontmostWindowIsFullScreen();
}

TimerPanel::BottomEdge TimerPanel::bottomEdgeFor(const MainScreen& screen, bool fullScreen)
{
    BottomEdge edge;
    edge.fullScreen = fullScreen;
    // Example: a screen from 0 to 1080 with a visible frame from 25 to 1010 gives visibleFrameMinY
    // 70, so y is 90; in full screen y is 4 whatever the dock takes.
    edge.visibleFrameMinY = double((screen.frame.y() + screen.frame.height()) -
                                   (screen.visibleFrame.y() + screen.visibleFrame.height()));
    edge.y = fullScreen ? kFullScreenBottomMargin : edge.visibleFrameMinY + kBottomMargin;
    return edge;
}

double TimerPanel::timerOverlayY(const MainScreen& screen) const
{
    const BottomEdge edge = bottomEdgeFor(screen, isFullScreen());
    Log::write(QStringLiteral("⏱️ [TimerY] fullscreen=%1 visibleFrame.minY=%2 → y=%3")
                   .arg(edge.fullScreen ? QStringLiteral("true") : QStringLiteral("false"),
                        decimal(edge.visibleFrameMinY), decimal(edge.y)));
    return edge.y;
}

QRect TimerPanel::frameFor(const MainScreen& screen, double bottomEdgeY, const QSize& size)
{
    // The card grows upwards, but never past the top of the visible frame: its list scrolls.
    const int room = topFor(screen, bottomEdgeY, 0) - screen.visibleFrame.y();
    const QSize fitted(size.width(), std::min(size.height(), std::max(room, 0)));
    return QRect(QPoint(screen.visibleFrame.x() + kLeftMargin, topFor(screen, bottomEdgeY, fitted.height())),
                 fitted);
}

TimerPanel::Resize TimerPanel::resizeFor(bool expanded, double width, double height)
{
    QSize size = expanded ? kExpandedSize : kCompactSize;
    // Both values must be finite; if either is not, the preset size for the state is kept.
    if (std::isfinite(width) && std::isfinite(height)) {
        size = QSize(int(std::lround(width)), int(std::lround(height)));
    }
    // The compact radius is half the height, which rounds the pill's ends: height 44 gives 22.
    const qreal radius = expanded ? kExpandedCornerRadius : size.height() / 2.0;
    return Resize{size, radius};
}

void TimerPanel::handleFocusSessionChanged()
{
    const bool showOverlay = Settings::instance().boolValue(QString::fromLatin1(kShowTimerOverlayKey), true);
    // A missing probe counts as no running session.
    const bool running = m_sessionRunning && m_sessionRunning();
    // The window hides the same way whether the session ended or the overlay setting is off.
    if (!running || !showOverlay) {
        orderOut();
        return;
    }
    rebuildContent();
    // Every session starts as the compact pill.
    NotificationCenter::instance().postTimerWindowResize(false, kCompactSize.width(), kCompactSize.height());
    orderFront();
}

void TimerPanel::handleTimerWindowResize(bool expanded, double width, double height)
{
    const std::optional<MainScreen> screen = MainScreen::current();
    if (!screen) {
        return;
    }
    const Resize resize = resizeFor(expanded, width, height);
    const QEasingCurve resizeCurve = EasingCurves::cubic(0.25, 0.1, 0.25, 1.0);
    // The target is recomputed from the current bottom edge, so a resize also corrects a stale
    // vertical position.
    const QRect frame = frameFor(*screen, timerOverlayY(*screen), resize.size);

    auto* group = new QParallelAnimationGroup(this);
    // No start value is set, so the animation runs from the current frame through the frame
    // property's setFrame.
    auto* geometry = new QPropertyAnimation(this, "frame", group);
    geometry->setDuration(kResizeDurationMs);
    geometry->setEasingCurve(resizeCurve);
    geometry->setEndValue(frame);
    // This animation has no target object; its values reach the panel only through valueChanged.
    auto* radius = new QVariantAnimation(group);
    radius->setDuration(kResizeDurationMs);
    radius->setEasingCurve(resizeCurve);
    radius->setStartValue(cornerRadius());
    radius->setEndValue(resize.cornerRadius);
    connect(radius, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setCorners(value.toReal(), PanelShape::AllCorners); });
    group->addAnimation(geometry);
    group->addAnimation(radius);
    // Both animations run in parallel with the same duration and curve, and together replace any
    // running resize or move.
    animate(group);
}

void TimerPanel::repositionTimerWindow()
{
    const std::optional<MainScreen> screen = MainScreen::current();
    if (!screen) {
        return;
    }
    const double newY = timerOverlayY(*screen);
    const QRect current = frame();
    // The current frame's bottom is turned back into a distance above the screen's bottom, so it
    // can be compared with newY.
    const double currentY =
        double(screen->frame.y() + screen->frame.height() - (current.y() + current.height()));
    Log::write(QStringLiteral("⏱️ [Reposition] current=%1 new=%2").arg(decimal(currentY), decimal(newY)));
    // A gap of at most one point counts as in place, which also absorbs the rounding in topFor.
    if (std::abs(currentY - newY) <= 1) {
        return;
    }
    // Only the top changes; x and size are kept.
    const QRect target(QPoint(current.x(), topFor(*screen, newY, current.height())), current.size());
    // Left to the event loop, after whatever layout change caused this has settled.
    QTimer::singleShot(0, this, [this, target] {
        auto* move = new QPropertyAnimation(this, "frame");
        move->setDuration(kRepositionDurationMs);
        move->setEasingCurve(EasingCurves::easeInEaseOut());
        move->setEndValue(target);
        animate(move);
    });
}

void TimerPanel::animate(QAbstractAnimation* animation)
{
    // A newer resize or move takes over from where the window is now.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
    }
    m_animation = animation;
    // DeleteWhenStopped frees the animation when it ends, and the m_animation QPointer then reads
    // null.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool TimerPanel::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void TimerPanel::handleScreenParametersChange()
{
    Log::write(QStringLiteral("⏱️ [ScreenParams] fired"));
    // Geometry and available-geometry changes, added, removed and primary screens all end here.
    repositionTimerWindow();
}

void TimerPanel::handleActiveSpaceChange()
{
    Log::write(QStringLiteral("⏱️ [SpaceChange] fired — fullscreen=") +
               (isFullScreen() ? QStringLiteral("true") : QStringLiteral("false")));
    // A desktop switch can enter or leave full screen, which moves the bottom edge between the
    // 4-point margin and the visible-frame margin.
    repositionTimerWindow();
}

} // namespace lirn
