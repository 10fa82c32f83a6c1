#pragma once

#include "HttpReply.h"

#include <QString>

namespace lirn::backend {

// The look shared by every page this server shows in a browser: one small dark card in the
// middle of the window.
class WebPage
{
public:
    // A whole HTML document; the title is escaped here, the body is HTML already.
    static QString document(const QString& title, const QString& body);
    // The document under a heading of the same title.
    static HttpReply page(int status, const QString& title, const QString& body);
};

} // namespace lirn::backend
