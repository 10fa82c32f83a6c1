#include "platform/ShellWindows.h"

namespace lirn::platform {

namespace {

ShellWindows*& installedWindows()
{
    static ShellWindows* windows = nullptr;
    return windows;
}

} // namespace

ShellWindows* ShellWindows::instance()
{
    return installedWindows();
}

void ShellWindows::setInstance(ShellWindows* windows)
{
    installedWindows() = windows;
}

} // namespace lirn::platform
