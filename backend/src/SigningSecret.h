#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lirn::backend {

// The JWT signing secret: generated on the first start and kept in a file that only its owner
// may read, so tokens stay valid across restarts.
class SigningSecret
{
public:
    // Reads the secret at path, creating it when the file does not exist. Nothing (and a log
    // line) when it cannot be read or written, or when the file does not hold a usable secret.
    static std::optional<QByteArray> loadOrCreate(const QString& path);

private:
    static std::optional<QByteArray> create(const QString& path);
    static std::optional<QByteArray> read(const QString& path);
};

} // namespace lirn::backend
