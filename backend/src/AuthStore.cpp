/*
 * Keeps accounts, PKCE codes, sessions and refresh tokens in PostgreSQL through one shared
 * connection. Codes and refresh tokens go back to the caller in plain text once and are stored
 * only as TokenCrypto::storedHash values, so every lookup hashes the presented value and matches
 * on that. Session creation and refresh rotation each run inside a PgTransaction and commit only
 * after their steps succeed. Failures are logged and surface as an empty result or a Failed
 * status.
 */
#include "AuthStore.h"

#include "PgConnection.h"
#include "TokenCrypto.h"

#include "core/Log.h"
#include "core/UuidText.h"

namespace lirn::backend {

namespace {

// The order matters: userFromRow reads these columns by position as id, email, password hash and
// created_at; created_at is rendered in UTC with microseconds and a trailing Z.
const QString kUserColumns = QStringLiteral("id::text, email, password_hash, to_char(created_at AT TIME ZONE "
                                            "'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')");

AuthStore::User userFromRow(const PgResult& result)
{
    // Reads only the first row; callers check that there is one.
    return {result.text(0, 0), result.text(0, 1), result.text(0, 2), result.text(0, 3)};
}

void logFailure(const char* what, const PgResult& result)
{
    Log::write(QStringLiteral("❌ [Auth] %1 failed: %2").arg(QLatin1String(what), result.message()));
}

// The account a statement answered with; nothing when it answered none or failed (logged as what).
std::optional<AuthStore::User> userOf(const PgResult& result, const char* what)
{
    if (!result.ok()) {
        logFailure(what, result);
        return std::nullopt;
    }
    // An empty answer is not logged, since it is the normal outcome for an unknown account or a
    // duplicate e-mail.
    if (result.rowCount() == 0) {
        return std::nullopt;
    }
    return userFromRow(result);
}

} // namespace

AuthStore::AuthStore(PgConnection& connection)
    : m_connection(connection)
{}

std::optional<AuthStore::User> AuthStore::userByEmail(const QString& email)
{
    return oneUser(QStringLiteral("SELECT %1 FROM auth.users WHERE email = $1").arg(kUserColumns), email);
}

std::optional<AuthStore::User> AuthStore::userById(const QString& id)
{
    // The id is cast to uuid in SQL, so text that is not a UUID makes the statement fail, which is
    // logged and yields nothing.
    return oneUser(QStringLiteral("SELECT %1 FROM auth.users WHERE id = $1::uuid").arg(kUserColumns), id);
}

std::optional<AuthStore::User> AuthStore::oneUser(const QString& sql, const QString& param)
{
    return userOf(m_connection.exec(sql, {param}), "Account lookup");
}

std::optional<AuthStore::User> AuthStore::createUser(const QString& email, const QString& passwordHash)
{
    // On a duplicate e-mail, ON CONFLICT inserts nothing and RETURNING yields no row, so the
    // result is nothing and no failure is logged.
    const PgResult result = m_connection.exec(
        QStringLiteral("INSERT INTO auth.users (id, email, password_hash) VALUES ($1::uuid, $2, $3) "
                       "ON CONFLICT (email) DO NOTHING RETURNING %1")
            .arg(kUserColumns),
        {UuidText::format(UuidText::create()), email, passwordHash});
    return userOf(result, "Account creation");
}

void AuthStore::recordSignIn(const QString& userId)
{
    m_connection.exec(QStringLiteral("UPDATE auth.users SET last_sign_in_at = now() WHERE id = $1::uuid"),
                      {userId});
}

std::optional<QString> AuthStore::issueCode(const QString& userId, const QString& challenge)
{
    // Old codes are of no use to anyone; clear them out while we are here.
    m_connection.exec(
        QStringLiteral("DELETE FROM auth.flow_states WHERE created_at < now() - interval '1 day'"));
    // The plain code goes only to the caller; the table keeps its hash beside the challenge.
    const QString code = TokenCrypto::randomToken();
    const PgResult result = m_connection.exec(
        QStringLiteral(
            "INSERT INTO auth.flow_states (code_hash, user_id, code_challenge) VALUES ($1, $2::uuid, $3)"),
        {TokenCrypto::storedHash(code), userId, challenge});
    if (!result.ok()) {
        logFailure("Storing a sign-in code", result);
        return std::nullopt;
    }
    return code;
}

AuthStore::CodeRedemption AuthStore::redeemCode(const QString& code)
{
    // One conditional UPDATE both finds and spends the code, so of two concurrent redemptions only
    // one gets a row. The database compares the code's age with kCodeLifetimeSeconds, and an
    // expired code is marked used too.
    const PgResult result = m_connection.exec(
        QStringLiteral(
            "UPDATE auth.flow_states SET used_at = now() WHERE code_hash = $1 AND used_at IS NULL "
            "RETURNING user_id::text, code_challenge, created_at < now() - make_interval(secs => $2)"),
        {TokenCrypto::storedHash(code), QString::number(kCodeLifetimeSeconds)});
    if (!result.ok()) {
        logFailure("Redeeming a sign-in code", result);
        // The default CodeRedemption has status Failed.
        return {};
    }
    if (result.rowCount() == 0) {
        return {CodeStatus::NotFound, {}, {}};
    }
    // PostgreSQL returns the boolean column as the text "t" or "f".
    const CodeStatus status = result.text(0, 2) == u"t" ? CodeStatus::Expired : CodeStatus::Redeemed;
    return {status, result.text(0, 0), result.text(0, 1)};
}

std::optional<AuthStore::IssuedSession> AuthStore::createSession(const QString& userId)
{
    // The session row and its first refresh token commit together; each early return leaves
    // without committing.
    PgTransaction transaction(m_connection);
    // Lower-cased to match the UUID text PostgreSQL writes.
    const QString sessionId = UuidText::format(UuidText::create()).toLower();
    const PgResult result = m_connection.exec(
        QStringLiteral("INSERT INTO auth.sessions (id, user_id) VALUES ($1::uuid, $2::uuid)"),
        {sessionId, userId});
    if (!result.ok()) {
        logFailure("Starting a session", result);
        return std::nullopt;
    }
    const std::optional<QString> token = insertRefreshToken(sessionId);
    if (!token || !transaction.commit().ok()) {
        return std::nullopt;
    }
    return IssuedSession{sessionId, *token};
}

std::optional<QString> AuthStore::insertRefreshToken(const QString& sessionId)
{
    const QString token = TokenCrypto::randomToken();
    const PgResult result = m_connection.exec(
        QStringLiteral("INSERT INTO auth.refresh_tokens (token_hash, session_id) VALUES ($1, $2::uuid)"),
        {TokenCrypto::storedHash(token), sessionId});
    if (!result.ok()) {
        logFailure("Storing a refresh token", result);
        return std::nullopt;
    }
    return token;
}

AuthStore::RefreshRotation AuthStore::rotateRefreshToken(const QString& refreshToken)
{
    PgTransaction transaction(m_connection);
    // FOR UPDATE OF t locks the token row until commit, so two requests with the same token run
    // one after the other and the second finds it revoked.
    const PgResult found = m_connection.exec(
        QStringLiteral("SELECT t.session_id::text, s.user_id::text, t.revoked_at IS NOT NULL "
                       "FROM auth.refresh_tokens t JOIN auth.sessions s ON s.id = t.session_id "
                       "WHERE t.token_hash = $1 FOR UPDATE OF t"),
        {TokenCrypto::storedHash(refreshToken)});
    if (!found.ok()) {
        logFailure("Refresh token lookup", found);
        return {};
    }
    if (found.rowCount() == 0) {
        return {RefreshStatus::NotFound, {}, {}, {}};
    }
    const QString sessionId = found.text(0, 0);
    const QString userId = found.text(0, 1);
    // A revoked token presented again ends its session in this transaction, and no new token is
    // returned.
    if (found.text(0, 2) == u"t") {
        endSession(sessionId);
        transaction.commit();
        return {RefreshStatus::Reused, userId, sessionId, {}};
    }
    // Revoke the old token, then add its successor to the same session; if either step or the
    // commit fails, the status is Failed.
    const PgResult revoked = m_connection.exec(
        QStringLiteral("UPDATE auth.refresh_tokens SET revoked_at = now() WHERE token_hash = $1"),
        {TokenCrypto::storedHash(refreshToken)});
    const std::optional<QString> next = revoked.ok() ? insertRefreshToken(sessionId) : std::nullopt;
    if (!next || !transaction.commit().ok()) {
        return {};
    }
    return {RefreshStatus::Rotated, userId, sessionId, *next};
}

bool AuthStore::sessionExists(const QString& sessionId, const QString& userId)
{
    const PgResult result = m_connection.exec(
        QStringLiteral("SELECT 1 FROM auth.sessions WHERE id = $1::uuid AND user_id = $2::uuid"),
        {sessionId, userId});
    // Both the id and the owner must match; a failed query counts as no session.
    return result.ok() && result.rowCount() == 1;
}

bool AuthStore::endSession(const QString& sessionId)
{
    const PgResult result =
        m_connection.exec(QStringLiteral("DELETE FROM auth.sessions WHERE id = $1::uuid"), {sessionId});
    if (!result.ok()) {
        logFailure("Ending a session", result);
    }
    // Deleting no rows still succeeds, so ending an absent session returns true.
    return result.ok();
}

} // namespace lirn::backend
