#include "platform/XdgAutostartLoginItem.h"

#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lirn::platform {

namespace {

// Characters that make an Exec argument need quotes, and those escaped inside the quotes.
const QString kReservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
const QString kEscapedInQuotes = QStringLiteral("\"`$\\");

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString entryPath, QString executable)
    : m_entryPath(std::move(entryPath))
    , m_executable(std::move(executable))
{}

XdgAutostartLoginItem::XdgAutostartLoginItem()
    : XdgAutostartLoginItem(defaultEntryPath(), QCoreApplication::applicationFilePath())
{}

QString XdgAutostartLoginItem::defaultEntryPath()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || QDir::isRelativePath(configHome)) {
        configHome = QDir::homePath() + QStringLiteral("/.config");
    }
    return configHome + QStringLiteral("/autostart/lirn.desktop");
}

QString XdgAutostartLoginItem::execArgument(const QString& executable)
{
    const bool needsQuotes = std::any_of(executable.begin(), executable.end(),
                                         [](QChar c) { return kReservedCharacters.contains(c); });
    if (!needsQuotes) {
        return executable;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : executable) {
        if (kEscapedInQuotes.contains(c)) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QByteArray XdgAutostartLoginItem::entryContent(const QString& executable)
{
    // A backslash is itself escaped in a desktop file's string values.
    QString exec = execArgument(executable);
    exec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    const QString content = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Lirn\n"
                                           "Exec=%1\n"
                                           "Terminal=false\n"
                                           "X-GNOME-Autostart-enabled=true\n")
                                .arg(exec);
    return content.toUtf8();
}

bool XdgAutostartLoginItem::isEnabled() const
{
    const std::optional<DesktopEntry> entry =
        DesktopEntry::load(m_entryPath, QStringLiteral("lirn"), QString());
    return entry && !entry->hidden && entry->autostartEnabled;
}

std::optional<QString> XdgAutostartLoginItem::setEnabled(bool enabled)
{
    return enabled ? writeEntry() : removeEntry();
}

std::optional<QString> XdgAutostartLoginItem::writeEntry() const
{
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("Cannot create the folder %1").arg(folder);
    }
    QSaveFile file(m_entryPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    file.write(entryContent(m_executable));
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItem::removeEntry() const
{
    QFile file(m_entryPath);
    if (!file.exists() || file.remove()) {
        return std::nullopt;
    }
    return file.errorString();
}

} // namespace lirn::platform
