#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace lirn::backend {

class PgConnection;

// The sign-in records in the database's auth schema: accounts, sessions, refresh tokens and
// PKCE codes. Tokens and codes are handed out once and stored only as hashes.
class AuthStore
{
public:
    struct User
    {
        QString id; // lower-case UUID text, as PostgreSQL writes it
        QString email;
        QString passwordHash;
        QString createdAt;
    };

    struct IssuedSession
    {
        QString sessionId;
        QString refreshToken;
    };

    enum class CodeStatus
    {
        Redeemed,
        NotFound,
        Expired,
        Failed
    };
    struct CodeRedemption
    {
        CodeStatus status = CodeStatus::Failed;
        QString userId;
        QString challenge;
    };

    enum class RefreshStatus
    {
        Rotated,
        NotFound,
        Reused,
        Failed
    };
    struct RefreshRotation
    {
        RefreshStatus status = RefreshStatus::Failed;
        QString userId;
        QString sessionId;
        QString refreshToken;
    };

    static constexpr int kCodeLifetimeSeconds = 300;

    explicit AuthStore(PgConnection& connection);

    std::optional<User> userByEmail(const QString& email);
    std::optional<User> userById(const QString& id);
    // Nothing when an account with this e-mail exists already.
    std::optional<User> createUser(const QString& email, const QString& passwordHash);
    void recordSignIn(const QString& userId);

    // A new single-use code for the user, bound to the challenge; nothing when it cannot be stored.
    std::optional<QString> issueCode(const QString& userId, const QString& challenge);
    // Uses the code up, whatever happens next: a code is tried at most once.
    CodeRedemption redeemCode(const QString& code);

    std::optional<IssuedSession> createSession(const QString& userId);
    // Swaps a refresh token for a new one in the same session. Presenting a token that was
    // already swapped means it leaked or was replayed: the whole session ends.
    RefreshRotation rotateRefreshToken(const QString& refreshToken);
    bool sessionExists(const QString& sessionId, const QString& userId);
    // Ends the session and with it every refresh token it holds.
    bool endSession(const QString& sessionId);

private:
    std::optional<User> oneUser(const QString& sql, const QString& param);
    std::optional<QString> insertRefreshToken(const QString& sessionId);

    PgConnection& m_connection;
};

} // namespace lirn::backend
