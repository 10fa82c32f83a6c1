#include "sync/PKCEPair.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace lirn {

namespace {

constexpr qsizetype kVerifierBytes = 32;

QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

PKCEPair PKCEPair::fromRandomBytes(const QByteArray& bytes)
{
    PKCEPair pair;
    pair.verifier = base64Url(bytes);
    pair.challenge = challengeFor(pair.verifier);
    return pair;
}

QString PKCEPair::challengeFor(const QString& verifier)
{
    return base64Url(sha256Digest(verifier.toUtf8()));
}

PKCEPair generatePKCEPair()
{
    std::array<quint32, kVerifierBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return PKCEPair::fromRandomBytes(QByteArray(reinterpret_cast<const char*>(words.data()), kVerifierBytes));
}

QByteArray sha256Digest(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

} // namespace lirn
