#include "platform/X11FrontmostAppMonitor.h"

#include "core/Log.h"
#include "platform/XcbReply.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>

namespace lirn::platform {

namespace {

// The two strings of WM_CLASS: instance and class.
std::optional<std::pair<QString, QString>> windowClass(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024),
        &error));
    XcbReply<xcb_generic_error_t> errorGuard(error);
    if (!reply || error) {
        return std::nullopt; // the window is gone
    }
    const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const QByteArray bytes(data, xcb_get_property_value_length(reply.get()));
    const QList<QByteArray> parts = bytes.split('\0');
    return std::pair{QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))};
}

// The program a process runs: its executable, or the first word of its command line when the
// executable cannot be read (another user's process).
QString executableOf(std::uint32_t pid)
{
    if (pid == 0) {
        return {};
    }
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    const QString target = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    if (!target.isEmpty()) {
        return target;
    }
    QFile cmdline(proc + QStringLiteral("cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(cmdline.read(4096).split('\0').value(0));
}

} // namespace

struct X11FrontmostAppMonitor::Ewmh
{
    xcb_ewmh_connection_t atoms{};
};

X11FrontmostAppMonitor::X11FrontmostAppMonitor(const QString& display, QStringList applicationDirectories,
                                               QObject* parent)
    : FrontmostAppMonitor(parent)
    , m_applicationDirectories(std::move(applicationDirectories))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleTime);
    connect(&m_settle, &QTimer::timeout, this, &X11FrontmostAppMonitor::reportActiveApplication);

    const QByteArray name = display.toLocal8Bit();
    m_connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &m_screen);
    if (xcb_connection_has_error(m_connection)) {
        Log::write(QStringLiteral("⚠️ [Apps] No X display: the application in front cannot be followed"));
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    m_ewmh = std::make_unique<Ewmh>();
    if (!xcb_ewmh_init_atoms_replies(&m_ewmh->atoms, xcb_ewmh_init_atoms(m_connection, &m_ewmh->atoms),
                                     nullptr)) {
        Log::write(QStringLiteral("⚠️ [Apps] X display without window-manager atoms"));
        m_ewmh.reset();
        disconnectDisplay();
        return;
    }
    m_root = m_ewmh->atoms.screens[m_screen]->root;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11FrontmostAppMonitor::readEvents);
    if (!isSupported()) {
        Log::write(QStringLiteral("⚠️ [Apps] The window manager does not publish the active window: the "
                                  "application in front cannot be followed"));
    }
}

X11FrontmostAppMonitor::~X11FrontmostAppMonitor()
{
    disconnectDisplay();
}

void X11FrontmostAppMonitor::disconnectDisplay()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_ewmh) {
        xcb_ewmh_connection_wipe(&m_ewmh->atoms);
        m_ewmh.reset();
    }
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

bool X11FrontmostAppMonitor::isSupported() const
{
    if (!m_connection) {
        return false;
    }
    // A compliant window manager names its check window on the root and on the window itself.
    xcb_window_t check = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_supporting_wm_check_reply(
            &m_ewmh->atoms, xcb_ewmh_get_supporting_wm_check(&m_ewmh->atoms, m_root), &check, nullptr)) {
        return false;
    }
    xcb_window_t self = XCB_WINDOW_NONE;
    return xcb_ewmh_get_supporting_wm_check_reply(
               &m_ewmh->atoms, xcb_ewmh_get_supporting_wm_check(&m_ewmh->atoms, check), &self, nullptr) &&
           self == check;
}

void X11FrontmostAppMonitor::readEvents()
{
    if (!m_connection) {
        return;
    }
    // Replies read meanwhile may have queued events without the socket becoming readable again.
    while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
        const XcbReply<xcb_generic_event_t> event(raw);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            continue;
        }
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window == m_root && notify->atom == m_ewmh->atoms._NET_ACTIVE_WINDOW) {
            m_settle.start();
        }
    }
    if (xcb_connection_has_error(m_connection)) {
        connectionLost();
    }
}

void X11FrontmostAppMonitor::reportActiveApplication()
{
    const std::optional<AppIdentity> app = activeApplication();
    // No window in front, or one that vanished: nothing new is in front yet.
    if (app && app != m_lastReported) {
        m_lastReported = app;
        emit activated(*app);
    }
    readEvents();
}

std::optional<AppIdentity> X11FrontmostAppMonitor::activeApplication()
{
    if (!m_connection) {
        return std::nullopt;
    }
    xcb_window_t window = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(
            &m_ewmh->atoms, xcb_ewmh_get_active_window(&m_ewmh->atoms, m_screen), &window, nullptr) ||
        window == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return identify(window);
}

std::optional<AppIdentity> X11FrontmostAppMonitor::identify(std::uint32_t window)
{
    const auto wmClass = windowClass(m_connection, window);
    if (!wmClass) {
        return std::nullopt;
    }
    const auto& [instance, className] = *wmClass;
    const std::uint32_t pid = processOf(window);
    if (const auto entry = entries().resolveWindow(className, instance, executableOf(pid))) {
        return AppIdentity{entry->id, entry->name.isEmpty() ? entry->id : entry->name, pid};
    }
    const QString label = className.isEmpty() ? instance : className;
    if (label.isEmpty()) {
        return std::nullopt;
    }
    return AppIdentity{QStringLiteral("wmclass:") + label, label, pid};
}

std::uint32_t X11FrontmostAppMonitor::processOf(std::uint32_t window)
{
    std::uint32_t pid = 0;
    if (xcb_ewmh_get_wm_pid_reply(&m_ewmh->atoms, xcb_ewmh_get_wm_pid(&m_ewmh->atoms, window), &pid,
                                  nullptr) &&
        pid) {
        return pid;
    }
    // Windows that do not set _NET_WM_PID: ask the server which local process owns them.
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(
        m_connection, xcb_res_query_client_ids(m_connection, 1, &spec), &error));
    XcbReply<xcb_generic_error_t> errorGuard(error);
    if (!reply) {
        return 0;
    }
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
         xcb_res_client_id_value_next(&it)) {
        if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(it.data) >= 1) {
            return *xcb_res_client_id_value_value(it.data);
        }
    }
    return 0;
}

const DesktopEntryIndex& X11FrontmostAppMonitor::entries()
{
    if (!m_index || m_index->isStale()) {
        m_index = DesktopEntryIndex::load(m_applicationDirectories);
    }
    return *m_index;
}

void X11FrontmostAppMonitor::connectionLost()
{
    Log::write(
        QStringLiteral("⚠️ [Apps] Lost the X display: the application in front is no longer followed"));
    m_settle.stop();
    disconnectDisplay();
}

} // namespace lirn::platform
