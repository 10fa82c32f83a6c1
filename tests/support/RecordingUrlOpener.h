#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace lirn::test {

// Remembers every URL it is asked to open and opens none; answers like a desktop with or without
// a browser.
class RecordingUrlOpener : public platform::UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        m_urls.append(url);
        return m_opens;
    }
    void setOpens(bool opens) { m_opens = opens; }
    const QList<QUrl>& urls() const { return m_urls; }

private:
    QList<QUrl> m_urls;
    bool m_opens = true;
};

} // namespace lirn::test
