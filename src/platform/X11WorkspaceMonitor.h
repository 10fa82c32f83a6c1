#pragma once

#include "platform/WorkspaceMonitor.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>

struct xcb_connection_t;

namespace lirn::platform {

// Reads the EWMH root-window properties on Qt's xcb connection: _NET_CURRENT_DESKTOP for
// desktop switches, _NET_SHOWING_DESKTOP for show-desktop, and the _NET_WM_STATE of the
// _NET_ACTIVE_WINDOW for full screen.
class X11WorkspaceMonitor : public WorkspaceMonitor, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit X11WorkspaceMonitor(QObject* parent = nullptr);
    ~X11WorkspaceMonitor() override;

    bool frontmostWindowIsFullScreen() const override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool showingDesktop() const;
    void leaveShowingDesktop() override;

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_currentDesktop = 0;
    std::uint32_t m_showingDesktop = 0;
    bool m_wasShowingDesktop = false;
};

} // namespace lirn::platform
