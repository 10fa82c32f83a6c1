// lirn as built, but a focus session starts as soon as a signed-in user's dashboard is built: the
// start-up benchmark measures the idle processor time of the app with a timer running.
#include "app/AppMain.h"
#include "app/AppViews.h"
#include "session/UserSession.h"
#include "shell/UserSessionFactory.h"
#include "stores/FocusSessionStore.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

lirn::RootViewBuilder startingAFocusSession(lirn::RootViewBuilder build)
{
    return [build](lirn::UserSession& session, const lirn::RootViewServices& services) {
        QWidget* view = build(session, services);
        if (session.userId() != lirn::UserSession::kPlaceholderUserId) {
            QPointer<lirn::FocusSessionStore> store(&session.focusSessionStore());
            QTimer::singleShot(0, [store] {
                if (store) {
                    store->startSession(QStringLiteral("Benchmark"));
                }
                std::printf("focus session timer %s\n",
                            store && store->isTimerRunning() ? "running" : "not running");
                std::fflush(stdout);
            });
        }
        return view;
    };
}

} // namespace

int main(int argc, char* argv[])
{
    lirn::AppMain::Options options;
    options.sessions = [] {
        return std::make_shared<lirn::UserSessionFactory>(lirn::UserSession::Environment{},
                                                          startingAFocusSession(lirn::AppViews::rootView()),
                                                          lirn::AppViews::timerView());
    };
    return lirn::AppMain::run(argc, argv, options);
}
