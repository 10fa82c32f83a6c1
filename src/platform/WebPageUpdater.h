#pragma once

#include "platform/Updater.h"
#include "platform/UrlOpener.h"

#include <QUrl>

#include <memory>

namespace lirn::platform {

// Updates for a plain Linux install: there is no update framework to run, so checking opens the
// web site's download page in the browser (packaged installs are updated by the package manager).
class WebPageUpdater : public Updater
{
public:
    WebPageUpdater(QUrl downloadPage, std::shared_ptr<UrlOpener> opener);

    // Nothing runs in the background.
    void start() override {}
    void checkForUpdates() override;

    const QUrl& downloadPage() const { return m_downloadPage; }

private:
    QUrl m_downloadPage;
    std::shared_ptr<UrlOpener> m_opener;
};

} // namespace lirn::platform
