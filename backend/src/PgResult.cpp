#include "PgResult.h"

#include <libpq-fe.h>

namespace lirn::backend {

PgResult::PgResult(pg_result* result, QString connectionError)
    : m_result(result, &PQclear)
    , m_connectionError(std::move(connectionError))
{}

bool PgResult::ok() const
{
    if (!m_result) {
        return false;
    }
    const ExecStatusType status = PQresultStatus(m_result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int PgResult::rowCount() const
{
    return ok() ? PQntuples(m_result.get()) : 0;
}

int PgResult::columnCount() const
{
    return ok() ? PQnfields(m_result.get()) : 0;
}

QString PgResult::columnName(int column) const
{
    return column < columnCount() ? QString::fromUtf8(PQfname(m_result.get(), column)) : QString();
}

bool PgResult::isTextColumn(int column) const
{
    // Type oids from PostgreSQL's pg_type.dat: text and varchar.
    constexpr Oid kText = 25;
    constexpr Oid kVarchar = 1043;
    if (column >= columnCount()) {
        return false;
    }
    const Oid type = PQftype(m_result.get(), column);
    return type == kText || type == kVarchar;
}

bool PgResult::isNull(int row, int column) const
{
    return !ok() || row >= rowCount() || PQgetisnull(m_result.get(), row, column);
}

QString PgResult::text(int row, int column) const
{
    return QString::fromUtf8(bytes(row, column));
}

QByteArray PgResult::bytes(int row, int column) const
{
    if (isNull(row, column)) {
        return {};
    }
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

int PgResult::affectedRows() const
{
    return ok() ? QByteArray(PQcmdTuples(m_result.get())).toInt() : 0;
}

QString PgResult::sqlState() const
{
    return field(PG_DIAG_SQLSTATE);
}

QString PgResult::message() const
{
    if (!m_result) {
        return m_connectionError;
    }
    const QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    return primary.isEmpty() ? QString::fromUtf8(PQresultErrorMessage(m_result.get())).trimmed() : primary;
}

QString PgResult::detail() const
{
    return field(PG_DIAG_MESSAGE_DETAIL);
}

QString PgResult::hint() const
{
    return field(PG_DIAG_MESSAGE_HINT);
}

QString PgResult::field(int code) const
{
    if (!m_result) {
        return {};
    }
    const char* value = PQresultErrorField(m_result.get(), code);
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace lirn::backend
