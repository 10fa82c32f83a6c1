#pragma once

#include "platform/InstalledApp.h"

#include <QHash>
#include <QIcon>

namespace lirn::platform {

// Turns an installed application's icon (a theme name or an image path) into an image, on the
// main thread and only when a view asks for it. Results are kept.
class AppIconProvider
{
public:
    // The application's icon; the theme's generic application icon when it has none that loads.
    QIcon icon(const InstalledApp& app);

private:
    QHash<QString, QIcon> m_cache;
};

} // namespace lirn::platform
