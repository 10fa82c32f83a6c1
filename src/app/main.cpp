// The lirn executable.
#include "app/AppMain.h"
#include "app/AppViews.h"
#include "shell/UserSessionFactory.h"

int main(int argc, char* argv[])
{
    lirn::AppMain::Options options;
    // The session factory is built only when AppMain calls this, after the application object
    // exists, with the app's real views.
    options.sessions = [] {
        return std::make_shared<lirn::UserSessionFactory>(
            lirn::UserSession::Environment{}, lirn::AppViews::rootView(), lirn::AppViews::timerView());
    };
    return lirn::AppMain::run(argc, argv, options);
}
