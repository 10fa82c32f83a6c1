/*
 * Implements the gallery's fixture and two helpers the entries share. GalleryAppSource returns a
 * fixed list of eleven applications, each with a generated one-colour icon, after an optional
 * delay and for as long as a shared flag holds it. The fixture swaps in fresh settings, starts a
 * placeholder session, resets the test clock, points the shared apps manager at the gallery source
 * and waits for its scan before seeding two tasks; its destructor drops the session before
 * restoring the previous settings. dialogOnItsOwn and scrollToEnd adjust views for the picture.
 */
#include "GalleryFixture.h"

#include "shell/SessionViewContext.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/TaskStore.h"
#include "support/UiTestEnvironment.h"

#include <QColor>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>

namespace lirn::test {

namespace {

// One small square per application, written once for the whole program.
QString iconFile(const QString& name, int index)
{
    // One temporary folder for the whole program; an icon is drawn only when its file is missing,
    // so later scans reuse it.
    static QTemporaryDir folder;
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!QFile::exists(path)) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        // Hue steps of 47 degrees keep neighbours apart: index 3 gives 141.
        icon.fill(QColor::fromHsv((index * 47) % 360, 150, 210));
        icon.save(path);
    }
    return path;
}

} // namespace

GalleryAppSource::GalleryAppSource(int delayMs, std::shared_ptr<std::atomic_bool> held)
    : m_delayMs(delayMs)
    , m_held(std::move(held))
{}

QList<platform::InstalledApp> GalleryAppSource::scanInstalledApplications() const
{
    // The delay comes first and the hold after it, up to 10000 ms in 10 ms steps.
    QThread::msleep(m_delayMs);
    // Bounded, so that a picture that never lets go cannot hang the program's exit.
    for (int waited = 0; m_held && *m_held && waited < 10000; waited += 10) {
        QThread::msleep(10);
    }
    const std::pair<const char*, const char*> apps[] = {
        {"Slack", "Social Networking"},
        {"Discord", "Social Networking"},
        {"Steam", "Games"},
        {"Minecraft", "Games"},
        {"Spotify", "Music"},
        {"YouTube", "Video"},
        {"Firefox", "Other"},
        {"Thunderbird", "Other"},
        {"GIMP", "Graphics & Design"},
        {"Visual Studio Code", "Developer Tools"},
        {"Terminal", "Developer Tools"},
    };
    QList<platform::InstalledApp> found;
    int index = 0;
    for (const auto& [name, category] : apps) {
        const QString title = QString::fromLatin1(name);
        // The id is a fixed prefix plus the title lower-cased with spaces removed, so "Visual
        // Studio Code" ends in "visualstudiocode".
        const QString id = QStringLiteral("org.example.") + title.toLower().remove(QLatin1Char(' '));
        found.append({title, id, iconFile(id, index++), QString::fromLatin1(category)});
    }
    return found;
}

GalleryFixture::GalleryFixture()
    : m_settings(m_settingsDir.filePath(QStringLiteral("settings.ini")))
    , m_previousSettings(&Settings::instance())
    , m_auth(AuthManager::Dependencies{
          std::make_shared<FakeSecretStore>(), std::make_shared<RecordingUrlOpener>(), nullptr,
          BackendConfig{QUrl(QStringLiteral("http://127.0.0.1:9")), QStringLiteral("gallery-key"),
                        QUrl(QStringLiteral("https://lirn.example"))}})
{
    // Set before the session is created, so the session starts on the fresh settings.
    Settings::setInstance(&m_settings);
    m_session = UserSession::initPlaceholder();
    UiTestEnvironment::clock().set(UiTestEnvironment::now());
    // Every picture starts with the gallery's applications listed and no scan running.
    DistractingAppsManager& apps = DistractingAppsManager::shared();
    apps.setInstalledAppSource(std::make_shared<GalleryAppSource>());
    // The shared manager outlives fixtures, so a new scan starts only if none has produced apps
    // and none is running.
    if (apps.installedApps().isEmpty() && !apps.isLoadingApps()) {
        apps.loadInstalledApps();
    }
    // A scan that never ends shows as "Loading apps…" in the pictures that list them.
    [[maybe_unused]] const bool scanned = QTest::qWaitFor([&apps] { return !apps.isLoadingApps(); }, 5000);
    seed();
}

ViewContext GalleryFixture::viewContext() const
{
    return sessionViewContext(*m_session);
}

GalleryFixture::~GalleryFixture()
{
    // The session is released while the fixture's settings are still the instance, and only then
    // are the previous ones restored.
    m_session.reset();
    Settings::setInstance(m_previousSettings);
}

QWidget* dialogOnItsOwn(QDialog* dialog, QWidget* owner)
{
    // The owner is moved under the dialog, so deleting the dialog deletes the hidden owner too,
    // and closing never deletes it early.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setParent(nullptr);
    owner->setParent(dialog);
    owner->hide();
    return dialog;
}

void scrollToEnd(QWidget* view)
{
    // Only vertical bars move; nested scroll areas are each moved to their end.
    for (QScrollArea* area : view->findChildren<QScrollArea*>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
}

void GalleryFixture::seed()
{
    TaskStore& tasks = m_session->taskStore();
    tasks.addTask(QStringLiteral("Write the quarterly report"), AppTask::Priority::high, std::nullopt,
                  QStringLiteral("work"), std::nullopt);
    tasks.addTask(QStringLiteral("Book the dentist"), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

} // namespace lirn::test
