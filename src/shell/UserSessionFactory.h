#pragma once

#include "session/UserSession.h"
#include "shell/AppSessionFactory.h"
#include "shell/UserAppSession.h"

namespace lirn {

// The shell's sessions on UserSession: the placeholder on an in-memory database, and each
// signed-in user's own database, stores and sync.
class UserSessionFactory : public AppSessionFactory
{
public:
    // rootView and timerView: build each session's main view and timer content (empty views when
    // not given).
    explicit UserSessionFactory(UserSession::Environment environment = {}, RootViewBuilder rootView = {},
                                TimerViewBuilder timerView = {});

    std::unique_ptr<AppSession> makePlaceholder() override;
    std::unique_ptr<AppSession> makeUserSession(const QUuid& userId) override;

private:
    UserSession::Environment m_environment;
    RootViewBuilder m_rootView;
    TimerViewBuilder m_timerView;
};

} // namespace lirn
