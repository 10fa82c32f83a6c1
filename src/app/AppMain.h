#pragma once

#include <functional>
#include <memory>

namespace lirn {

class AppSessionFactory;

// The whole run of the lirn program: the single-instance check (a later launch hands its URLs to
// the running instance and exits), the application object, start-up, the event loop and shutdown.
class AppMain
{
public:
    struct Options
    {
        // Builds the sessions the app runs on.
        std::function<std::shared_ptr<AppSessionFactory>()> sessions;
        // Runs once the application object exists, before start-up (a test build points the app
        // at its own backend here).
        std::function<void()> configure;
    };

    static int run(int argc, char* argv[], const Options& options);
};

} // namespace lirn
