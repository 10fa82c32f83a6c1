#include "shell/UserSessionFactory.h"

#include "core/UuidText.h"
#include "shell/UserAppSession.h"

namespace lirn {

UserSessionFactory::UserSessionFactory(UserSession::Environment environment)
    : m_environment(std::move(environment))
{}

std::unique_ptr<AppSession> UserSessionFactory::makePlaceholder()
{
    return std::make_unique<UserAppSession>(UserSession::initPlaceholder());
}

std::unique_ptr<AppSession> UserSessionFactory::makeUserSession(const QUuid& userId)
{
    return std::make_unique<UserAppSession>(
        UserSession::initWithUserId(UuidText::format(userId), m_environment));
}

} // namespace lirn
