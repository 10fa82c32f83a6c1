#pragma once

#include "platform/LoginItem.h"

#include <QByteArray>
#include <QString>

namespace lirn::platform {

// Launch at login through an XDG autostart entry: the session starts every entry in
// $XDG_CONFIG_HOME/autostart that is not hidden or switched off.
class XdgAutostartLoginItem : public LoginItem
{
public:
    // entryPath: the autostart entry; executable: the program it starts.
    XdgAutostartLoginItem(QString entryPath, QString executable);
    // lirn.desktop in the user's autostart folder, starting the running executable.
    XdgAutostartLoginItem();

    // $XDG_CONFIG_HOME/autostart/lirn.desktop ($HOME/.config when the variable is unset or relative).
    static QString defaultEntryPath();
    // The entry that starts the executable.
    static QByteArray entryContent(const QString& executable);
    // The executable as one Exec argument, quoted when it holds a space or a reserved character.
    static QString execArgument(const QString& executable);

    // The entry exists and neither Hidden=true nor X-GNOME-Autostart-enabled=false turns it off.
    bool isEnabled() const override;
    // Enabling writes the entry (replacing a switched-off one); disabling removes it.
    std::optional<QString> setEnabled(bool enabled) override;

    const QString& entryPath() const { return m_entryPath; }

private:
    std::optional<QString> writeEntry() const;
    std::optional<QString> removeEntry() const;

    QString m_entryPath;
    QString m_executable;
};

} // namespace lirn::platform
