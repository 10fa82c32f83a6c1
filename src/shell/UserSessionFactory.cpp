#include "shell/UserSessionFactory.h"

#include "core/UuidText.h"
#include "shell/UserAppSession.h"

namespace lirn {

UserSessionFactory::UserSessionFactory(UserSession::Environment environment, RootViewBuilder rootView)
    : m_environment(std::move(environment))
    , m_rootView(std::move(rootView))
{}

std::unique_ptr<AppSession> UserSessionFactory::makePlaceholder()
{
    return std::make_unique<UserAppSession>(UserSession::initPlaceholder(), m_rootView);
}

std::unique_ptr<AppSession> UserSessionFactory::makeUserSession(const QUuid& userId)
{
    return std::make_unique<UserAppSession>(
        UserSession::initWithUserId(UuidText::format(userId), m_environment), m_rootView);
}

} // namespace lirn
