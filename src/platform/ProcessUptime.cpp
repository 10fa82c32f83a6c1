#include "platform/ProcessUptime.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <ctime>
#include <unistd.h>

namespace lirn::platform {

namespace {

// Field 22 of /proc/self/stat: the start in clock ticks after boot. The name before it (field 2)
// may hold spaces and parentheses, so the fields are counted from its closing parenthesis.
std::optional<qint64> startTicksAfterBoot()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = stat.readAll();
    const qsizetype nameEnd = text.lastIndexOf(')');
    if (nameEnd < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = text.mid(nameEnd + 2).split(' ');
    constexpr qsizetype kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 ticks = fields[kStartTimeAfterName].toLongLong(&ok);
    return ok ? std::optional<qint64>(ticks) : std::nullopt;
}

} // namespace

std::optional<qint64> ProcessUptime::milliseconds()
{
    const std::optional<qint64> startTicks = startTicksAfterBoot();
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now = {};
    if (!startTicks || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    const qint64 nowMs = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    return nowMs - *startTicks * 1000 / ticksPerSecond;
}

} // namespace lirn::platform
