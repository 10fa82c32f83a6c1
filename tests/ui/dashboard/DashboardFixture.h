#pragma once

#include "analytics/AnalyticsStore.h"
#include "core/DayChangeMonitor.h"
#include "core/Settings.h"
#include "platform/ShellWindows.h"
#include "session/UserSession.h"
#include "shell/AppDelegate.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/SessionViewContext.h"
#include "shell/ShellFixture.h"
#include "shell/ShellWindowsAdapter.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeDisplaySession.h"
#include "support/FakeGlobalShortcut.h"
#include "support/FakeSecretStore.h"
#include "sync/AuthManager.h"
#include "sync/Keychain.h"
#include "sync/SyncStore.h"
#include "ui/components/ViewContext.h"

#include <QCoroTask>

#include <memory>

namespace lirn::test {

// The shell's managers offscreen beside a main panel, a signed-out placeholder session's stores,
// a sign-in manager on a fake keychain, the shortcut on a fake grab and an X11 session.
class DashboardFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        platform::ShellWindows::setInstance(&shellWindows);
        auth.setIsRestoringSession(false);
    }

    void TearDown() override
    {
        platform::ShellWindows::setInstance(nullptr);
        ShellFixture::TearDown();
    }

    ViewContext context()
    {
        ViewContext context = sessionViewContext(*session);
        context.auth = &auth;
        context.sidePanels = &sidePanels;
        context.windowManager = &windows;
        context.hotkey = &hotkey;
        context.displaySession = &display;
        context.dayChange = &dayChange;
        context.quit = [this] { ++quits; };
        return context;
    }

    static void setFlag(const char* key, bool value)
    {
        Settings::instance().setValue(QString::fromLatin1(key), value);
    }

    // Past the explainer and signed in: the dashboard shows its main column.
    void signIn()
    {
        setFlag(AppDelegate::kHasSeenExplainerKey, true);
        const SupabaseSession stored{QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt,
                                     SupabaseUser{QUuid::createUuid(), QStringLiteral("ada@example.com")}};
        secrets->put(kSessionAccount, stored.toJsonBytes());
        QCoro::waitFor(auth.restoreSession());
    }

    QStringList openPanels() const { return sidePanels.activeWindowIds(); }

    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    ShellWindowsAdapter shellWindows{windows, sidePanels};
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
    AuthManager auth{AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}}};
    FakeGlobalShortcut shortcut;
    GlobalHotkeyManager hotkey{&shortcut, &windows};
    FakeDisplaySession display;
    DayChangeMonitor dayChange;
    int quits = 0;
};

} // namespace lirn::test
