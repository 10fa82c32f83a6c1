// lirn as built, pointed at the test fixture's backend (whose port is only known at test time).
#include "app/AppMain.h"
#include "app/InterimSessionFactory.h"
#include "support/TestBackend.h"
#include "sync/AuthManager.h"

int main(int argc, char* argv[])
{
    lirn::AppMain::Options options;
    options.sessions = [] { return std::make_shared<lirn::InterimSessionFactory>(); };
    options.configure = [] {
        const QUrl backend = lirn::test::TestBackend::baseUrl();
        lirn::AuthManager::shared().setBackend(
            lirn::BackendConfig{backend, lirn::test::TestBackend::publishableKey(), backend});
    };
    return lirn::AppMain::run(argc, argv, options);
}
