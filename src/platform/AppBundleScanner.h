#pragma once

#include "platform/InstalledApp.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace lirn::platform {

// Application bundles ("Name.app/Contents/Info.plist", XML or binary property lists) found
// directly inside a list of folders.
class AppBundleScanner
{
public:
    // "/Applications", "/Applications/Utilities", "/System/Applications",
    // "/System/Applications/Utilities" and "Applications" in the home folder.
    static QStringList defaultFolders();

    // The bundles of each folder in folder order, unsorted. A bundle whose identifier is in seen
    // is skipped (the first one found wins); each listed identifier is added to seen. Folders that
    // cannot be listed and bundles without a readable identifier or name are skipped.
    static QList<InstalledApp> scan(const QStringList& folders, QSet<QString>& seen);
};

} // namespace lirn::platform
