#include "JwtCodec.h"

#include "TokenCrypto.h"

#include "core/JsonReader.h"
#include "core/UuidText.h"

#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace lirn::backend {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

std::optional<QJsonObject> decodePart(const QByteArray& part)
{
    const auto decoded = QByteArray::fromBase64Encoding(part, QByteArray::Base64UrlEncoding |
                                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return JsonReader::parseObject(*decoded);
}

} // namespace

JwtCodec::JwtCodec(QByteArray secret)
    : m_secret(std::move(secret))
{}

QString JwtCodec::sign(const QJsonObject& claims) const
{
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")},
                             {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QByteArray signingInput =
        QJsonDocument(header).toJson(QJsonDocument::Compact).toBase64(kBase64Url) + '.' +
        QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(kBase64Url);
    return QString::fromLatin1(signingInput + '.' + signature(signingInput).toBase64(kBase64Url));
}

JwtCodec::Check JwtCodec::verify(const QString& token, qint64 nowSeconds) const
{
    const QByteArray bytes = token.toLatin1();
    const QList<QByteArray> parts = bytes.split('.');
    if (parts.size() != 3 || token.size() != bytes.size()) {
        return {{}, QStringLiteral("malformed token")};
    }
    const std::optional<QJsonObject> header = decodePart(parts[0]);
    // Only our own algorithm: "none" or a public-key algorithm must never be accepted.
    if (!header || header->value(QStringLiteral("alg")).toString() != QStringLiteral("HS256")) {
        return {{}, QStringLiteral("unsupported token")};
    }
    const QByteArray expected = signature(parts[0] + '.' + parts[1]).toBase64(kBase64Url);
    if (!TokenCrypto::constantTimeEquals(expected, parts[2])) {
        return {{}, QStringLiteral("invalid signature")};
    }
    const std::optional<QJsonObject> claims = decodePart(parts[1]);
    if (!claims) {
        return {{}, QStringLiteral("malformed token")};
    }
    const std::optional<qint64> expiry = JsonReader::integerFromJson(claims->value(QStringLiteral("exp")));
    if (!expiry || *expiry <= nowSeconds) {
        return {{}, QStringLiteral("JWT expired")};
    }
    return {*claims, {}};
}

JwtCodec::Check JwtCodec::verifyBearer(const QByteArray& authorization, qint64 nowSeconds) const
{
    const QByteArray scheme = authorization.left(7);
    const QByteArray token = authorization.mid(7).trimmed();
    if (scheme.compare("Bearer ", Qt::CaseInsensitive) != 0 || token.isEmpty()) {
        return {{}, QStringLiteral("missing bearer token"), true};
    }
    Check check = verify(QString::fromLatin1(token), nowSeconds);
    if (check.ok() &&
        (!UuidText::parse(check.claims.value(QStringLiteral("sub")).toString()) ||
         check.claims.value(QStringLiteral("role")).toString() != QStringLiteral("authenticated"))) {
        check = {{}, QStringLiteral("token names no signed-in user")};
    }
    return check;
}

QByteArray JwtCodec::signature(const QByteArray& signingInput) const
{
    return QMessageAuthenticationCode::hash(signingInput, m_secret, QCryptographicHash::Sha256);
}

} // namespace lirn::backend
