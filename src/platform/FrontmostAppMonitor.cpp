#include "platform/FrontmostAppMonitor.h"

#include <QPointer>

namespace lirn::platform {

namespace {

QPointer<FrontmostAppMonitor>& installedMonitor()
{
    static QPointer<FrontmostAppMonitor> monitor;
    return monitor;
}

} // namespace

FrontmostAppMonitor* FrontmostAppMonitor::instance()
{
    return installedMonitor();
}

void FrontmostAppMonitor::setInstance(FrontmostAppMonitor* monitor)
{
    installedMonitor() = monitor;
}

} // namespace lirn::platform
