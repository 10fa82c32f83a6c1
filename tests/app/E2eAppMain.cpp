// lirn as built, pointed at the test fixture's backend (whose port is only known at test time).
#include "app/AppMain.h"
#include "app/AppViews.h"
#include "shell/UserSessionFactory.h"
#include "support/TestBackend.h"
#include "sync/AuthManager.h"

namespace {

lirn::BackendConfig fixtureBackend()
{
    const QUrl backend = lirn::test::TestBackend::baseUrl();
    return lirn::BackendConfig{backend, lirn::test::TestBackend::publishableKey(), backend};
}

} // namespace

int main(int argc, char* argv[])
{
    lirn::AppMain::Options options;
    options.sessions = [] {
        lirn::UserSession::Environment environment;
        environment.sync.backend = fixtureBackend();
        return std::make_shared<lirn::UserSessionFactory>(std::move(environment), lirn::AppViews::rootView(),
                                                          lirn::AppViews::timerView());
    };
    options.configure = [] { lirn::AuthManager::shared().setBackend(fixtureBackend()); };
    return lirn::AppMain::run(argc, argv, options);
}
