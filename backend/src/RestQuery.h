#pragma once

#include "PostgrestError.h"
#include "SqlStatement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace lirn::backend {

class TableCatalog;
class UrlEncodedForm;

// A REST read of one table in PostgREST's query syntax: select=*|col,…, filters
// <col>=<op>.<value> (eq, gt, gte, lt, lte), order=<col>[.asc|.desc][.nullsfirst|.nullslast],…,
// limit and offset. Every column is checked against the catalog; values are bound.
class RestQuery
{
public:
    static std::variant<RestQuery, PostgrestError> parse(const TableCatalog& catalog, const QString& table,
                                                         const UrlEncodedForm& query);

    // One row of two columns: the JSON array of rows as PostgreSQL writes it, and their number.
    // At most rowCap rows come back, whatever limit asked for.
    SqlStatement statement(qint64 rowCap) const;
    qint64 offset() const { return m_offset; }

private:
    struct Filter
    {
        QString column;
        QString sqlOperator;
        QString value;
    };

    std::optional<PostgrestError> parseSelect(const TableCatalog& catalog, const QString& text);
    std::optional<PostgrestError> parseOrder(const TableCatalog& catalog, const QString& text);
    std::optional<PostgrestError> parseFilter(const TableCatalog& catalog, const QString& column,
                                              const QString& text);
    static std::optional<PostgrestError> parseCount(const QString& name, const QString& text, qint64& target);

    QString m_table;
    QStringList m_select;     // quoted; empty means every column
    QStringList m_orderTerms; // quoted SQL terms
    QList<Filter> m_filters;
    std::optional<qint64> m_limit;
    qint64 m_offset = 0;
};

} // namespace lirn::backend
