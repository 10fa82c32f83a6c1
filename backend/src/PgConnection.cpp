#include "PgConnection.h"

#include "core/Log.h"

#include <libpq-fe.h>

#include <vector>

namespace lirn::backend {

PgConnection::~PgConnection()
{
    if (m_conn) {
        PQfinish(m_conn);
    }
}

bool PgConnection::open(const Address& address)
{
    const QByteArray host = address.host.toUtf8();
    const QByteArray port = QByteArray::number(address.port);
    const QByteArray database = address.database.toUtf8();
    const QByteArray user = address.user.toUtf8();
    const char* keys[] = {"host",    "port", "dbname", "user", "client_encoding", "application_name",
                          "options", nullptr};
    const char* values[] = {host.constData(),
                            port.constData(),
                            database.constData(),
                            user.constData(),
                            "UTF8",
                            "lirn-backend",
                            "-c TimeZone=UTC -c client_min_messages=warning",
                            nullptr};
    if (m_conn) {
        PQfinish(m_conn);
    }
    m_conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        m_lastError = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        return false;
    }
    m_lastError.clear();
    return true;
}

bool PgConnection::ensureConnected()
{
    if (!m_conn) {
        return false;
    }
    if (PQstatus(m_conn) == CONNECTION_OK) {
        return true;
    }
    Log::write(QStringLiteral("🔌 [Backend] Database connection lost - reconnecting"));
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        m_lastError = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        return false;
    }
    return true;
}

PgResult PgConnection::exec(const QString& sql, const PgParams& params)
{
    if (!m_conn) {
        return PgResult(nullptr, QStringLiteral("not connected to the database"));
    }
    const QByteArray text = sql.toUtf8();
    if (params.isEmpty()) {
        PGresult* result = PQexec(m_conn, text.constData());
        return PgResult(result, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
    }

    std::vector<const char*> values;
    values.reserve(size_t(params.size()));
    for (const PgParam& param : params) {
        values.push_back(param.data());
    }
    PGresult* result = PQexecParams(m_conn, text.constData(), int(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    return PgResult(result, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
}

PgTransaction::PgTransaction(PgConnection& connection)
    : m_connection(connection)
    , m_begin(connection.exec(QStringLiteral("BEGIN")))
{}

PgTransaction::~PgTransaction()
{
    if (began() && !m_done) {
        m_connection.exec(QStringLiteral("ROLLBACK"));
    }
}

PgResult PgTransaction::commit()
{
    if (!began() || m_done) {
        return m_begin;
    }
    m_done = true;
    return m_connection.exec(QStringLiteral("COMMIT"));
}

} // namespace lirn::backend
