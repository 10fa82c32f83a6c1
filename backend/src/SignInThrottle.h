#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace lirn::backend {

// Slows down password guessing at the sign-in page: after kAccountFailureLimit wrong passwords
// for one account, or kAddressFailureLimit from one client address, within the window, further
// attempts are turned away until the oldest of those failures has left the window. A successful
// sign-in forgets its account's failures. (Every local client shares 127.0.0.1, so the address
// limit is looser than the account one: a user's own sign-in stays possible while a loop runs.)
class SignInThrottle
{
public:
    static constexpr int kAccountFailureLimit = 5;
    static constexpr int kAddressFailureLimit = 20;
    static constexpr int kDefaultWindowSeconds = 60;

    explicit SignInThrottle(int windowSeconds = kDefaultWindowSeconds);

    // Whole seconds until an attempt for this account from this address may be made, or nothing
    // when it may be made now.
    std::optional<int> retryAfter(const QString& account, const QString& address, const QDateTime& now);
    void recordFailure(const QString& account, const QString& address, const QDateTime& now);
    void recordSuccess(const QString& account);

private:
    using Failures = QHash<QString, QList<qint64>>;

    std::optional<qint64> blockedUntil(Failures& failures, const QString& key, int limit, qint64 now);
    void forgetExpired(Failures& failures, qint64 now);

    qint64 m_windowMs;
    Failures m_accountFailures;
    Failures m_addressFailures;
};

} // namespace lirn::backend
