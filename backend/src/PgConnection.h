#pragma once

#include "PgResult.h"

#include <QList>
#include <QString>

#include <optional>

struct pg_conn;

namespace lirn::backend {

// Text parameters of one statement ($1, $2, ...); nullopt binds SQL NULL.
using PgParams = QList<std::optional<QString>>;

// One libpq connection to the backend's PostgreSQL database. Values always travel as bound
// parameters, never inside the SQL text. Sessions run in UTC so that instants come back in
// one form.
class PgConnection
{
public:
    struct Address
    {
        QString host; // a socket folder or a host name
        int port = 5432;
        QString database;
        QString user;
    };

    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool open(const Address& address);
    QString lastError() const { return m_lastError; }

    // Runs one statement (or, without parameters, several separated by semicolons).
    PgResult exec(const QString& sql, const PgParams& params = {});
    // Reconnects when the server dropped the connection (for example after a restart).
    bool ensureConnected();

private:
    pg_conn* m_conn = nullptr;
    QString m_lastError;
};

// BEGIN on construction, ROLLBACK on destruction unless committed.
class PgTransaction
{
public:
    explicit PgTransaction(PgConnection& connection);
    ~PgTransaction();
    PgTransaction(const PgTransaction&) = delete;
    PgTransaction& operator=(const PgTransaction&) = delete;

    bool began() const { return m_begin.ok(); }
    // The failed BEGIN when the transaction could not start.
    const PgResult& beginResult() const { return m_begin; }
    PgResult commit();

private:
    PgConnection& m_connection;
    PgResult m_begin;
    bool m_done = false;
};

} // namespace lirn::backend
