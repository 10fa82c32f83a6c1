#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace lirn::test {

// Remembers every URL it is asked to open and opens none.
class RecordingUrlOpener : public platform::UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        m_urls.append(url);
        return true;
    }
    const QList<QUrl>& urls() const { return m_urls; }

private:
    QList<QUrl> m_urls;
};

} // namespace lirn::test
