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

QString Log::printable(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const auto category = c.category();
        if (category != QChar::Other_Control && category != QChar::Separator_Line &&
            category != QChar::Separator_Paragraph) {
            result.append(c);
        }
    }
    return result;
}

Log::Sink Log::setSink(Sink sink)
{
    const std::lock_guard lock(logMutex());
    std::swap(currentSink(), sink);
    return sink;
}

} // namespace lirn
