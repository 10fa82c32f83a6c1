#pragma once

#include "platform/DesktopEntry.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace lirn::platform {

// Every desktop entry of the XDG applications folders, one per id: the folder listed first wins
// ($XDG_DATA_HOME before $XDG_DATA_DIRS), as menus do. Maps a window to its application.
class DesktopEntryIndex
{
public:
    // The applications folders in precedence order (~/.local/share/applications,
    // /usr/local/share/applications, /usr/share/applications, or as $XDG_* set them).
    static QStringList defaultDirectories();

    // Entries that cannot be read are left out with a log line.
    static DesktopEntryIndex load(const QStringList& directories);

    // In precedence order, ids ascending within one folder; hidden (deleted) entries included.
    const QList<DesktopEntry>& entries() const { return m_entries; }

    // True when a folder was created, removed or changed since the index was loaded.
    bool isStale() const;

    // The entry of a window, tried in this order: StartupWMClass equal to the window's class or
    // instance; an id equal to either, ignoring case, also by its last dotted part
    // ("org.gnome.Nautilus" for "nautilus"); an Exec or TryExec program equal to the process's
    // executable (by file name when the entry gives a bare name). Hidden entries never match.
    std::optional<DesktopEntry> resolveWindow(const QString& wmClass, const QString& wmInstance,
                                              const QString& executable) const;

private:
    QStringList m_directories;
    QList<QDateTime> m_stamps;
    QList<DesktopEntry> m_entries;
};

} // namespace lirn::platform
