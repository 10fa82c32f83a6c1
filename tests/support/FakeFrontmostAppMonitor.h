#pragma once

#include "platform/FrontmostAppMonitor.h"

namespace lirn::test {

// Reports the applications a test brings to the front; installed while it lives.
class FakeFrontmostAppMonitor : public platform::FrontmostAppMonitor
{
public:
    FakeFrontmostAppMonitor() { platform::FrontmostAppMonitor::setInstance(this); }
    ~FakeFrontmostAppMonitor() override { platform::FrontmostAppMonitor::setInstance(nullptr); }

    bool isSupported() const override { return supported; }

    void activate(const QString& id, const QString& name, qint64 pid = 0) { emit activated({id, name, pid}); }

    bool supported = true;
};

} // namespace lirn::test
