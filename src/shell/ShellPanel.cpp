#include "shell/ShellPanel.h"

#include "core/Settings.h"
#include "model/Appearance.h"
#include "platform/X11WindowHints.h"
#include "shell/MainScreen.h"
#include "ui/components/ShellPalette.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace lirn {

namespace {

// The panel colour inside the panel's rounded outline.
class PanelBody : public QWidget
{
public:
    explicit PanelBody(ShellPanel* panel)
        : QWidget(panel)
        , m_panel(panel)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_panel->paintsBackground()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect surface = m_panel->surfaceRect();
        painter.fillPath(PanelShape::path(QSizeF(surface.size()), m_panel->cornerRadius(), m_panel->corners())
                             .translated(surface.topLeft()),
                         ShellPalette::resolve(ShellPalette::panel()));
    }

private:
    ShellPanel* m_panel;
};

QList<QPointer<ShellPanel>>& floatingPanels()
{
    static QList<QPointer<ShellPanel>> panels;
    return panels;
}

// A window manager raises a window the user clicks or that becomes active; the floating panels
// then go back on top of it, after the window manager's own restacking.
class FloatingPanelKeeper : public QObject
{
public:
    static void install()
    {
        static FloatingPanelKeeper* keeper = nullptr;
        if (!keeper) {
            keeper = new FloatingPanelKeeper(qApp);
            qApp->installEventFilter(keeper);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::WindowActivate && type != QEvent::Show) {
            return false;
        }
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (type != QEvent::MouseButtonPress && !widget->isWindow())) {
            return false;
        }
        // Menus and tooltips stay above the floating panels.
        const QWidget* window = widget->window();
        const Qt::WindowType windowType = window->windowType();
        if (windowType == Qt::Popup || windowType == Qt::ToolTip || isFloating(window)) {
            return false;
        }
        if (!m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                ShellPanel::raiseFloatingPanels();
            });
        }
        return false;
    }

private:
    using QObject::QObject;

    static bool isFloating(const QWidget* widget)
    {
        const auto* panel = qobject_cast<const ShellPanel*>(widget);
        return panel && panel->floatsAboveApp();
    }

    bool m_pending = false;
};

// The part of a frame on the main screen.
QRect onScreen(const QRect& frame)
{
    const std::optional<MainScreen> screen = MainScreen::current();
    return screen ? frame.intersected(screen->frame) : frame;
}

} // namespace

ShellPanel::ShellPanel(Focus focus, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          (focus == Focus::never ? Qt::WindowDoesNotAcceptFocus : Qt::WindowFlags()))
    , m_focus(focus)
    , m_body(new PanelBody(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(&Settings::instance(), &Settings::changed, this, &ShellPanel::repaintForAppearance);
}

void ShellPanel::setFrame(const QRect& frame)
{
    m_frame = frame;
    const QRect shown = onScreen(frame);
    if (!shown.isEmpty()) {
        setGeometry(shown);
        m_body->setGeometry(QRect(frame.topLeft() - shown.topLeft(), frame.size()));
    }
    updateShape();
    syncVisibility();
}

void ShellPanel::syncVisibility()
{
    const bool visible = m_orderedIn && !onScreen(m_frame).isEmpty();
    if (visible && !isVisible()) {
        // A window hidden while minimised would be mapped minimised again.
        if (isMinimized()) {
            setWindowState(windowState() & ~Qt::WindowMinimized);
        }
        show();
        raiseKeepingFloatersOnTop();
    } else if (!visible && isVisible()) {
        hide();
    }
}

bool ShellPanel::isShownOnScreen() const
{
    return isVisible() && !isMinimized() && !m_unmappedBehindOurBack && !m_awaitingMap;
}

void ShellPanel::orderFront()
{
    m_orderedIn = true;
    const bool wasShown = isVisible();
    syncVisibility();
    if (!isVisible()) {
        return;
    }
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    if (wasShown && m_unmappedBehindOurBack) {
        // Unmapped by the window manager (show-desktop, a hidden state) while Qt still counts
        // it as shown: mapping it again is the one request every window manager honours.
        hide();
        show();
    }
    raiseKeepingFloatersOnTop();
}

void ShellPanel::orderAbove(QWidget* other)
{
    if (other && other->isVisible()) {
        other->raise();
    }
    orderFront();
}

void ShellPanel::orderBelow(QWidget* other)
{
    orderFront();
    if (other && other->isVisible()) {
        other->raise();
    }
    raiseFloatingPanels();
}

void ShellPanel::raiseKeepingFloatersOnTop()
{
    raise();
    if (!m_floatsAboveApp) {
        raiseFloatingPanels();
    }
}

void ShellPanel::setFloatsAboveApp(bool floats)
{
    if (floats == m_floatsAboveApp) {
        return;
    }
    m_floatsAboveApp = floats;
    QList<QPointer<ShellPanel>>& panels = floatingPanels();
    panels.removeAll(QPointer<ShellPanel>(this));
    panels.removeAll(QPointer<ShellPanel>());
    if (floats) {
        panels.append(this);
        FloatingPanelKeeper::install();
    }
}

void ShellPanel::raiseFloatingPanels()
{
    for (const QPointer<ShellPanel>& panel : std::as_const(floatingPanels())) {
        if (panel && panel->isVisible()) {
            panel->raise();
        }
    }
}

void ShellPanel::orderOut()
{
    m_orderedIn = false;
    syncVisibility();
}

void ShellPanel::makeKey()
{
    if (m_focus == Focus::never || !isVisible()) {
        return;
    }
    activateWindow();
}

void ShellPanel::setCorners(qreal radius, int corners)
{
    if (radius == m_cornerRadius && corners == m_corners) {
        return;
    }
    m_cornerRadius = radius;
    m_corners = corners;
    updateShape();
    m_body->update();
}

void ShellPanel::setLeadingInset(int inset)
{
    if (inset == m_leadingInset) {
        return;
    }
    m_leadingInset = inset;
    updateShape();
    m_body->update();
}

QRect ShellPanel::surfaceRect() const
{
    return m_body->rect().adjusted(m_leadingInset, 0, 0, 0);
}

void ShellPanel::setPaintsBackground(bool paints)
{
    m_paintsBackground = paints;
    m_body->update();
}

QRegion ShellPanel::bodyShape() const
{
    const QRect surface = surfaceRect();
    const QRegion rounded = PanelShape::region(surface.size(), m_cornerRadius, m_corners);
    if (rounded.isEmpty()) {
        return m_leadingInset > 0 ? QRegion(surface) : QRegion();
    }
    return rounded.translated(surface.topLeft());
}

void ShellPanel::updateShape()
{
    // The window never reaches beyond its body, so an unshaped body needs no mask.
    const QRegion shape = bodyShape();
    if (shape.isEmpty()) {
        clearMask();
        return;
    }
    // A window whose body is cut away entirely keeps one pixel: an empty mask means no mask.
    QRegion mask = shape.translated(m_body->pos()).intersected(rect());
    setMask(mask.isEmpty() ? QRegion(0, 0, 1, 1) : mask);
}

void ShellPanel::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped, which is when the window manager reads these hints.
    platform::X11WindowHints::keepOnAllDesktops(windowHandle());
    m_unmappedBehindOurBack = false;
    m_awaitingMap = true;
    if (QWindow* window = windowHandle(); window && !m_watchesExposure) {
        window->installEventFilter(this);
        m_watchesExposure = true;
    }
    QWidget::showEvent(event);
}

void ShellPanel::hideEvent(QHideEvent* event)
{
    m_unmappedBehindOurBack = false;
    m_awaitingMap = false;
    QWidget::hideEvent(event);
}

void ShellPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        emit minimised();
    }
}

bool ShellPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A managed window shows once the window manager has mapped it, which a busy one does only
    // seconds later; it may also unmap a shown window for show-desktop or a hidden state. Qt
    // counts the widget as visible all the while.
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible()) {
        const bool exposed = windowHandle()->isExposed();
        m_awaitingMap = m_awaitingMap && !exposed;
        m_unmappedBehindOurBack = !exposed && !m_awaitingMap;
    }
    return QWidget::eventFilter(watched, event);
}

void ShellPanel::repaintForAppearance(const QString& key)
{
    if (key != QLatin1String(kIsDarkModeSettingsKey)) {
        return;
    }
    for (QWidget* child : findChildren<QWidget*>()) {
        child->update();
    }
}

} // namespace lirn
