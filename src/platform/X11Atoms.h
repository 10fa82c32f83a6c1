#pragma once

#include <QList>

#include <cstdint>

struct xcb_connection_t;

namespace lirn::platform {

// Small helpers over Qt's own xcb connection, shared by the X11 implementations.
class X11Atoms
{
public:
    // Qt's xcb connection, or nullptr when the application does not run on X11.
    static xcb_connection_t* connection();
    static std::uint32_t rootWindow(xcb_connection_t* connection);
    static std::uint32_t atom(xcb_connection_t* connection, const char* name);
    // The 32-bit values of a window property of the given type; empty when it is not set.
    static QList<std::uint32_t> property32(xcb_connection_t* connection, std::uint32_t window,
                                           std::uint32_t property, std::uint32_t type);
};

} // namespace lirn::platform
