#pragma once

#include "shell/MainScreen.h"
#include "shell/PanelState.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/WindowManager.h"
#include "ui/components/SidePanelId.h"

#include <QSize>

// The sizes the app's windows give the views, worked out as the shell works them out on the
// laptop screen of the shell's tests, so that a picture shows what a user sees.
namespace lirn::test::GallerySizes {

inline QRect mainPanelFrame()
{
    const MainScreen laptop{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)};
    return WindowManager::panelFrameFor(PanelState::expanded, laptop);
}

// The main panel's content: the root view, the dashboard, settings.
inline QSize mainPanel()
{
    return mainPanelFrame().size();
}

// A side panel's content, opened at the panel's width.
inline QSize sidePanel(const SidePanelId& panel)
{
    const QRect main = mainPanelFrame();
    return SlidingPanelWindowManager::panelFrameFor(main, main, panel.width).size();
}

// The main column inside the panel (less the panel's leading inset and the column's margins), and
// a section's content inside its card.
inline constexpr int kMainColumnWidth = 360 - 16 - 12 - 12;
inline constexpr int kSectionContentWidth = kMainColumnWidth - 2 * 16;

// A column of the given width, each view as tall as it wants to be there.
inline QSize column(int width)
{
    return QSize(width, 0);
}

// The column inside a side panel, 14 in from each side: the analytics cards, the habit detail's
// calendar and year grid.
inline QSize sidePanelColumn(const SidePanelId& panel)
{
    return column(sidePanel(panel).width() - 2 * 14);
}

} // namespace lirn::test::GallerySizes
