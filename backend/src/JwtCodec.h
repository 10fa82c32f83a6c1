#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace lirn::backend {

// Access tokens: compact JWTs signed with HMAC-SHA256 under the backend's secret.
class JwtCodec
{
public:
    struct Check
    {
        QJsonObject claims;
        QString error;        // empty when the token is good
        bool missing = false; // no bearer token was presented at all
        bool ok() const { return error.isEmpty(); }
    };

    explicit JwtCodec(QByteArray secret);

    QString sign(const QJsonObject& claims) const;
    // A token is good when it is HS256, its signature matches and "exp" lies after nowSeconds.
    Check verify(const QString& token, qint64 nowSeconds) const;
    // The "Authorization: Bearer <token>" of a request, which must also name a signed-in user
    // ("sub" a UUID, "role" authenticated).
    Check verifyBearer(const QByteArray& authorization, qint64 nowSeconds) const;

private:
    QByteArray signature(const QByteArray& signingInput) const;

    QByteArray m_secret;
};

} // namespace lirn::backend
