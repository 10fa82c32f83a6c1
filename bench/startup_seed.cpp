// Prepares the signed-in start-up benchmark (startup_bench.sh --signed-in): a new user signs in on
// the backend the build points at, through the web sign-in page, and the session goes into the
// Secret Service of the running desktop session, as the app keeps it. The user's database is
// five years of heavy use (HeavyHistory), synced in full, so that a start restores the session
// and finds nothing to upload.
//   startup_seed --backend    prints the build's backend URL and exits
//   startup_seed              seeds (the sync's log on standard output)
#include "HeavyHistory.h"

#include "core/Settings.h"
#include "core/UuidText.h"
#include "database/DatabaseManager.h"
#include "platform/QtKeychainSecretStore.h"
#include "shell/AppDelegate.h"
#include "support/RecordingUrlOpener.h"
#include "support/TestBackend.h"
#include "sync/AuthManager.h"
#include "sync/SyncEngine.h"
#include "sync/SyncStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QThread>

#include <cstdio>

using namespace lirn;

namespace {

const QString kPassword = QStringLiteral("startup bench password");

int fail(const char* message)
{
    std::fprintf(stderr, "startup_seed: %s\n", message);
    return 1;
}

bool copyHistoryTo(const QString& databasePath)
{
    QFile::remove(databasePath);
    return QFile::copy(HeavyHistory::ofYears(5).path(), databasePath);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lirn"));
    QCoreApplication::setOrganizationName(QStringLiteral("Lirn"));
    const BackendConfig backend = BackendConfig::fromBuild();
    if (QCoreApplication::arguments().contains(QStringLiteral("--backend"))) {
        std::printf("%s\n", qPrintable(backend.baseUrl.toString()));
        return 0;
    }
    QNetworkAccessManager network;
    auto opener = std::make_shared<test::RecordingUrlOpener>();
    AuthManager auth(AuthManager::Dependencies{std::make_shared<platform::QtKeychainSecretStore>(), opener,
                                               &network, backend});
    QCoro::waitFor(auth.startSignIn());
    if (opener->urls().isEmpty()) {
        return fail("the sign-in page did not open");
    }
    const QString email =
        QStringLiteral("startup-%1@lirn.test").arg(UuidText::create().toString(QUuid::Id128));
    QCoro::waitFor(auth.handleCallbackURL(
        test::TestBackend::completeWebSignIn(opener->urls().last(), email, kPassword)));
    if (!auth.session()) {
        return fail("sign-in failed (is the backend running at the build's URL?)");
    }
    const QString userId = UuidText::format(auth.session()->user.id);

    const std::optional<QUrl> url = DatabaseManager::databaseURL(userId);
    if (!url || !copyHistoryTo(url->toLocalFile())) {
        return fail("could not write the user's database");
    }
    auto db = std::make_shared<DatabaseManager>(*url);
    SyncStore syncStore;
    const std::shared_ptr<SyncEngine> engine =
        SyncEngine::create(db, userId, &syncStore, SyncEngine::Services{&auth, backend, &network}, {});
    QCoro::waitFor(engine->performInitialFullSync());
    if (!db->query(QStringLiteral("SELECT 1 FROM sync_queue LIMIT 1")).isEmpty()) {
        return fail("the initial sync left rows queued");
    }
    // A pull reads the newest rows once more until they have stood for a while; one more cycle
    // after that, so that every start of the benchmark finds the same settled state.
    QThread::sleep(16);
    QCoro::waitFor(engine->runCycle());
    db->close();

    Settings settings(Settings::defaultPath());
    settings.setValue(QString::fromLatin1(AppDelegate::kHasSeenExplainerKey), true);
    std::fprintf(stderr, "startup_seed: user %s signed in and synced\n", qPrintable(userId));
    return 0;
}
