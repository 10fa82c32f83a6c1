#include "TokenCrypto.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <vector>

namespace lirn::backend {

QByteArray TokenCrypto::randomBytes(int count)
{
    std::vector<quint32> words(size_t(count + 3) / 4);
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return QByteArray(reinterpret_cast<const char*>(words.data()), count);
}

QString TokenCrypto::randomToken(int count)
{
    return base64Url(randomBytes(count));
}

QString TokenCrypto::base64Url(QByteArrayView bytes)
{
    return QString::fromLatin1(
        bytes.toByteArray().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString TokenCrypto::s256Challenge(const QString& verifier)
{
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QString TokenCrypto::storedHash(const QString& token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool TokenCrypto::constantTimeEquals(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace lirn::backend
