#pragma once

#include "shell/AppSessionFactory.h"

namespace lirn {

// Sessions that hold only the user id, until the per-user composition of database, stores and
// sync is available: the shell switches, logs and shows the sign-in state as it will then.
class InterimSessionFactory : public AppSessionFactory
{
public:
    std::unique_ptr<AppSession> makePlaceholder() override;
    std::unique_ptr<AppSession> makeUserSession(const QUuid& userId) override;
};

} // namespace lirn
