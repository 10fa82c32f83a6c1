// The lirn executable.
#include "app/AppMain.h"
#include "shell/UserSessionFactory.h"

int main(int argc, char* argv[])
{
    lirn::AppMain::Options options;
    options.sessions = [] { return std::make_shared<lirn::UserSessionFactory>(); };
    return lirn::AppMain::run(argc, argv, options);
}
