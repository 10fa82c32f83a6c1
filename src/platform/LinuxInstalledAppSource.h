#pragma once

#include "platform/InstalledAppSource.h"

#include <QStringList>

namespace lirn::platform {

// The installed applications of a Linux desktop: application bundles in the bundle folders,
// then the listed desktop entries of the XDG applications folders (hidden and NoDisplay ones
// left out), an identifier found twice counting once, with its first finding.
class LinuxInstalledAppSource : public InstalledAppSource
{
public:
    // The default bundle folders and the user's XDG applications folders.
    LinuxInstalledAppSource();
    LinuxInstalledAppSource(QStringList bundleFolders, QStringList applicationDirectories);

    QList<InstalledApp> scanInstalledApplications() const override;

    // Sorts by name, case-insensitively in the user's locale; equal names keep their order.
    static void sortByName(QList<InstalledApp>& apps);

private:
    QStringList m_bundleFolders;
    QStringList m_applicationDirectories;
};

} // namespace lirn::platform
