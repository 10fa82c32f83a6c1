#include "core/LogCapture.h"

#include "core/Log.h"

namespace lirn {

LogCapture::LogCapture()
{
    Log::setSink([this](const QString& line) {
        const std::lock_guard lock(m_mutex);
        m_lines.append(line);
    });
}

LogCapture::~LogCapture()
{
    Log::setSink({});
}

QStringList LogCapture::lines() const
{
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

bool LogCapture::contains(const QString& line) const
{
    return lines().contains(line);
}

bool LogCapture::containsPrefix(const QString& prefix) const
{
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(), [&prefix](const QString& l) { return l.startsWith(prefix); });
}

void LogCapture::clear()
{
    const std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace lirn
