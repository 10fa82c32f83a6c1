#pragma once

namespace lirn::platform {

// What kind of graphical session the app runs in. Our window handling is built on X11; on a
// Wayland session the app runs through XWayland, where a key grab sees the keyboard only while
// an XWayland window has it.
class DisplaySession
{
public:
    virtual ~DisplaySession() = default;

    virtual bool isWayland() const = 0;

    // The session of this process, read from its environment.
    static DisplaySession& current();
};

// Reads WAYLAND_DISPLAY and XDG_SESSION_TYPE.
class EnvironmentDisplaySession : public DisplaySession
{
public:
    bool isWayland() const override;
};

} // namespace lirn::platform
