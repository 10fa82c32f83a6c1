#include "platform/X11WindowHints.h"

#include "platform/X11Atoms.h"

#include <QWindow>

#include <xcb/xcb.h>

namespace lirn::platform {

void X11WindowHints::keepOnAllDesktops(QWindow* window)
{
    xcb_connection_t* connection = X11Atoms::connection();
    if (!connection || !window) {
        return;
    }
    const auto id = std::uint32_t(window->winId());
    const std::uint32_t stateAtom = X11Atoms::atom(connection, "_NET_WM_STATE");
    QList<std::uint32_t> states = X11Atoms::property32(connection, id, stateAtom, XCB_ATOM_ATOM);
    for (const char* name :
         {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const std::uint32_t state = X11Atoms::atom(connection, name);
        if (!states.contains(state)) {
            states.append(state);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32,
                        std::uint32_t(states.size()), states.constData());
    // Every desktop, for window managers that look at the desktop number instead.
    const std::uint32_t allDesktops = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, X11Atoms::atom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(connection);
}

} // namespace lirn::platform
