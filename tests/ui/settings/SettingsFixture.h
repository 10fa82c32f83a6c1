#pragma once

#include "core/Settings.h"
#include "session/UserSession.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/ShellFixture.h"
#include "shell/UpdaterManager.h"
#include "support/FakeGlobalShortcut.h"
#include "support/FakeLoginItem.h"
#include "support/FakeSecretStore.h"
#include "support/FakeUpdater.h"
#include "support/RecordingUrlOpener.h"
#include "sync/AuthManager.h"
#include "sync/Keychain.h"
#include "sync/SyncStore.h"
#include "ui/components/ViewContext.h"

#include <QCoroTask>
#include <QUuid>

#include <memory>

namespace lirn::test {

// The shell's windows offscreen, a signed-out placeholder session, a sign-in manager on a fake
// keychain, the shortcut on a fake grab, and fakes for launch at login, the browser and updates.
class SettingsFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auth.setIsRestoringSession(false);
    }

    ViewContext context()
    {
        ViewContext context;
        context.syncStore = &session->syncStore();
        context.auth = &auth;
        context.sidePanels = &sidePanels;
        context.windowManager = &windows;
        context.hotkey = &hotkey;
        context.updater = &updater;
        context.urlOpener = &urls;
        context.loginItem = &loginItem;
        context.quit = [this] { ++quits; };
        return context;
    }

    void signIn(const std::optional<QString>& email)
    {
        const SupabaseSession stored{QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt,
                                     SupabaseUser{QUuid::createUuid(), email}};
        secrets->put(kSessionAccount, stored.toJsonBytes());
        QCoro::waitFor(auth.restoreSession());
    }

    static bool flag(const char* key)
    {
        return Settings::instance().boolValue(QString::fromLatin1(key), false);
    }

    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
    AuthManager auth{AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}}};
    FakeGlobalShortcut shortcut;
    GlobalHotkeyManager hotkey{&shortcut, &windows};
    FakeLoginItem loginItem;
    RecordingUrlOpener urls;
    QStringList updaterEvents;
    UpdaterManager updater{std::make_unique<FakeUpdater>(updaterEvents)};
    int quits = 0;
};

} // namespace lirn::test
