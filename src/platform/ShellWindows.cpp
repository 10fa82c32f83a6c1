#include "platform/ShellWindows.h"

namespace lirn::platform {

namespace {

ShellWindows*& installed()
{
    static ShellWindows* windows = nullptr;
    return windows;
}

} // namespace

ShellWindows* ShellWindows::instance()
{
    return installed();
}

void ShellWindows::setInstance(ShellWindows* windows)
{
    installed() = windows;
}

} // namespace lirn::platform
