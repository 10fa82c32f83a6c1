#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

namespace lirn {

// Collects every log line written while it lives (for tests).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& line) const;
    bool containsPrefix(const QString& prefix) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace lirn
