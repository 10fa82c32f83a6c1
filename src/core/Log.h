#pragma once

#include <QString>

#include <functional>

namespace lirn {

// One line per event on standard output. Lines carry their own emoji and [Tag] prefix.
// Never pass a token, code, verifier or password here.
class Log
{
public:
    static void write(const QString& line);

    // Outside text (a URL's values, a server's message) made safe to put into a line: control
    // characters and line separators are dropped so it cannot forge or split log lines.
    static QString printable(QStringView text);

    using Sink = std::function<void(const QString&)>;
    // Extra receiver of every line (tests capture with LogCapture); returns the previous one.
    static Sink setSink(Sink sink);
};

} // namespace lirn
