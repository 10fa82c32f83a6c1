#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "analytics/AnalyticsStore.h"
#include "core/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/SessionViewContext.h"
#include "stores/AppGroupStore.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/FakeDisplaySession.h"
#include "support/FakeSecretStore.h"
#include "sync/Keychain.h"
#include "sync/SyncStore.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/dashboard/ContentView.h"
#include "ui/dashboard/DashboardView.h"
#include "ui/dashboard/MainColumnView.h"

#include <QCoroTask>

namespace lirn::test {

namespace {

const QSize kPanelSize(376, 760);

struct Flags
{
    bool seenExplainer = true;
    bool seenTip = true;
    bool bannerDismissed = false;
};

void applyFlags(const Flags& flags)
{
    Settings& settings = Settings::instance();
    settings.setValue(QString::fromLatin1(AppDelegate::kHasSeenExplainerKey), flags.seenExplainer);
    settings.setValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), flags.seenTip);
    settings.setValue(QString::fromLatin1(DashboardView::kHasDismissedBannerKey), flags.bannerDismissed);
}

platform::DisplaySession& session(bool wayland)
{
    static FakeDisplaySession x11;
    static FakeDisplaySession waylandSession{};
    waylandSession.wayland = true;
    return wayland ? static_cast<platform::DisplaySession&>(waylandSession) : x11;
}

// The root view over the fixture's stores, with its own sign-in manager (owned by the view):
// signed in or not, restoring or not.
QWidget* rootView(GalleryFixture& fixture, bool signedIn, bool restoring, bool wayland)
{
    auto secrets = std::make_shared<FakeSecretStore>();
    auto* auth = new AuthManager(AuthManager::Dependencies{secrets, nullptr, nullptr, BackendConfig{}});
    if (signedIn) {
        const SupabaseSession stored{QStringLiteral("access"), QStringLiteral("refresh"), std::nullopt,
                                     SupabaseUser{QUuid::createUuid(), QStringLiteral("ada@example.com")}};
        secrets->put(kSessionAccount, stored.toJsonBytes());
        QCoro::waitFor(auth->restoreSession());
    }
    auth->setIsRestoringSession(restoring);

    UserSession& user = fixture.session();
    ViewContext context = sessionViewContext(user);
    context.auth = auth;
    context.displaySession = &session(wayland);
    auto* root = new ContentView(context);
    auth->setParent(root);
    return root;
}

GalleryEntry dashboardEntry(const QString& state, Flags flags, bool signedIn, bool restoring,
                            bool wayland = false, bool settings = false)
{
    return GalleryEntry{QStringLiteral("dashboard"), QStringLiteral("DashboardView"), state, kPanelSize,
                        [=](GalleryFixture& fixture) {
                            applyFlags(flags);
                            auto* root =
                                static_cast<ContentView*>(rootView(fixture, signedIn, restoring, wayland));
                            root->dashboard()->setShowSettings(settings);
                            return root;
                        }};
}

// While the session is restored the panel is its bare background.
GalleryEntry restoringEntry()
{
    GalleryEntry entry = dashboardEntry(QStringLiteral("restoring"), Flags{}, false, true);
    entry.blankByDesign = true;
    return entry;
}

} // namespace

QList<GalleryEntry> dashboardGallery()
{
    Flags firstRun;
    firstRun.seenExplainer = false;
    Flags firstColumn;
    firstColumn.seenTip = false;
    return {
        dashboardEntry(QStringLiteral("explainer"), firstRun, false, false),
        restoringEntry(),
        dashboardEntry(QStringLiteral("signInGate"), Flags{}, false, false),
        dashboardEntry(QStringLiteral("settings"), Flags{}, true, false, false, true),
        dashboardEntry(QStringLiteral("mainColumn"), Flags{}, true, false),
        dashboardEntry(QStringLiteral("mainColumnBannerTip"), firstColumn, true, false, true),
        GalleryEntry{QStringLiteral("dashboard"), QStringLiteral("SidePanelFrame"), QStringLiteral("stub"),
                     QSize(400, 600),
                     [](GalleryFixture&) -> QWidget* {
                         return new SidePanelFrame(QStringLiteral("New Task"), std::nullopt, [] {});
                     }},
    };
}

} // namespace lirn::test
