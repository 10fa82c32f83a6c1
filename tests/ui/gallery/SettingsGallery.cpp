// The first-run explainer's eight steps and the settings panel.
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "model/GlobalHotkey.h"
#include "shell/GlobalHotkeyManager.h"
#include "support/FakeGlobalShortcut.h"
#include "support/FakeLoginItem.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "support/UiTestEnvironment.h"
#include "sync/Keychain.h"
#include "sync/SyncStore.h"
#include "ui/components/FilledButton.h"
#include "ui/settings/OnboardingStepViews.h"
#include "ui/settings/OnboardingView.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/ShortcutRecorderView.h"

#include <QApplication>
#include <QCoroTask>
#include <QKeyEvent>

namespace lirn::test {

namespace {

// The shortcut on a fake grab, available or not.
GlobalHotkeyManager& settingsGalleryHotkey(bool available)
{
    static FakeGlobalShortcut shortcut;
    static GlobalHotkeyManager manager(&shortcut);
    shortcut.available = available;
    return manager;
}

FakeLoginItem& loginItem()
{
    static FakeLoginItem item;
    return item;
}

ViewContext context(GalleryFixture& fixture, bool shortcutAvailable = true)
{
    static RecordingUrlOpener urls;
    ViewContext context;
    context.syncStore = &fixture.session().syncStore();
    context.hotkey = &settingsGalleryHotkey(shortcutAvailable);
    context.loginItem = &loginItem();
    context.urlOpener = &urls;
    return context;
}

GalleryEntry onboardingEntry(int step, bool denied = false)
{
    const QString state =
        QStringLiteral("step%1%2").arg(step).arg(denied ? QStringLiteral("-denied") : QString());
    return GalleryEntry{QStringLiteral("settings"), QStringLiteral("OnboardingView"), state,
                        GallerySizes::mainPanel(), [step, denied](GalleryFixture& fixture) -> QWidget* {
                            auto* view = new OnboardingView(context(fixture, !denied), {});
                            while (view->currentStep() < step) {
                                view->goNext();
                            }
                            if (denied) {
                                view->accessibilityStep()->grantedButton()->click();
                            }
                            return view;
                        }};
}

enum class SettingsState
{
    idle,
    recording,
    heldModifiers,
    customShortcut,
    launchAtLogin,
    syncing,
    accessNotGranted,
};

GalleryEntry settingsEntry(const QString& state, SettingsState settingsState)
{
    return GalleryEntry{QStringLiteral("settings"), QStringLiteral("SettingsView"), state,
                        GallerySizes::mainPanel(), [settingsState](GalleryFixture& fixture) -> QWidget* {
                            auto secrets = std::make_shared<FakeSecretStore>();
                            auto* auth = new AuthManager(
                                AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}});
                            const SupabaseSession stored{
                                QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt,
                                SupabaseUser{QUuid::createUuid(), QStringLiteral("ada@example.com")}};
                            secrets->put(kSessionAccount, stored.toJsonBytes());
                            QCoro::waitFor(auth->restoreSession());

                            SyncStore& sync = fixture.session().syncStore();
                            sync.setIsSyncing(settingsState == SettingsState::syncing);
                            sync.setLastSyncAt(settingsState == SettingsState::idle
                                                   ? std::nullopt
                                                   : std::optional(UiTestEnvironment::now().addSecs(-7200)));
                            loginItem().enabled = settingsState == SettingsState::launchAtLogin;
                            const bool granted = settingsState != SettingsState::accessNotGranted;
                            // Ctrl+Alt+J, held by the grab and stored, as a recorded shortcut is.
                            const GlobalHotkey shortcut =
                                settingsState == SettingsState::customShortcut
                                    ? GlobalHotkey{38, GlobalHotkey::kControl | GlobalHotkey::kOption}
                                    : GlobalHotkey{};
                            settingsGalleryHotkey(granted).setCurrentHotkey(shortcut);
                            if (shortcut != GlobalHotkey{}) {
                                shortcut.save();
                            }
                            ViewContext viewContext = context(fixture, granted);
                            viewContext.auth = auth;
                            auto* view = new SettingsView(viewContext, [] {});
                            auth->setParent(view);
                            if (settingsState == SettingsState::recording) {
                                ShortcutRecorderView* recorder = view->shortcutRecorder();
                                recorder->beginRecording();
                                // K alone: rejected, so the recorder shows why and goes on recording.
                                QKeyEvent letter(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, 40, 0, 0);
                                QApplication::sendEvent(recorder, &letter);
                            }
                            if (settingsState == SettingsState::heldModifiers) {
                                ShortcutRecorderView* recorder = view->shortcutRecorder();
                                recorder->beginRecording();
                                QKeyEvent held(QEvent::KeyPress, Qt::Key_Alt,
                                               Qt::ControlModifier | Qt::AltModifier, 64, 0, 0);
                                QApplication::sendEvent(recorder, &held);
                            }
                            return view;
                        }};
}

} // namespace

QList<GalleryEntry> settingsGallery()
{
    QList<GalleryEntry> entries;
    for (int step = 0; step < 8; ++step) {
        entries.append(onboardingEntry(step));
    }
    entries.append(onboardingEntry(6, true));
    entries.append(settingsEntry(QStringLiteral("idle"), SettingsState::idle));
    entries.append(settingsEntry(QStringLiteral("recording"), SettingsState::recording));
    entries.append(settingsEntry(QStringLiteral("heldModifiers"), SettingsState::heldModifiers));
    entries.append(settingsEntry(QStringLiteral("customShortcut"), SettingsState::customShortcut));
    entries.append(settingsEntry(QStringLiteral("launchAtLogin"), SettingsState::launchAtLogin));
    entries.append(settingsEntry(QStringLiteral("syncing"), SettingsState::syncing));
    entries.append(settingsEntry(QStringLiteral("accessNotGranted"), SettingsState::accessNotGranted));
    GalleryEntry end = settingsEntry(QStringLiteral("scrolledToEnd"), SettingsState::idle);
    end.prepareShown = scrollToEnd;
    entries.append(end);
    return entries;
}

} // namespace lirn::test
