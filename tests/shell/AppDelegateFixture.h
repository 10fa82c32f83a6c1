#pragma once

// A started AppDelegate on fakes: a shortcut, a desktop, an updater and a sign-in manager without a
// backend, and a Log sink that writes every line into the same event list as the fakes and the
// steps of the delegate.
#include "FakeAppSession.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Settings.h"
#include "model/Appearance.h"
#include "platform/InstanceGuard.h"
#include "shell/AppDelegate.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/LirnPanel.h"
#include "shell/MainScreen.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/TimerPanel.h"
#include "shell/UpdaterManager.h"
#include "shell/WindowManager.h"
#include "support/FakeGlobalShortcut.h"
#include "support/FakeSecretStore.h"
#include "support/FakeUpdater.h"
#include "support/FakeWorkspaceMonitor.h"
#include "support/QStringPrinter.h"
#include "support/TempSettings.h"
#include "sync/AuthManager.h"
#include "sync/Keychain.h"
#include "ui/components/AppTheme.h"
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace lirn::test {

inline const QUuid kUserA("{6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B}");
inline const QUuid kUserB("{0B9E8D7C-6A5F-4E3D-9C2B-1A0F9E8D7C6B}");
inline const QString kIdA = QStringLiteral("6F1C2B7A-3D4E-4F50-8A6B-7C8D9E0F1A2B");
inline const QString kIdB = QStringLiteral("0B9E8D7C-6A5F-4E3D-9C2B-1A0F9E8D7C6B");
inline const QString kPlaceholder = QStringLiteral("__placeholder__");

// Writes the name of every step it takes into the event list before taking it.
class RecordingAppDelegate : public AppDelegate
{
public:
    RecordingAppDelegate(Dependencies dependencies, QStringList& events)
        : AppDelegate(std::move(dependencies))
        , m_events(events)
    {}

#define LIRN_RECORD_STEP(name)                                                                               \
    void name() override                                                                                     \
    {                                                                                                        \
        m_events.append(QStringLiteral("step " #name));                                                      \
        AppDelegate::name();                                                                                 \
    }

protected:
    LIRN_RECORD_STEP(createUpdater)
    LIRN_RECORD_STEP(applyAppearance)
    LIRN_RECORD_STEP(buildMainPanel)
    LIRN_RECORD_STEP(buildPlaceholderSession)
    LIRN_RECORD_STEP(showMainPanel)
    LIRN_RECORD_STEP(setupTimerWindow)
    LIRN_RECORD_STEP(setupHandleWindow)
    LIRN_RECORD_STEP(preloadSound)
    LIRN_RECORD_STEP(setupGlobalHotkey)
    LIRN_RECORD_STEP(setupKeyRestoreMonitor)
    LIRN_RECORD_STEP(setupDistributedObservers)
    LIRN_RECORD_STEP(registerObservers)
    LIRN_RECORD_STEP(restoreSignIn)
    LIRN_RECORD_STEP(startFinalSync)
    LIRN_RECORD_STEP(stopGlobalHotkey)
    LIRN_RECORD_STEP(removeEventMonitors)
    LIRN_RECORD_STEP(tearDownSession)
#undef LIRN_RECORD_STEP

private:
    QStringList& m_events;
};

inline SupabaseSession sessionFor(const QUuid& user, const QString& token = QStringLiteral("access"))
{
    return SupabaseSession{token, QStringLiteral("refresh"), std::nullopt,
                           SupabaseUser{user, QStringLiteral("ada@example.com")}};
}

class AppDelegateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainScreen::setSource([] { return MainScreen{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 875)}; });
        Log::setSink([this](const QString& line) { events.append(QStringLiteral("log ") + line); });
    }

    void TearDown() override
    {
        Log::setSink({});
        delegate.reset();
        MainScreen::setSource({});
    }

    void makeDelegate()
    {
        AppDelegate::Dependencies dependencies;
        dependencies.sessions = sessions;
        dependencies.auth = &auth;
        dependencies.windowManager = &windows;
        dependencies.hotkey = &hotkey;
        dependencies.workspace = &workspace;
        dependencies.updaterManager = [this]() -> UpdaterManager& {
            if (!updater) {
                updater = std::make_unique<UpdaterManager>(std::make_unique<FakeUpdater>(events));
            }
            return *updater;
        };
        dependencies.preloadSound = [this] { events.append(QStringLiteral("preload sound")); };
        delegate = std::make_unique<RecordingAppDelegate>(std::move(dependencies), events);
    }

    // Started, with the events of start-up itself cleared.
    void startQuietly()
    {
        makeDelegate();
        delegate->applicationDidFinishLaunching();
        QTest::qWait(0);
        events.clear();
    }

    // The sign-in manager finds this session stored and announces it.
    void restoreAs(const SupabaseSession& session)
    {
        secrets->put(kSessionAccount, session.toJsonBytes());
        QCoro::waitFor(auth.restoreSession());
    }

    void signOut() { QCoro::waitFor(auth.signOut()); }

    // The events without what becoming active did: when the offscreen platform activates the
    // app is up to it.
    QStringList eventsWithoutActivation() const
    {
        QStringList found;
        bool afterActivation = false;
        for (const QString& event : events) {
            const bool activation =
                event == QStringLiteral("log 🖥️ [Sync] App became active - triggering foreground sync");
            if (!activation && !(afterActivation && event.endsWith(QStringLiteral(": sync")))) {
                found.append(event);
            }
            afterActivation = activation;
        }
        return found;
    }

    TempSettings settings;
    QStringList events;
    std::shared_ptr<FakeSecretStore> secrets = std::make_shared<FakeSecretStore>();
    // No usable backend: nothing here reaches a network.
    AuthManager auth{AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}}};
    // Fake sessions unless a test sets another factory before it starts the delegate.
    std::shared_ptr<AppSessionFactory> sessions = std::make_shared<FakeAppSessionFactory>(events);
    SlidingPanelWindowManager sidePanels{&windows};
    WindowManager windows{&sidePanels};
    FakeGlobalShortcut shortcut;
    GlobalHotkeyManager hotkey{&shortcut, &windows};
    FakeWorkspaceMonitor workspace;
    std::unique_ptr<UpdaterManager> updater;
    std::unique_ptr<RecordingAppDelegate> delegate;
};

} // namespace lirn::test
