#pragma once

#include "shell/AppSession.h"

#include <QUuid>

#include <memory>

namespace lirn {

// Builds the sessions the shell switches between.
class AppSessionFactory
{
public:
    virtual ~AppSessionFactory() = default;

    // The signed-out session on an in-memory database, without sync.
    virtual std::unique_ptr<AppSession> makePlaceholder() = 0;
    // A signed-in user's session: the user's own database, stores and sync. Taking a parsed UUID
    // keeps anything but a well-formed id from ever naming a database folder.
    virtual std::unique_ptr<AppSession> makeUserSession(const QUuid& userId) = 0;
};

} // namespace lirn
