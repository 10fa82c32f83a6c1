#include "platform/DisplaySession.h"

#include <QString>
#include <QtGlobal>

namespace lirn::platform {

DisplaySession& DisplaySession::current()
{
    static EnvironmentDisplaySession session;
    return session;
}

bool EnvironmentDisplaySession::isWayland() const
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) ==
               0;
}

} // namespace lirn::platform
