#pragma once

#include <QByteArray>
#include <QString>

namespace lirn {

// A PKCE verifier and its S256 challenge (RFC 7636): 43 characters of unpadded URL-safe Base64 each.
struct PKCEPair
{
    QString verifier;
    QString challenge;

    // The verifier made from 32 given bytes; generatePKCEPair supplies secure random ones.
    static PKCEPair fromRandomBytes(const QByteArray& bytes);
    static QString challengeFor(const QString& verifier);
};

PKCEPair generatePKCEPair();
QByteArray sha256Digest(const QByteArray& data);

} // namespace lirn
