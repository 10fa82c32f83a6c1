#pragma once

#include <QString>

namespace lirn::backend {

// Salted PBKDF2-HMAC-SHA256. A stored hash names its own iteration count, so changing the
// count for new accounts keeps old ones valid.
class PasswordHasher
{
public:
    static constexpr int kDefaultIterations = 600000;

    explicit PasswordHasher(int iterations = kDefaultIterations);

    // "pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key in Base64.
    QString hash(const QString& password) const;
    bool verify(const QString& password, const QString& stored) const;

private:
    int m_iterations;
};

} // namespace lirn::backend
