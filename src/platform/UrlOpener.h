#pragma once

#include <QUrl>

namespace lirn::platform {

// Opens a URL with the user's default handler (a web page in the default browser).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // True when a handler accepted the URL; nothing tells whether it then showed it.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace lirn::platform
