#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirn::platform {

// The [Desktop Entry] group of one .desktop file, read by hand: QSettings would mangle its
// lists, escapes and localised keys.
struct DesktopEntry
{
    // The desktop-file id without ".desktop": the path below the applications folder with "/"
    // turned into "-" ("org.gnome.Nautilus", "kde4-kate").
    QString id;
    QString path;
    QString type;
    // Name in the user's language when the entry has one, else the plain Name.
    QString name;
    QString icon;
    QStringList categories;
    QString startupWMClass;
    QString exec;
    QString tryExec;
    bool noDisplay = false;
    bool hidden = false;
    // False when an autostart entry is switched off (X-GNOME-Autostart-enabled=false).
    bool autostartEnabled = true;

    // An application the user is meant to see in menus.
    bool isListed() const { return type == QLatin1String("Application") && !hidden && !noDisplay; }
    // The program that Exec starts (its first word, after an "env" and its assignments).
    QString execProgram() const;

    // locale is the user's ("de_DE"); Name[de_DE] wins over Name[de] over Name.
    static std::optional<DesktopEntry> parse(const QByteArray& content, const QString& locale,
                                             QString* error = nullptr);
    // Reads and parses a file; the error tells why a file was refused.
    static std::optional<DesktopEntry> load(const QString& path, const QString& id, const QString& locale,
                                            QString* error = nullptr);
};

} // namespace lirn::platform
