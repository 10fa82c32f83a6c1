#include "PasswordHasher.h"

#include "TokenCrypto.h"

#include <QPasswordDigestor>
#include <QStringList>

namespace lirn::backend {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              quint64(length));
}

} // namespace

PasswordHasher::PasswordHasher(int iterations)
    : m_iterations(iterations)
{}

QString PasswordHasher::hash(const QString& password) const
{
    const QByteArray salt = TokenCrypto::randomBytes(kSaltBytes);
    const QByteArray key = derive(password, salt, m_iterations, kKeyBytes);
    return QStringList{kScheme, QString::number(m_iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

bool PasswordHasher::verify(const QString& password, const QString& stored) const
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) {
        return false;
    }
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const auto salt =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key =
        QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!numeric || iterations < 1 || !salt || !key || key.decoded.isEmpty()) {
        return false;
    }
    return TokenCrypto::constantTimeEquals(derive(password, *salt, iterations, int(key.decoded.size())),
                                           *key);
}

} // namespace lirn::backend
