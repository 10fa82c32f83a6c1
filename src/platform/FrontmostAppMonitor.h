#pragma once

#include <QObject>
#include <QString>

namespace lirn::platform {

// The application whose window is in front. id is the same identifier the installed-app list
// uses (a desktop-entry id, or "wmclass:<class>" for a window without one).
struct AppIdentity
{
    QString id;
    // Display name; the id when the application has none.
    QString name;
    // Process id of the window's owner; 0 when the window does not tell.
    qint64 pid = 0;

    bool operator==(const AppIdentity&) const = default;
};

// Reports each change of the frontmost application. The shell installs the desktop's monitor at
// start-up; until then (and on desktops that cannot tell) nothing is reported.
class FrontmostAppMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False when the desktop publishes no active window (no EWMH window manager).
    virtual bool isSupported() const = 0;

    // The installed monitor, or nullptr.
    static FrontmostAppMonitor* instance();
    static void setInstance(FrontmostAppMonitor* monitor);

signals:
    void activated(const lirn::platform::AppIdentity& app);
};

} // namespace lirn::platform
