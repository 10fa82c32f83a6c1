#pragma once

#include <QtGlobal>

#include <optional>

namespace lirn::platform {

// How long this process has existed, by the kernel's own record of its start: a time that includes
// loading the libraries, which a clock started in main() would miss. The kernel keeps the start in
// clock ticks, so the figure is good to about 10 ms.
class ProcessUptime
{
public:
    // Milliseconds since the process was started; nothing where the system does not tell.
    static std::optional<qint64> milliseconds();
};

} // namespace lirn::platform
