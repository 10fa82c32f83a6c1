#include "core/Log.h"

#include <cstdio>
#include <mutex>

namespace lirn {

namespace {

std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink()
{
    static Log::Sink sink;
    return sink;
}

} // namespace

void Log::write(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    const std::lock_guard lock(logMutex());
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (currentSink()) {
        currentSink()(line);
    }
}

Log::Sink Log::setSink(Sink sink)
{
    const std::lock_guard lock(logMutex());
    std::swap(currentSink(), sink);
    return sink;
}

} // namespace lirn
