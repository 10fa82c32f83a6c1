#pragma once

#include "platform/UrlOpener.h"

namespace lirn::platform {

// Hands URLs to the desktop (xdg-open and friends, through QDesktopServices).
class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl& url) override;
};

} // namespace lirn::platform
