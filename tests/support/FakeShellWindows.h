#pragma once

#include "platform/ShellWindows.h"

#include <QStringList>

namespace lirn::test {

// Records what the stores ask of the shell's windows; installed while it lives.
class FakeShellWindows : public platform::ShellWindows
{
public:
    FakeShellWindows() { platform::ShellWindows::setInstance(this); }
    ~FakeShellWindows() override { platform::ShellWindows::setInstance(nullptr); }

    void expandMainPanel() override { ++expandCount; }
    QStringList openSidePanelIds() const override { return openPanels; }
    void closeSidePanelImmediately(const QString& id) override
    {
        if (openPanels.removeAll(id) > 0) {
            closedPanels.append(id);
        }
    }

    int expandCount = 0;
    QStringList openPanels;
    QStringList closedPanels;
};

} // namespace lirn::test
