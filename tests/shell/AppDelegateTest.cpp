// The application's start-up, session switching, observers, sign-in callbacks and shutdown, on
// fake sessions, a fake shortcut, desktop and updater and a sign-in manager without a backend.
#include "AppDelegateFixture.h"
#include "support/FakeClock.h"

#include "core/NotificationCenter.h"
#include "model/Appearance.h"
#include "platform/InstanceGuard.h"
#include "ui/components/AppTheme.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

using namespace lirn;
using namespace lirn::test;
using namespace std::chrono_literals;

namespace {

using AppDelegateTest = AppDelegateFixture;

} // namespace

TEST_F(AppDelegateTest, StartsUpInOrderAndRestoresTheSavedSignInAfterwards)
{
    settings->setValue(QStringLiteral("hasSeenExplainer"), true);
    secrets->put(kSessionAccount, sessionFor(kUserA).toJsonBytes());
    makeDelegate();

    delegate->applicationDidFinishLaunching();

    const QStringList startUp{
        "log 🚀 APP LAUNCHED",
        "step createUpdater",
        "updater started",
        "step applyAppearance",
        "step buildMainPanel",
        "step buildPlaceholderSession",
        "build placeholder",
        "__placeholder__: root view",
        "step showMainPanel",
        "step setupTimerWindow",
        "log ⏱️ [TimerY] fullscreen=false visibleFrame.minY=0.0 → y=20.0",
        "__placeholder__: timer view",
        "log ⏱️ Timer window created",
        "step setupHandleWindow",
        "step preloadSound",
        "preload sound",
        "step setupGlobalHotkey",
        "log ⌨️ [Hotkey] X11 key grab running - Super+\\ toggles panel system-wide",
        "step setupKeyRestoreMonitor",
        "step setupDistributedObservers",
        "step registerObservers",
        "step restoreSignIn",
        "log ✅ App startup complete",
    };
    EXPECT_EQ(events, startUp);
    EXPECT_TRUE(secrets->operations().isEmpty()) << "the restore starts only after start-up";
    EXPECT_EQ(windows.window(), delegate->myWindow());
    EXPECT_TRUE(delegate->myWindow()->isOrderedIn());
    ASSERT_NE(delegate->timerWindow(), nullptr);
    EXPECT_FALSE(delegate->timerWindow()->isOrderedIn()) << "the timer window starts hidden";
    EXPECT_NE(windows.handleWindow(), nullptr);
    EXPECT_TRUE(delegate->myWindow()->hasKeyRestoreMonitor());
    EXPECT_TRUE(delegate->dayChangeMonitor().isRunning());

    events.clear();
    ASSERT_TRUE(QTest::qWaitFor([this] { return delegate->userSession()->userId() == kIdA; }, 3000));
    EXPECT_EQ(secrets->operations(), QStringList{"read supabase.session"});
    EXPECT_EQ(eventsWithoutActivation(), (QStringList{
                                             "log 🔄 Auth changed: none → " + kIdA,
                                             "__placeholder__: teardown",
                                             "build session " + kIdA,
                                             kIdA + ": connect distracting apps",
                                             kIdA + ": root view",
                                             kIdA + ": timer view",
                                         }));
}

TEST_F(AppDelegateTest, RestoresNothingUntilTheExplainerHasBeenSeen)
{
    secrets->put(kSessionAccount, sessionFor(kUserA).toJsonBytes());
    ASSERT_TRUE(auth.isRestoringSession());
    startQuietly();

    EXPECT_FALSE(auth.isRestoringSession()) << "nothing is being restored";
    EXPECT_TRUE(secrets->operations().isEmpty()) << "the saved sign-in was not read";
    EXPECT_EQ(delegate->userSession()->userId(), kPlaceholder);
    EXPECT_FALSE(auth.session().has_value());
}

TEST_F(AppDelegateTest, AppearanceFollowsTheSettingAsABooleanOnly)
{
    struct Case
    {
        const char* name;
        std::optional<QVariant> stored;
        Appearance expected;
    };
    const Case cases[] = {
        {"absent", std::nullopt, Appearance::dark},
        {"true", QVariant(true), Appearance::dark},
        {"false", QVariant(false), Appearance::light},
        {"text", QVariant(QStringLiteral("light")), Appearance::dark},
        {"number 0", QVariant(0), Appearance::dark},
        {"number 1", QVariant(1), Appearance::dark},
        {"text 0", QVariant(QStringLiteral("0")), Appearance::dark},
    };
    const QString key = QString::fromLatin1(kIsDarkModeSettingsKey);
    for (const Case& c : cases) {
        if (c.stored) {
            settings->setValue(key, *c.stored);
        } else {
            settings->remove(key);
        }
        EXPECT_EQ(currentAppearance(), c.expected) << c.name;
        // As read back from the file by a later run.
        Settings reread(settings->path());
        Settings::setInstance(&reread);
        EXPECT_EQ(currentAppearance(), c.expected) << c.name << ", read from the file";
        Settings::setInstance(&*settings);
    }

    settings->setValue(key, false);
    ASSERT_EQ(currentAppearance(), Appearance::light);
    startQuietly();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              AppTheme::paletteFor(Appearance::light).color(QPalette::Window));
    settings->setValue(key, true);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              AppTheme::paletteFor(Appearance::dark).color(QPalette::Window))
        << "a change of the setting is applied at once";
}

TEST_F(AppDelegateTest, SwitchesSessionsOnlyWhenTheSignedInUserChanges)
{
    startQuietly();
    const QPointer<QWidget> placeholderView = delegate->myWindow()->contentView();

    NotificationCenter::instance().postAuthSessionDidChange();
    EXPECT_TRUE(eventsWithoutActivation().isEmpty())
        << "still signed out: nothing happens, nothing is logged";
    EXPECT_EQ(delegate->myWindow()->contentView(), placeholderView.data());

    restoreAs(sessionFor(kUserA));
    EXPECT_EQ(delegate->userSession()->userId(), kIdA);
    EXPECT_TRUE(placeholderView.isNull()) << "the root view is rebuilt for the new session";
    const QPointer<QWidget> viewA = delegate->myWindow()->contentView();

    events.clear();
    restoreAs(sessionFor(kUserA, QStringLiteral("refreshed-access")));
    EXPECT_TRUE(eventsWithoutActivation().isEmpty())
        << "a refreshed session of the same user rebuilds nothing";
    EXPECT_EQ(delegate->myWindow()->contentView(), viewA.data());

    restoreAs(sessionFor(kUserB));
    EXPECT_EQ(eventsWithoutActivation(), (QStringList{
                                             "log 🔄 Auth changed: " + kIdA + " → " + kIdB,
                                             kIdA + ": teardown",
                                             "build session " + kIdB,
                                             kIdB + ": connect distracting apps",
                                             kIdB + ": root view",
                                             kIdB + ": timer view",
                                         }))
        << "user A's session is torn down (its database closed) before user B's is built";

    events.clear();
    signOut();
    EXPECT_EQ(eventsWithoutActivation(), (QStringList{
                                             "log 🔄 Auth changed: " + kIdB + " → none",
                                             kIdB + ": teardown",
                                             "build placeholder",
                                             "__placeholder__: connect distracting apps",
                                             "__placeholder__: root view",
                                             "__placeholder__: timer view",
                                         }))
        << "after a sign-out a new placeholder takes over, connected to the distracting-app watch";
    EXPECT_EQ(delegate->userSession()->userId(), kPlaceholder);
}

TEST_F(AppDelegateTest, DayChangeReloadsTheSessionWhateverItIs)
{
    startQuietly();
    delegate->handleDayChange();
    EXPECT_EQ(eventsWithoutActivation(),
              (QStringList{"log 🕛 [DayChange] Midnight rollover — refreshing stores",
                           "__placeholder__: reload for new day"}));

    restoreAs(sessionFor(kUserA));
    events.clear();
    emit delegate->dayChangeMonitor().dayChanged();
    EXPECT_EQ(eventsWithoutActivation(),
              (QStringList{"log 🕛 [DayChange] Midnight rollover — refreshing stores",
                           kIdA + ": reload for new day"}))
        << "the monitor's announcement reaches the handler";
}

TEST_F(AppDelegateTest, BecomingActiveSyncsSignedInSessionsAndRetriesTheShortcut)
{
    shortcut.available = false;
    startQuietly();

    delegate->handleDidBecomeActive();
    EXPECT_EQ(events, QStringList{"log ⌨️ [Hotkey] No X11 display - X11 key grab skipped"})
        << "the placeholder has no sync engine; the shortcut retry still happens";

    restoreAs(sessionFor(kUserA));
    shortcut.available = true;
    events.clear();
    delegate->handleDidBecomeActive();
    EXPECT_EQ(
        events,
        (QStringList{"log 🖥️ [Sync] App became active - triggering foreground sync", kIdA + ": sync",
                     "log ⌨️ [Hotkey] X11 key grab running - Super+\\ toggles panel system-wide"}));
    EXPECT_TRUE(shortcut.isRunning());
}

TEST_F(AppDelegateTest, ShowingThePanelSyncsAtMostOnceAMinute)
{
    ScopedFakeClock clock(utcTime(2026, 2, 10, 10));
    startQuietly();
    const QString syncLine = QStringLiteral("log 🖥️ [Sync] Panel shown - triggering foreground sync");
    const auto showPanel = [&] {
        windows.setPanelState(PanelState::collapsed);
        windows.setPanelState(PanelState::expanded);
    };

    showPanel();
    EXPECT_FALSE(events.contains(syncLine)) << "the placeholder has no sync engine";

    restoreAs(sessionFor(kUserA));
    // Whatever the platform's own activation synced lies a minute back.
    QTest::qWait(50);
    clock->advanceSeconds(AppDelegate::kPanelShownSyncIntervalSeconds);
    events.clear();
    showPanel();
    EXPECT_EQ(eventsWithoutActivation(), (QStringList{syncLine, kIdA + ": sync"}));

    events.clear();
    clock->advanceSeconds(59);
    showPanel();
    EXPECT_EQ(eventsWithoutActivation(), QStringList{}) << "one sync a minute";
    delegate->handleDidBecomeActive();
    EXPECT_TRUE(events.contains(kIdA + ": sync")) << "becoming active itself is not held back";

    events.clear();
    clock->advanceSeconds(AppDelegate::kPanelShownSyncIntervalSeconds);
    showPanel();
    EXPECT_EQ(eventsWithoutActivation(), (QStringList{syncLine, kIdA + ": sync"}));
}

TEST_F(AppDelegateTest, TerminatesInOrder)
{
    struct Case
    {
        const char* name;
        bool signedIn;
        QStringList expected;
    };
    const Case cases[] = {
        {"signed out",
         false,
         {"step startFinalSync", "step stopGlobalHotkey", "step removeEventMonitors", "step tearDownSession",
          "__placeholder__: teardown"}},
        {"signed in",
         true,
         {"step startFinalSync", kIdA + ": sync", "step stopGlobalHotkey", "step removeEventMonitors",
          "step tearDownSession", kIdA + ": teardown"}},
    };
    for (const Case& c : cases) {
        startQuietly();
        if (c.signedIn) {
            restoreAs(sessionFor(kUserA));
            events.clear();
        }
        ASSERT_TRUE(shortcut.isRunning()) << c.name;
        delegate->applicationWillTerminate();
        EXPECT_EQ(eventsWithoutActivation(), c.expected) << c.name;
        EXPECT_FALSE(shortcut.isRunning()) << c.name << ": the shortcut is stopped";
        EXPECT_FALSE(delegate->myWindow()->hasKeyRestoreMonitor()) << c.name;
        delegate.reset();
        signOut();
        events.clear();
    }
}

TEST_F(AppDelegateTest, ForwardedUrlsAreLoggedMaskedAndOnlyLirnOnesGoToSignIn)
{
    QTemporaryDir runtime;
    platform::InstanceGuard primary(runtime.path());
    ASSERT_EQ(primary.acquire(), platform::InstanceGuard::Role::primary);
    startQuietly();
    delegate->applicationWillFinishLaunching(&primary);
    EXPECT_EQ(events, QStringList{"log 🔗 [DeepLink] Single-instance socket URL handler registered"});
    secrets->put(kPkceVerifierAccount, "verifier");
    events.clear();

    // A later launch started by the browser, in another thread: it waits for the answer that
    // this thread's event loop gives.
    const QString folder = runtime.path();
    std::future<bool> forwarded = std::async(std::launch::async, [folder] {
        platform::InstanceGuard second(folder);
        return second.acquire() == platform::InstanceGuard::Role::secondary &&
               second.forward(
                   {"https://example.com/welcome?ref=mail", "LIRN://auth-callback?code=one-time-code"});
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return forwarded.wait_for(0s) == std::future_status::ready; }, 10000));
    EXPECT_TRUE(forwarded.get());

    const QString separator = "log 🔗 [DeepLink] " + QString(33, QChar(0x2500));
    // Sign-in runs on from here and may already have logged its own outcome; that is checked below.
    QStringList deepLinkEvents = eventsWithoutActivation();
    deepLinkEvents.removeIf([](const QString& event) { return !event.contains(u"[DeepLink]"); });
    EXPECT_EQ(deepLinkEvents,
              (QStringList{
                  separator,
                  "log 🔗 [DeepLink] URL hand-over fired with 2 URL(s)",
                  "log 🔗 [DeepLink] Full URL: https://example.com/welcome?ref=***",
                  "log 🔗 [DeepLink] Scheme:   https",
                  "log 🔗 [DeepLink] Host:     example.com",
                  "log 🔗 [DeepLink] Query:    ref=***",
                  "log ⚠️ [DeepLink] GUARD FAILED — scheme 'https' is not 'lirn', skipping",
                  "log 🔗 [DeepLink] Full URL: lirn://auth-callback?code=***",
                  "log 🔗 [DeepLink] Scheme:   lirn",
                  "log 🔗 [DeepLink] Host:     auth-callback",
                  "log 🔗 [DeepLink] Query:    code=***",
                  "log 🔗 [DeepLink] Scheme guard passed — handing off to AuthManager.handleCallbackURL",
                  separator,
              }));
    // Only the "lirn" URL reached sign-in, which took the pending verifier and tried the exchange.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return events.contains("log ❌ [Auth] PKCE exchange failed"); }, 3000));
    EXPECT_EQ(secrets->operations(), (QStringList{"read pkce.code_verifier", "remove pkce.code_verifier"}));
}

TEST_F(AppDelegateTest, NoCallbackSecretReachesTheLog)
{
    startQuietly();
    secrets->put(kPkceVerifierAccount, "verifier");
    delegate->openUrlLines({
        "lirn://auth-callback?access_token=SECRET-access&refresh_token=SECRET-refresh&expires_at=1767225600"
        "#access_token=SECRET-fragment",
        "lirn://auth callback?code=SECRET-code",
        "SECRET-not-a-url",
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return events.contains(
                "log ❌ [Auth] tokens in callback refused (access_token=***, refresh_token=***)");
        },
        3000))
        << "the token callback was handed to sign-in, which refused it";
    EXPECT_TRUE(
        events.contains("log 🔗 [DeepLink] Full URL: "
                        "lirn://auth-callback?access_token=***&refresh_token=***&expires_at=***#***"));
    EXPECT_EQ(events.filter("Ignored a forwarded argument").size(), 2) << "two lines were not URLs";
    EXPECT_TRUE(events.filter("SECRET").isEmpty()) << events.filter("SECRET").join('\n').toStdString();
}
