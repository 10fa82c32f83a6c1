/*
 * Owns the app's single updater and starts it on construction. The shared instance builds a
 * WebPageUpdater for the build's download page, which opens it through a DesktopUrlOpener.
 */
#include "shell/UpdaterManager.h"

#include "platform/DesktopUrlOpener.h"
#include "platform/WebPageUpdater.h"
#include "sync/BackendConfig.h"
#include "sync/WebSitePaths.h"

namespace lirn {

UpdaterManager::UpdaterManager(std::unique_ptr<platform::Updater> updater)
    : m_updater(std::move(updater))
{
    Q_ASSERT(m_updater);
    m_updater->start();
}

UpdaterManager& UpdaterManager::shared()
{
    static UpdaterManager manager(std::make_unique<platform::WebPageUpdater>(
        BackendConfig::fromBuild().webPage(WebSitePaths::kDownload).value_or(QUrl()),
        std::make_shared<platform::DesktopUrlOpener>()));
    return manager;
}

void UpdaterManager::checkForUpdates()
{
    m_updater->checkForUpdates();
}

} // namespace lirn
