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

    using Sink = std::function<void(const QString&)>;
    // Extra receiver of every line (tests capture with LogCapture); returns the previous one.
    static Sink setSink(Sink sink);
};

} // namespace lirn
