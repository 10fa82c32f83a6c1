#include "shell/UserSessionFactory.h"

#include "core/UuidText.h"
#include "shell/UserAppSession.h"

namespace lirn {

UserSessionFactory::UserSessionFactory(UserSession::Environment environment, RootViewBuilder rootView,
                                       TimerViewBuilder timerView)
    : m_environment(std::move(environment))
    , m_rootView(std::move(rootView))
    , m_timerView(std::move(timerView))
{}

std::unique_ptr<AppSession> UserSessionFactory::makePlaceholder()
{
    return std::make_unique<UserAppSession>(UserSession::initPlaceholder(), m_rootView, m_timerView);
}

std::unique_ptr<AppSession> UserSessionFactory::makeUserSession(const QUuid& userId)
{
    return std::make_unique<UserAppSession>(
        UserSession::initWithUserId(UuidText::format(userId), m_environment), m_rootView, m_timerView);
}

} // namespace lirn
