#pragma once

#include "core/Settings.h"
#include "platform/InstalledAppSource.h"
#include "session/UserSession.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "sync/AuthManager.h"
#include "ui/components/ViewContext.h"

#include <QDialog>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace lirn::test {

// A machine's applications, each with an icon of its own colour from a folder of the gallery's,
// so that no picture shows what this machine has installed. The scan takes its time when asked to,
// or lasts while it is held: a picture of the scan under way must not depend on how fast the machine
// renders it.
class GalleryAppSource : public platform::InstalledAppSource
{
public:
    explicit GalleryAppSource(int delayMs = 0, std::shared_ptr<std::atomic_bool> held = nullptr);
    QList<platform::InstalledApp> scanInstalledApplications() const override;

private:
    int m_delayMs;
    std::shared_ptr<std::atomic_bool> m_held;
};

// What one gallery picture is built from: a signed-out session on a fresh in-memory database with
// a few records, a sign-in manager on fakes, fresh settings, the clock back at the test
// environment's instant, and the gallery's applications as the installed ones. Built anew for each
// rendering, light and dark alike, so that nothing one picture adds shows in another.
class GalleryFixture
{
public:
    GalleryFixture();
    ~GalleryFixture();
    GalleryFixture(const GalleryFixture&) = delete;
    GalleryFixture& operator=(const GalleryFixture&) = delete;

    UserSession& session() const { return *m_session; }
    // The session's stores, as the app hands them to its views.
    ViewContext viewContext() const;
    AuthManager& authManager() { return m_auth; }

private:
    void seed();

    QTemporaryDir m_settingsDir;
    Settings m_settings;
    Settings* m_previousSettings;
    AuthManager m_auth;
    std::unique_ptr<UserSession> m_session;
};

// A dialog its owner built but did not show, taken out as the picture's own view (in the app it
// stands in a window of its own); the owner goes with it, hidden.
QWidget* dialogOnItsOwn(QDialog* dialog, QWidget* owner);

// Scrolls every scroll area under view to its end, as a user reading to the bottom would.
void scrollToEnd(QWidget* view);

} // namespace lirn::test
