#pragma once

#include <QCoreApplication>
#include <QString>

namespace lirn {

// What the buttons that would open the system's privacy settings explain instead: on Linux the
// desktop grants nothing.
inline QString shortcutAccessNote()
{
    return QCoreApplication::translate(
        "ShortcutAccessNote",
        "Nothing to grant here: on an X11 desktop the shortcut works everywhere as soon "
        "as Lirn runs. On Wayland it works only while an X11 window has the keyboard.");
}

} // namespace lirn
