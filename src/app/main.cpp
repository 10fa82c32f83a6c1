// The lirn executable.
#include "app/AppMain.h"
#include "app/InterimSessionFactory.h"

int main(int argc, char* argv[])
{
    lirn::AppMain::Options options;
    options.sessions = [] { return std::make_shared<lirn::InterimSessionFactory>(); };
    return lirn::AppMain::run(argc, argv, options);
}
