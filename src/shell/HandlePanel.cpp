#include "shell/HandlePanel.h"

#include "shell/CollapsibleHandle.h"

#include <QVBoxLayout>

namespace lirn {

HandlePanel::HandlePanel(WindowManager& windowManager, QWidget* parent)
    : ShellPanel(Focus::never, parent)
{
    setWindowTitle(QStringLiteral("Lirn Handle"));
    // Unmanaged, the handle moves, shows and takes its click straight from the X server: a
    // window manager busy for seconds (a burst of keyboard map changes keeps openbox so) would
    // hold all three back, and the click that should bring the panel back would do nothing.
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    // The handle draws itself; with a compositor the area around its rounded edge stays clear.
    setAttribute(Qt::WA_TranslucentBackground);
    setPaintsBackground(false);
    setCorners(CollapsibleHandle::kCornerRadius, PanelShape::RightCorners);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window's size is set from outside; the content follows it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(new CollapsibleHandle(windowManager, body()));
}

} // namespace lirn
