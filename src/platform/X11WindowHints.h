#pragma once

class QWindow;

namespace lirn::platform {

// Window-manager hints Qt has no API for.
class X11WindowHints
{
public:
    // Shows the window on every virtual desktop and keeps it out of task bars and pagers. Call
    // before the window is mapped: window managers read these states when they take a window
    // over and drop them when it is withdrawn. Does nothing off X11.
    static void keepOnAllDesktops(QWindow* window);
};

} // namespace lirn::platform
