#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lirn::backend {

// Random secrets, their URL-safe text and their stored hashes.
class TokenCrypto
{
public:
    static QByteArray randomBytes(int count);
    // Unpadded URL-safe Base64 of `count` random bytes (43 characters for 32 bytes).
    static QString randomToken(int count = 32);
    static QString base64Url(QByteArrayView bytes);
    // The S256 code challenge of a PKCE verifier.
    static QString s256Challenge(const QString& verifier);
    // What is stored in place of a token or code: the hex SHA-256 of its text.
    static QString storedHash(const QString& token);
    // Compares without stopping at the first difference, so timing tells nothing.
    static bool constantTimeEquals(QByteArrayView a, QByteArrayView b);
};

} // namespace lirn::backend
