#pragma once

#include "platform/DesktopEntryIndex.h"
#include "platform/FrontmostAppMonitor.h"

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;
class QSocketNotifier;

namespace lirn::platform {

// Follows _NET_ACTIVE_WINDOW on the root window over a connection of its own (independent of
// the toolkit's) and reports the application of each newly active window, identified through
// its desktop entry. Without an X display it stays silent; without an EWMH window manager it
// reports unsupported.
class X11FrontmostAppMonitor : public FrontmostAppMonitor
{
    Q_OBJECT

public:
    // Window managers clear the active window for a few milliseconds on every switch.
    static constexpr std::chrono::milliseconds kSettleTime{100};

    // display: an X display name, or empty for $DISPLAY.
    explicit X11FrontmostAppMonitor(
        const QString& display = {},
        QStringList applicationDirectories = DesktopEntryIndex::defaultDirectories(),
        QObject* parent = nullptr);
    ~X11FrontmostAppMonitor() override;

    bool isSupported() const override;
    // The application of the window active now; nothing when none is or it cannot be told.
    std::optional<AppIdentity> activeApplication();

private:
    struct Ewmh;

    void readEvents();
    void reportActiveApplication();
    std::optional<AppIdentity> identify(std::uint32_t window);
    std::uint32_t processOf(std::uint32_t window);
    const DesktopEntryIndex& entries();
    void connectionLost();
    void disconnectDisplay();

    xcb_connection_t* m_connection = nullptr;
    std::unique_ptr<Ewmh> m_ewmh;
    int m_screen = 0;
    std::uint32_t m_root = 0;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_settle;
    QStringList m_applicationDirectories;
    std::optional<DesktopEntryIndex> m_index;
    std::optional<AppIdentity> m_lastReported;
};

} // namespace lirn::platform
