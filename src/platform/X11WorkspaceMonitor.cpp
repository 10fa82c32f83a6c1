#include "platform/X11WorkspaceMonitor.h"

#include "platform/X11Atoms.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace lirn::platform {

X11WorkspaceMonitor::X11WorkspaceMonitor(QObject* parent)
    : WorkspaceMonitor(parent)
    , m_connection(X11Atoms::connection())
{
    if (!m_connection) {
        return;
    }
    m_root = X11Atoms::rootWindow(m_connection);
    m_currentDesktop = X11Atoms::atom(m_connection, "_NET_CURRENT_DESKTOP");
    m_showingDesktop = X11Atoms::atom(m_connection, "_NET_SHOWING_DESKTOP");
    m_wasShowingDesktop = showingDesktop();

    // Add property changes to whatever this connection already listens to on the root window.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root),
                                        nullptr),
        &std::free);
    const std::uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WorkspaceMonitor::~X11WorkspaceMonitor()
{
    if (m_connection && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool X11WorkspaceMonitor::frontmostWindowIsFullScreen() const
{
    if (!m_connection) {
        return false;
    }
    const QList<std::uint32_t> active = X11Atoms::property32(
        m_connection, m_root, X11Atoms::atom(m_connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (active.isEmpty() || active.first() == XCB_WINDOW_NONE) {
        return false;
    }
    const QList<std::uint32_t> states = X11Atoms::property32(
        m_connection, active.first(), X11Atoms::atom(m_connection, "_NET_WM_STATE"), XCB_ATOM_ATOM);
    return states.contains(X11Atoms::atom(m_connection, "_NET_WM_STATE_FULLSCREEN"));
}

bool X11WorkspaceMonitor::showingDesktop() const
{
    const QList<std::uint32_t> value =
        X11Atoms::property32(m_connection, m_root, m_showingDesktop, XCB_ATOM_CARDINAL);
    return !value.isEmpty() && value.first() != 0;
}

void X11WorkspaceMonitor::leaveShowingDesktop()
{
    if (!m_connection || !showingDesktop()) {
        return;
    }
    // The window manager owns the mode: a client asks it with a message to the root window.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = m_root;
    message.type = m_showingDesktop;
    message.data.data32[0] = 0;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

bool X11WorkspaceMonitor::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window != m_root) {
        return false;
    }
    if (property->atom == m_currentDesktop) {
        emit activeSpaceChanged();
    } else if (property->atom == m_showingDesktop) {
        const bool showing = showingDesktop();
        if (showing != m_wasShowingDesktop) {
            m_wasShowingDesktop = showing;
            emit showingDesktopChanged(showing);
        }
    }
    return false;
}

} // namespace lirn::platform
