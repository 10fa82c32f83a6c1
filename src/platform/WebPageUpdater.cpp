#include "platform/WebPageUpdater.h"

#include "core/Log.h"

namespace lirn::platform {

WebPageUpdater::WebPageUpdater(QUrl downloadPage, std::shared_ptr<UrlOpener> opener)
    : m_downloadPage(std::move(downloadPage))
    , m_opener(std::move(opener))
{}

void WebPageUpdater::checkForUpdates()
{
    if (!m_downloadPage.isValid() || !m_opener || !m_opener->open(m_downloadPage)) {
        Log::write(QStringLiteral("⚠️ [Update] Could not open the download page"));
    }
}

} // namespace lirn::platform
