#pragma once

#include "HttpReply.h"

#include <QString>

#include <optional>

namespace lirn::backend {

// The plain pages of the web site that the app's settings and "Check for Updates" open: home,
// feedback, privacy policy, terms and download. They describe this local server, which stands in
// for the product's site.
class SitePages
{
public:
    // The page at the path; nothing when the site has none there.
    static std::optional<HttpReply> page(const QString& path);
};

} // namespace lirn::backend
