#pragma once

namespace lirn::platform {

// The software-update mechanism: started once at launch, asked to check on the user's request.
class Updater
{
public:
    virtual ~Updater() = default;

    // Lets the updater begin whatever it does on its own (background checks); called once.
    virtual void start() = 0;
    // The user asked to check for updates now.
    virtual void checkForUpdates() = 0;
};

} // namespace lirn::platform
