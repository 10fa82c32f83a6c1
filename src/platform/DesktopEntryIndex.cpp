/*
 * Indexes the .desktop entries found below a list of folders and matches windows to them. load
 * walks the folders in order, gives each file an id from its relative path, keeps the first
 * readable entry of each id and records each folder's modification time. isStale compares those
 * times with the folders as they are now. resolveWindow tries three rules in turn against the kept
 * entries.
 */
#include "platform/DesktopEntryIndex.h"

#include "core/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace lirn::platform {

namespace {

const QString kSuffix = QStringLiteral(".desktop");

// A missing folder gives a null time, so a folder appearing or vanishing also changes its stamp.
QDateTime folderStamp(const QString& directory)
{
    const QFileInfo info(directory);
    return info.isDir() ? info.lastModified() : QDateTime();
}

// Relative paths of the .desktop files below a folder, sorted so that the index does not depend
// on the order the file system lists them in.
QStringList desktopFiles(const QString& directory)
{
    QStringList files;
    const QDir root(directory);
    // Subfolders are searched too, since ids encode the path below the folder.
    QDirIterator it(directory, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(root.relativeFilePath(it.next()));
    }
    files.sort();
    return files;
}

QString idOf(const QString& relativePath)
{
    // The name filter guarantees the suffix. "kde4/kate.desktop" gives "kde4-kate".
    QString id = relativePath.chopped(kSuffix.size());
    id.replace(QLatin1Char('/'), QLatin1Char('-'));
    return id;
}

bool sameName(const QString& a, const QString& b)
{
    // An empty name never matches.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool idMatches(const QString& id, const QString& name)
{
    // The id's last dot-separated part also counts: "org.gnome.Nautilus" matches a window class of
    // "nautilus".
    return sameName(id, name) || sameName(id.section(QLatin1Char('.'), -1), name);
}

bool programMatches(const QString& program, const QString& executable)
{
    if (program.isEmpty() || executable.isEmpty()) {
        return false;
    }
    if (QDir::isAbsolutePath(program)) {
        // Links such as /usr/bin/app -> /usr/lib/app/app name the same program.
        const QString canonical = QFileInfo(program).canonicalFilePath();
        // A program named by an absolute path matches when it is the same string or resolves to
        // the same canonical file.
        return program == executable ||
               (!canonical.isEmpty() && canonical == QFileInfo(executable).canonicalFilePath());
    }
    // A bare program name matches the executable's file name: "firefox" matches
    // "/usr/lib/firefox/firefox".
    return program == QFileInfo(executable).fileName();
}

} // namespace

QStringList DesktopEntryIndex::defaultDirectories()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

DesktopEntryIndex DesktopEntryIndex::load(const QStringList& directories)
{
    DesktopEntryIndex index;
    // m_directories and m_stamps are parallel, one stamp for each folder at the same index, which
    // isStale relies on.
    index.m_directories = directories;
    const QString locale = QLocale::system().name();
    // seen spans all folders, so an entry in an earlier folder hides one of the same id in a later
    // folder.
    QSet<QString> seen;
    for (const QString& directory : directories) {
        index.m_stamps.append(folderStamp(directory));
        for (const QString& relative : desktopFiles(directory)) {
            const QString id = idOf(relative);
            if (seen.contains(id)) {
                continue;
            }
            const QString path = QDir(directory).filePath(relative);
            QString error;
            // A damaged entry leaves the place to one of the same id further down the list.
            if (auto entry = DesktopEntry::load(path, id, locale, &error)) {
                seen.insert(id);
                index.m_entries.append(std::move(*entry));
            } else {
                Log::write(QStringLiteral("⚠️ [Apps] Skipped desktop entry %1: %2")
                               .arg(Log::printable(path), Log::printable(error)));
            }
        }
    }
    return index;
}

bool DesktopEntryIndex::isStale() const
{
    for (qsizetype i = 0; i < m_directories.size(); ++i) {
        if (folderStamp(m_directories[i]) != m_stamps[i]) {
            return true;
        }
    }
    return false;
}

std::optional<DesktopEntry> DesktopEntryIndex::resolveWindow(const QString& wmClass,
                                                             const QString& wmInstance,
                                                             const QString& executable) const
{
    // The rules run from strongest to weakest. The first rule with any match decides, and within a
    // rule the earliest entry in index order wins.
    const std::function<bool(const DesktopEntry&)> rules[] = {
        [&](const DesktopEntry& entry) {
            // An empty StartupWMClass never matches, even an empty class or instance.
            return !entry.startupWMClass.isEmpty() &&
                   (entry.startupWMClass == wmClass || entry.startupWMClass == wmInstance);
        },
        [&](const DesktopEntry& entry) {
            return idMatches(entry.id, wmClass) || idMatches(entry.id, wmInstance);
        },
        [&](const DesktopEntry& entry) {
            return programMatches(entry.execProgram(), executable) ||
                   programMatches(entry.tryExec, executable);
        },
    };
    for (const auto& rule : rules) {
        const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const DesktopEntry& entry) {
            // Hidden entries and those whose Type is not Application never match, but NoDisplay
            // entries can.
            return !entry.hidden && entry.type == QLatin1String("Application") && rule(entry);
        });
        if (found != m_entries.cend()) {
            return *found;
        }
    }
    return std::nullopt;
}

} // namespace lirn::platform
