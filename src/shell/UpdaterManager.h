#pragma once

#include "platform/Updater.h"

#include <memory>

namespace lirn {

// The app's software updates: one updater, started as soon as it is created. The settings'
// "Check for Updates" asks it to check.
class UpdaterManager
{
public:
    explicit UpdaterManager(std::unique_ptr<platform::Updater> updater);

    // Created on first use with the updater that opens the web site's download page.
    static UpdaterManager& shared();

    void checkForUpdates();
    platform::Updater& updater() const { return *m_updater; }

private:
    std::unique_ptr<platform::Updater> m_updater;
};

} // namespace lirn
