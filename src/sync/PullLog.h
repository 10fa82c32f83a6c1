#pragma once

#include "core/Log.h"

#include <QString>

namespace lirn {

// One line of the pull's log, under its tag.
inline void logPull(const QString& line)
{
    Log::write(QStringLiteral("⬇️ [Pull] ") + line);
}

} // namespace lirn
