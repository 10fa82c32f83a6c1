#pragma once

#include "PgConnection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lirn::backend {

// lirn-backend's command line.
struct BackendOptions
{
    static constexpr quint16 kDefaultPort = 54321;
    static inline const QString kDefaultPublishableKey = QStringLiteral("lirn-local-publishable-key");

    quint16 port = kDefaultPort; // 0 picks a free port
    QString publishableKey = kDefaultPublishableKey;
    QString dataDir;                // the signing secret lives here
    int rowCap = 1000;              // most rows one GET answers
    int passwordIterations = 0;     // PBKDF2 iterations for new passwords
    QString urlFile;                // where to write the base URL once listening
    int signInThrottleSeconds = 60; // window in which repeated sign-in failures are counted
    PgConnection::Address database;

    // The options, or nothing after printing the reason (or the help) to the terminal.
    static std::optional<BackendOptions> parse(const QStringList& arguments, int& exitCode);
    static QString defaultDataDir();
};

} // namespace lirn::backend
