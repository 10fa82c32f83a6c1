#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct pg_result;

namespace lirn::backend {

// The outcome of one statement: rows as text, or the server's error with its fields.
class PgResult
{
public:
    PgResult() = default;
    // Takes ownership of the libpq result (which may be null when the connection failed).
    PgResult(pg_result* result, QString connectionError);

    bool ok() const;
    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // Whether the column holds free text (text or varchar) rather than numbers, instants or ids.
    bool isTextColumn(int column) const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    QByteArray bytes(int row, int column) const;
    // Number of rows the statement changed (INSERT, UPDATE, DELETE).
    int affectedRows() const;

    // Error fields as PostgreSQL reports them; empty on success.
    QString sqlState() const;
    QString message() const;
    QString detail() const;
    QString hint() const;

private:
    QString field(int code) const;

    std::shared_ptr<pg_result> m_result;
    QString m_connectionError;
};

} // namespace lirn::backend
