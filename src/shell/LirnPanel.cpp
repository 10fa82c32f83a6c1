#include "shell/LirnPanel.h"

#include "core/Settings.h"
#include "shell/WindowManager.h"
#include "ui/components/PanelBackgroundView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lirn {

LirnPanel::LirnPanel(QWidget* parent)
    : ShellPanel(Focus::whenAsked, parent)
{
    setWindowTitle(QStringLiteral("Lirn"));
    setLeadingInset(PanelBackgroundView::kLeadingInset);
    applyPanelCorners();
    setFrame(WindowManager::panelFrame());
}

void LirnPanel::applyPanelCorners()
{
    // Without a compositor the window cannot be transparent where the views leave their corners
    // and leading strip unpainted, so its shape cuts them out.
    setCorners(PanelBackgroundView::kCornerRadius,
               PanelBackgroundView::cornersFor(WindowManager::isHandleEnabled()));
}

void LirnPanel::installKeyRestoreMonitor()
{
    if (!m_keyRestoreMonitor) {
        qApp->installEventFilter(this);
        m_keyRestoreMonitor = true;
    }
}

void LirnPanel::removeKeyRestoreMonitor()
{
    if (m_keyRestoreMonitor && qApp) {
        qApp->removeEventFilter(this);
    }
    m_keyRestoreMonitor = false;
}

void LirnPanel::setContentView(QWidget* view)
{
    if (!body()->layout()) {
        auto* layout = new QVBoxLayout(body());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    delete m_contentView;
    m_contentView = view;
    if (view) {
        body()->layout()->addWidget(view);
    }
}

bool LirnPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && !isActiveWindow()) {
            makeKey();
        }
    }
    // The click itself always goes on to the view under the pointer.
    return ShellPanel::eventFilter(watched, event);
}

void LirnPanel::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace lirn
