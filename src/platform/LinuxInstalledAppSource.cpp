#include "platform/LinuxInstalledAppSource.h"

#include "platform/AppBundleScanner.h"
#include "platform/AppCategory.h"
#include "platform/DesktopEntryIndex.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace lirn::platform {

LinuxInstalledAppSource::LinuxInstalledAppSource()
    : LinuxInstalledAppSource(AppBundleScanner::defaultFolders(), DesktopEntryIndex::defaultDirectories())
{}

LinuxInstalledAppSource::LinuxInstalledAppSource(QStringList bundleFolders,
                                                 QStringList applicationDirectories)
    : m_bundleFolders(std::move(bundleFolders))
    , m_applicationDirectories(std::move(applicationDirectories))
{}

QList<InstalledApp> LinuxInstalledAppSource::scanInstalledApplications() const
{
    QSet<QString> seen;
    QList<InstalledApp> apps = AppBundleScanner::scan(m_bundleFolders, seen);
    const DesktopEntryIndex index = DesktopEntryIndex::load(m_applicationDirectories);
    for (const DesktopEntry& entry : index.entries()) {
        if (!entry.isListed() || entry.name.isEmpty() || seen.contains(entry.id)) {
            continue;
        }
        seen.insert(entry.id);
        apps.append(InstalledApp{
            .name = entry.name,
            .bundleIdentifier = entry.id,
            .icon = entry.icon,
            .category = AppCategory::fromDesktopCategories(entry.categories),
        });
    }
    sortByName(apps);
    return apps;
}

void LinuxInstalledAppSource::sortByName(QList<InstalledApp>& apps)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const InstalledApp& a, const InstalledApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
}

} // namespace lirn::platform
