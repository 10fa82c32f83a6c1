#pragma once

#include "shell/ShellPanel.h"

namespace lirn {

// The main panel: the window the whole application lives in, docked to the left edge.
class LirnPanel : public ShellPanel
{
    Q_OBJECT

public:
    static constexpr qreal kCornerRadiusWithoutHandle = 30;

    explicit LirnPanel(QWidget* parent = nullptr);

    // Without the handle the panel's top-right corner is rounded; with it the handle sits
    // against that corner, which stays square. Follows "lirn.showHandle".
    void applyPanelCorners();
    // The radius applyPanelCorners() gives for the setting.
    static qreal cornerRadiusForSetting(bool showHandle);

    // A click into the panel gives it the keyboard when it does not have it, for window
    // managers that do not focus a window on click.
    void installKeyRestoreMonitor();

signals:
    // The user closed the panel through the window manager.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_keyRestoreMonitor = false;
};

} // namespace lirn
