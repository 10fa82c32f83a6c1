#include "FocusStoreFixture.h"

#include "stores/AppGroupStore.h"
#include "support/FakeFrontmostAppMonitor.h"

#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace lirn;
using namespace lirn::test;
using EventType = FocusSessionEvent::EventType;

namespace {

const QString kGame = QStringLiteral("com.example.game");
const QString kChat = QStringLiteral("org.example.Chat");
const QString kEditor = QStringLiteral("org.example.Editor");

// The shared watch, following a fake monitor, over a running session; "distractingAppBundleIDs"
// lists the game and the chat.
class DistractingAppsManagerTest : public FocusStoreFixture
{
protected:
    FakeFrontmostAppMonitor monitor;
    DistractingAppsManager& watch = DistractingAppsManager::shared();

    void SetUp() override
    {
        FocusStoreFixture::SetUp();
        settings->setValue(DistractingAppsManager::kStorageKey, QStringList{kGame, kChat});
        watch.loadSavedBundleIDs();
        watch.observe(&monitor);
        store->startSession(QStringLiteral("Focus"));
    }

    void TearDown() override
    {
        watch.observe(nullptr);
        FocusStoreFixture::TearDown();
    }

    // One second of the countdown.
    void tick()
    {
        advance(1);
        watch.gracePeriodTick();
    }

    qsizetype distractions() const
    {
        return eventTypes(*store->currentSession()).count(EventType::distractingAppOpened);
    }
};

} // namespace

TEST_F(DistractingAppsManagerTest, CountsDownAndRecordsOneDistraction)
{
    QList<DistractionState> states;
    QObject context;
    QObject::connect(store.get(), &FocusSessionStore::distractionStateChanged, &context,
                     [&] { states.append(store->distractionState()); });

    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_TRUE(watch.isGracePeriodRunning());
    for (int i = 0; i < 5; ++i) {
        tick();
    }

    const QList<DistractionState> expected{
        DistractionState::warning(QStringLiteral("Game"), 5),
        DistractionState::warning(QStringLiteral("Game"), 4),
        DistractionState::warning(QStringLiteral("Game"), 3),
        DistractionState::warning(QStringLiteral("Game"), 2),
        DistractionState::warning(QStringLiteral("Game"), 1),
        DistractionState::distracted(QStringLiteral("Game")),
    };
    EXPECT_EQ(states, expected);
    EXPECT_FALSE(watch.isGracePeriodRunning());
    ASSERT_EQ(distractions(), 1);
    EXPECT_EQ(store->currentSession()->events.last().metadata,
              (FocusSessionEvent::Metadata{{QStringLiteral("app"), QStringLiteral("Game")}}));

    // Staying in the game records nothing more; leaving and coming back is a new warning.
    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_EQ(store->distractionState(), DistractionState::warning(QStringLiteral("Game"), 5));
    EXPECT_EQ(distractions(), 1);
}

TEST_F(DistractingAppsManagerTest, SwitchingAwayOrToAnotherApp)
{
    monitor.activate(kGame, QStringLiteral("Game"));
    tick();
    tick();
    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_EQ(watch.gracePeriodElapsed(), 2) << "the same application keeps its countdown";

    monitor.activate(kChat, QStringLiteral("Chat"));
    EXPECT_EQ(store->distractionState(), DistractionState::warning(QStringLiteral("Chat"), 5));
    EXPECT_EQ(watch.currentlyWarnedBundleID(), kChat);
    tick();
    tick();
    tick();

    monitor.activate(kEditor, QStringLiteral("Editor"));
    EXPECT_EQ(store->distractionState(), DistractionState::clear());
    EXPECT_FALSE(watch.isGracePeriodRunning());
    tick();
    tick();
    EXPECT_EQ(distractions(), 0);
}

TEST_F(DistractingAppsManagerTest, NothingIsWatchedWithoutARunningSession)
{
    store->pauseSession();
    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_EQ(store->distractionState(), DistractionState::clear());
    EXPECT_FALSE(watch.isGracePeriodRunning());

    store->stopSession();
    monitor.activate(kChat, QStringLiteral("Chat"));
    EXPECT_FALSE(watch.isGracePeriodRunning());

    watch.setFocusSessionStore(nullptr);
    store->startSession(QStringLiteral("Unwatched"));
    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_FALSE(watch.isGracePeriodRunning());
}

TEST_F(DistractingAppsManagerTest, PauseClearsTheWarningAndResumeDoesNotRestartIt)
{
    monitor.activate(kGame, QStringLiteral("Game"));
    tick();
    store->pauseSession();
    EXPECT_EQ(store->distractionState(), DistractionState::clear());
    EXPECT_FALSE(watch.isGracePeriodRunning());

    store->resumeSession();
    EXPECT_FALSE(watch.isGracePeriodRunning());
    EXPECT_EQ(store->distractionState(), DistractionState::clear());
}

TEST_F(DistractingAppsManagerTest, ThisApplicationNeverWarns)
{
    settings->setValue(DistractingAppsManager::kStorageKey,
                       QStringList{DistractingAppsManager::kOwnApplicationId});
    watch.loadSavedBundleIDs();
    monitor.activate(DistractingAppsManager::kOwnApplicationId, QStringLiteral("Lirn"));
    EXPECT_FALSE(watch.isGracePeriodRunning());

    // A window of this process counts as this application, whatever it maps to.
    settings->setValue(DistractingAppsManager::kStorageKey, QStringList{QStringLiteral("wmclass:lirn")});
    watch.loadSavedBundleIDs();
    monitor.activate(QStringLiteral("wmclass:lirn"), QStringLiteral("lirn"),
                     QCoreApplication::applicationPid());
    EXPECT_FALSE(watch.isGracePeriodRunning());
}

TEST_F(DistractingAppsManagerTest, AnApplicationWithoutANameIsNamedByItsId)
{
    monitor.activate(kGame, QString());
    EXPECT_EQ(store->distractionState(), DistractionState::warning(kGame, 5));
    for (int i = 0; i < 5; ++i) {
        tick();
    }
    EXPECT_EQ(store->currentSession()->events.last().metadata,
              (FocusSessionEvent::Metadata{{QStringLiteral("app"), kGame}}));
}

TEST_F(DistractingAppsManagerTest, ChosenAppGroupReplacesTheDefaultSet)
{
    AppGroupStore groups;
    const QUuid group = QUuid::createUuid();
    groups.createGroup(AppGroup{group,
                                QStringLiteral("Work tools"),
                                {kEditor},
                                clock->currentTime(),
                                clock->currentTime(),
                                std::nullopt});
    watch.setAppGroupStore(&groups);
    watch.setActiveGroupID(group);
    EXPECT_EQ(watch.effectiveDistractingBundleIDs(), QSet<QString>{kEditor});

    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_FALSE(watch.isGracePeriodRunning()) << "the default set does not apply while a group is chosen";
    monitor.activate(kEditor, QStringLiteral("Editor"));
    EXPECT_TRUE(watch.isGracePeriodRunning());

    groups.deleteGroup(group); // the default set applies again at the next switch
    monitor.activate(kGame, QStringLiteral("Game"));
    EXPECT_EQ(store->distractionState(), DistractionState::warning(QStringLiteral("Game"), 5));

    store->stopSession();
    EXPECT_FALSE(watch.activeGroupID()) << "a stop forgets the chosen group";
}

TEST_F(DistractingAppsManagerTest, DefaultSetFromTheSettings)
{
    struct Case
    {
        const char* name;
        QVariant stored;
        QSet<QString> expected;
        bool logged;
    };
    const Case cases[] = {
        {"list", QStringList{kGame, QStringLiteral(" "), kChat}, {kGame, kChat}, false},
        {"single id", kGame, {kGame}, false},
        {"wrong kind", QVariant(42), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        settings->setValue(DistractingAppsManager::kStorageKey, c.stored);
        watch.loadSavedBundleIDs();
        EXPECT_EQ(watch.distractingBundleIDs(), c.expected);
        EXPECT_EQ(
            log.containsPrefix(QStringLiteral("⚠️ [Focus] Ignored the setting distractingAppBundleIDs")),
            c.logged);
    }
    settings->remove(DistractingAppsManager::kStorageKey);
    watch.loadSavedBundleIDs();
    EXPECT_TRUE(watch.distractingBundleIDs().isEmpty());
}

namespace {

// Counts its scans and holds each until the test lets it go.
class GatedSource : public platform::InstalledAppSource
{
public:
    QList<platform::InstalledApp> scanInstalledApplications() const override
    {
        ++scans;
        while (!open) {
            QThread::msleep(5);
        }
        return {{QStringLiteral("Beta"), QStringLiteral("beta"), {}, QStringLiteral("Other")},
                {QStringLiteral("Alpha"), QStringLiteral("alpha"), {}, QStringLiteral("Games")}};
    }

    mutable std::atomic<int> scans = 0;
    std::atomic<bool> open = false;
};

} // namespace

TEST(DistractingAppsManagerScanTest, OneScanAtATimePublishedOnTheMainThread)
{
    DistractingAppsManager manager;
    auto source = std::make_shared<GatedSource>();
    manager.setInstalledAppSource(source);
    QSignalSpy loading(&manager, &DistractingAppsManager::isLoadingAppsChanged);

    manager.loadInstalledApps();
    manager.loadInstalledApps();
    EXPECT_TRUE(manager.isLoadingApps());
    EXPECT_TRUE(manager.installedApps().isEmpty());
    source->open = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.isLoadingApps(); }, 5000));

    EXPECT_EQ(source->scans, 1);
    ASSERT_EQ(manager.installedApps().size(), 2);
    EXPECT_EQ(manager.installedApps().first().bundleIdentifier, QStringLiteral("beta"))
        << "published as scanned";
    EXPECT_EQ(loading.count(), 2);
}

TEST(DistractingAppsManagerScanTest, ScanOutlivingItsManagerReleasesTheSourceOnce)
{
    auto source = std::make_shared<GatedSource>();
    {
        DistractingAppsManager manager;
        manager.setInstalledAppSource(source);
        manager.loadInstalledApps();
        ASSERT_TRUE(QTest::qWaitFor([&] { return source->scans == 1; }, 5000));
    }
    source->open = true;
    // The scan and its coroutine hold the last references but ours; once they are done, ours is
    // the only one left (one release too many would have freed the source already).
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.use_count() == 1; }, 5000));
}
