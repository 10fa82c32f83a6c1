#pragma once

#include "shell/ShellPanel.h"

#include <QPointer>

namespace lirn {

// The main panel: the window the whole application lives in, docked to the left edge.
class LirnPanel : public ShellPanel
{
    Q_OBJECT

public:
    explicit LirnPanel(QWidget* parent = nullptr);

    // The panel takes the shape its views draw: inset from the screen's edge, its corners
    // rounded but the top-right one while the handle sits against it. Follows "lirn.showHandle".
    void applyPanelCorners();

    // A click into the panel gives it the keyboard when it does not have it, for window
    // managers that do not focus a window on click.
    void installKeyRestoreMonitor();
    void removeKeyRestoreMonitor();
    bool hasKeyRestoreMonitor() const { return m_keyRestoreMonitor; }

    // Replaces the view that fills the panel; the previous one is deleted.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_contentView; }

signals:
    // The user closed the panel through the window manager.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_keyRestoreMonitor = false;
    QPointer<QWidget> m_contentView;
};

} // namespace lirn
