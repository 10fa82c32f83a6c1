#pragma once

#include "session/UserSession.h"
#include "support/FakeSecretStore.h"
#include "support/RecordingUrlOpener.h"
#include "sync/AuthManager.h"

#include <memory>

namespace lirn::test {

// What the gallery's views are built from: a signed-out session on an in-memory database with a
// few records, and a sign-in manager on fakes. Areas add their records in seed().
class GalleryFixture
{
public:
    GalleryFixture();

    UserSession& session() const { return *m_session; }
    AuthManager& authManager() { return m_auth; }

private:
    void seed();

    std::unique_ptr<UserSession> m_session;
    AuthManager m_auth;
};

} // namespace lirn::test
