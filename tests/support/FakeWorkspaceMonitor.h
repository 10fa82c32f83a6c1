#pragma once

#include "platform/WorkspaceMonitor.h"

namespace lirn::test {

// A desktop whose full-screen state a test sets and whose signals it emits.
class FakeWorkspaceMonitor : public platform::WorkspaceMonitor
{
public:
    bool frontmostWindowIsFullScreen() const override { return fullScreen; }
    void switchSpace() { emit activeSpaceChanged(); }
    void setShowingDesktop(bool showing)
    {
        showingDesktop = showing;
        emit showingDesktopChanged(showing);
    }
    void leaveShowingDesktop() override
    {
        if (showingDesktop) {
            ++leaveRequests;
        }
    }

    bool fullScreen = false;
    bool showingDesktop = false;
    int leaveRequests = 0;
};

} // namespace lirn::test
