#include "Backend.h"

#include "SchemaInstaller.h"
#include "SigningSecret.h"

#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>

namespace lirn::backend {

namespace {

constexpr int kConnectAttempts = 40;
constexpr int kConnectPauseMs = 250;

bool prepareDataDir(const QString& path)
{
    if (QDir(path).exists()) {
        return true;
    }
    if (!QDir().mkpath(path)) {
        Log::write(QStringLiteral("❌ [Backend] Cannot create the data folder %1").arg(path));
        return false;
    }
    // It holds the signing secret: nobody else needs to look inside.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

} // namespace

std::unique_ptr<Backend> Backend::start(const BackendOptions& options)
{
    if (!prepareDataDir(options.dataDir)) {
        return nullptr;
    }
    std::optional<QByteArray> secret =
        SigningSecret::loadOrCreate(options.dataDir + QStringLiteral("/jwt-secret"));
    if (!secret) {
        return nullptr;
    }
    std::unique_ptr<Backend> backend(new Backend(options, std::move(*secret)));
    if (!backend->connectDatabase() || !SchemaInstaller::install(backend->m_connection) ||
        !backend->m_catalog.load(backend->m_connection) || !backend->listen() || !backend->writeUrlFile()) {
        return nullptr;
    }
    Log::write(QStringLiteral("✅ [Backend] Listening on %1 (%2 tables, row cap %3)")
                   .arg(backend->m_baseUrl.toString())
                   .arg(backend->m_catalog.tables().size())
                   .arg(options.rowCap));
    return backend;
}

Backend::Backend(const BackendOptions& options, QByteArray secret)
    : m_options(options)
    , m_jwt(std::move(secret))
    , m_hasher(options.passwordIterations)
    , m_store(m_connection)
    , m_pages(m_store, m_hasher, options.signInThrottleSeconds)
    , m_auth(m_store, m_jwt)
    , m_rest(m_connection, m_catalog, m_jwt, options.rowCap)
    , m_account(m_pages, m_auth, m_store, m_jwt, m_rest)
    , m_server(options.publishableKey, m_connection, m_pages, m_account, m_auth, m_rest)
{}

bool Backend::connectDatabase()
{
    // PostgreSQL may still be starting when both are launched together.
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        if (m_connection.open(m_options.database)) {
            return true;
        }
        QThread::msleep(kConnectPauseMs);
    }
    Log::write(QStringLiteral("❌ [Backend] Cannot connect to PostgreSQL (database \"%1\" at %2, port %3): %4")
                   .arg(m_options.database.database, m_options.database.host)
                   .arg(m_options.database.port)
                   .arg(m_connection.lastError()));
    return false;
}

bool Backend::listen()
{
    // Loopback only: the backend is for this machine, never the network.
    const quint16 port = m_server.listen(m_options.port);
    if (port == 0) {
        Log::write(QStringLiteral("❌ [Backend] Cannot listen on 127.0.0.1:%1 (is another backend running?)")
                       .arg(m_options.port));
        return false;
    }
    m_baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    m_pages.setPort(port);
    m_auth.setIssuer(m_baseUrl.toString() + QStringLiteral("/auth/v1"));
    return true;
}

bool Backend::writeUrlFile() const
{
    if (m_options.urlFile.isEmpty()) {
        return true;
    }
    QSaveFile file(m_options.urlFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_baseUrl.toString().toUtf8() + '\n') < 0 ||
        !file.commit()) {
        Log::write(QStringLiteral("❌ [Backend] Cannot write %1").arg(m_options.urlFile));
        return false;
    }
    return true;
}

} // namespace lirn::backend
