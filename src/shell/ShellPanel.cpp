#include "shell/ShellPanel.h"

#include "core/Settings.h"
#include "model/Appearance.h"
#include "platform/X11WindowHints.h"
#include "shell/MainScreen.h"
#include "ui/components/ShellPalette.h"

#include <QPainter>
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
        painter.fillPath(PanelShape::path(QSizeF(size()), m_panel->cornerRadius(), m_panel->corners()),
                         ShellPalette::resolve(ShellPalette::panel()));
    }

private:
    ShellPanel* m_panel;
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
        show();
        raise();
    } else if (!visible && isVisible()) {
        hide();
    }
}

void ShellPanel::orderFront()
{
    m_orderedIn = true;
    syncVisibility();
    if (isVisible()) {
        raise();
    }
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

void ShellPanel::setPaintsBackground(bool paints)
{
    m_paintsBackground = paints;
    m_body->update();
}

QRegion ShellPanel::bodyShape() const
{
    return PanelShape::region(m_body->size(), m_cornerRadius, m_corners);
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
    QWidget::showEvent(event);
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
