#include "platform/FrontmostAppMonitor.h"

#include <QPointer>

namespace lirn::platform {

namespace {

QPointer<FrontmostAppMonitor>& installed()
{
    static QPointer<FrontmostAppMonitor> monitor;
    return monitor;
}

} // namespace

FrontmostAppMonitor* FrontmostAppMonitor::instance()
{
    return installed();
}

void FrontmostAppMonitor::setInstance(FrontmostAppMonitor* monitor)
{
    installed() = monitor;
}

} // namespace lirn::platform
