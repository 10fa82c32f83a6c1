#include "SigningSecret.h"

#include "TokenCrypto.h"

#include "core/Log.h"

#include <QFile>

namespace lirn::backend {

namespace {

constexpr int kSecretBytes = 48;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

std::optional<QByteArray> SigningSecret::loadOrCreate(const QString& path)
{
    return QFile::exists(path) ? read(path) : create(path);
}

std::optional<QByteArray> SigningSecret::create(const QString& path)
{
    QFile file(path);
    // NewOnly with owner-only permissions: the file never exists with wider access, not even briefly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        Log::write(QStringLiteral("❌ [Backend] Cannot create the signing secret %1: %2")
                       .arg(path, file.errorString()));
        return std::nullopt;
    }
    const QByteArray secret = TokenCrypto::randomBytes(kSecretBytes);
    if (file.write(secret.toBase64() + '\n') < 0 || !file.flush()) {
        Log::write(QStringLiteral("❌ [Backend] Cannot write the signing secret %1: %2")
                       .arg(path, file.errorString()));
        file.remove();
        return std::nullopt;
    }
    Log::write(QStringLiteral("🔑 [Backend] Created a new signing secret in %1").arg(path));
    return secret;
}

std::optional<QByteArray> SigningSecret::read(const QString& path)
{
    QFile file(path);
    if ((file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0) {
        Log::write(
            QStringLiteral(
                "⚠️ [Backend] The signing secret %1 was readable by others - restricting it to its owner")
                .arg(path));
        file.setPermissions(kOwnerOnly);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Log::write(QStringLiteral("❌ [Backend] Cannot read the signing secret %1: %2")
                       .arg(path, file.errorString()));
        return std::nullopt;
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(file.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < 32) {
        Log::write(QStringLiteral("❌ [Backend] The signing secret %1 is damaged; remove it to make a new one "
                                  "(every issued session then ends)")
                       .arg(path));
        return std::nullopt;
    }
    return *decoded;
}

} // namespace lirn::backend
