#include "BackendOptions.h"

#include "PasswordHasher.h"
#include "SignInThrottle.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace lirn::backend {

namespace {

std::optional<qint64> number(const QString& text, qint64 minimum, qint64 maximum)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QString BackendOptions::defaultDataDir()
{
    return QDir::homePath() + QStringLiteral("/.local/share/Lirn/backend");
}

std::optional<BackendOptions> BackendOptions::parse(const QStringList& arguments, int& exitCode)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lirn's local backend: the Supabase auth and REST subset "
                                                    "the app uses, on PostgreSQL, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                  QStringLiteral("port"), QString::number(kDefaultPort));
    const QCommandLineOption key(QStringLiteral("publishable-key"),
                                 QStringLiteral("The key every API request must send as apikey."),
                                 QStringLiteral("key"), kDefaultPublishableKey);
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder of the signing secret."),
                                     QStringLiteral("folder"), defaultDataDir());
    const QCommandLineOption rowCap(QStringLiteral("row-cap"), QStringLiteral("Most rows one GET returns."),
                                    QStringLiteral("rows"), QStringLiteral("1000"));
    const QCommandLineOption iterations(
        QStringLiteral("password-iterations"), QStringLiteral("PBKDF2 iterations for new passwords."),
        QStringLiteral("count"), QString::number(PasswordHasher::kDefaultIterations));
    const QCommandLineOption throttle(
        QStringLiteral("signin-throttle-seconds"),
        QStringLiteral("Window in which repeated wrong passwords slow down sign-in."),
        QStringLiteral("seconds"), QString::number(SignInThrottle::kDefaultWindowSeconds));
    const QCommandLineOption urlFile(QStringLiteral("url-file"),
                                     QStringLiteral("Write the base URL to this file once listening."),
                                     QStringLiteral("file"));
    const QCommandLineOption dbHost(
        QStringLiteral("db-host"),
        QStringLiteral("PostgreSQL socket folder or host (default: <data-dir>/postgres/socket)."),
        QStringLiteral("host"));
    const QCommandLineOption dbPort(QStringLiteral("db-port"), QStringLiteral("PostgreSQL port."),
                                    QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption dbName(QStringLiteral("db-name"), QStringLiteral("PostgreSQL database."),
                                    QStringLiteral("name"), QStringLiteral("lirn"));
    const QCommandLineOption dbUser(QStringLiteral("db-user"), QStringLiteral("PostgreSQL user."),
                                    QStringLiteral("user"), QStringLiteral("lirn"));
    parser.addOptions(
        {port, key, dataDir, rowCap, iterations, throttle, urlFile, dbHost, dbPort, dbName, dbUser});

    exitCode = 0;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "lirn-backend: %s\n", qPrintable(parser.errorText()));
        exitCode = 2;
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }

    BackendOptions options;
    const auto portValue = number(parser.value(port), 0, 65535);
    const auto rowCapValue = number(parser.value(rowCap), 1, 1000000);
    const auto iterationsValue = number(parser.value(iterations), 1, 100000000);
    const auto dbPortValue = number(parser.value(dbPort), 1, 65535);
    const auto throttleValue = number(parser.value(throttle), 1, 86400);
    options.publishableKey = parser.value(key);
    options.dataDir = QDir(parser.value(dataDir)).absolutePath();
    if (!portValue || !rowCapValue || !iterationsValue || !dbPortValue || !throttleValue ||
        options.publishableKey.isEmpty()) {
        std::fprintf(stderr, "lirn-backend: invalid option value (see --help)\n");
        exitCode = 2;
        return std::nullopt;
    }
    options.port = quint16(*portValue);
    options.rowCap = int(*rowCapValue);
    options.passwordIterations = int(*iterationsValue);
    options.signInThrottleSeconds = int(*throttleValue);
    options.urlFile = parser.value(urlFile);
    options.database.host =
        parser.isSet(dbHost) ? parser.value(dbHost) : options.dataDir + QStringLiteral("/postgres/socket");
    options.database.port = int(*dbPortValue);
    options.database.database = parser.value(dbName);
    options.database.user = parser.value(dbUser);
    return options;
}

} // namespace lirn::backend
