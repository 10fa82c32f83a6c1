#pragma once

#include "platform/InstalledApp.h"

#include <QList>

namespace lirn::platform {

// Lists the installed applications. A pure function of the file system: it keeps no state
// between calls and may run on any thread.
class InstalledAppSource
{
public:
    virtual ~InstalledAppSource() = default;

    // Sorted by name (case-insensitively, in the user's locale); equal names keep scan order.
    virtual QList<InstalledApp> scanInstalledApplications() const = 0;
};

} // namespace lirn::platform
