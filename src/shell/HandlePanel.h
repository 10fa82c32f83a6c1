#pragma once

#include "shell/ShellPanel.h"

namespace lirn {

class WindowManager;

// The small window against the main panel's right edge that slides it in and out; it stays at
// the screen edge while the panel is out of sight. Clicking it never takes the focus.
class HandlePanel : public ShellPanel
{
    Q_OBJECT

public:
    explicit HandlePanel(WindowManager& windowManager, QWidget* parent = nullptr);
};

} // namespace lirn
