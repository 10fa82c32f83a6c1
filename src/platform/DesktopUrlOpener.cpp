#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace lirn::platform {

bool DesktopUrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace lirn::platform
