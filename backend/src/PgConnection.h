#pragma once

#include "PgResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct pg_conn;

namespace lirn::backend {

// One text parameter of a statement ($1, $2, ...) as UTF-8; a null one binds SQL NULL.
class PgParam
{
public:
    PgParam(std::nullopt_t) {}
    PgParam(const QString& text)
        : m_value(text.toUtf8())
    {}
    PgParam(const char* text)
        : m_value(QByteArray(text))
    {}
    PgParam(const std::optional<QString>& text)
    {
        if (text) {
            m_value = text->toUtf8();
        }
    }
    // Text that already is UTF-8 (a request body) is bound without a copy.
    static PgParam utf8(QByteArray bytes)
    {
        PgParam param(std::nullopt);
        param.m_value = std::move(bytes);
        return param;
    }

    const char* data() const { return m_value ? m_value->constData() : nullptr; }

private:
    std::optional<QByteArray> m_value;
};
using PgParams = QList<PgParam>;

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
