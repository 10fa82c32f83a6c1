#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace lirn::backend {

class PgConnection;

// The tables of the public schema and their columns, read from the database at start. It is the
// allow-list of every identifier that goes into the REST interface's SQL.
class TableCatalog
{
public:
    bool load(PgConnection& connection);

    bool hasTable(const QString& table) const { return m_columns.contains(table); }
    bool hasColumn(const QString& table, const QString& column) const;
    // Columns whose type also takes the words "infinity" or "NaN" for a value.
    enum class ValueKind
    {
        Other,
        Instant, // timestamps and dates
        Number   // floating-point and numeric
    };
    ValueKind kindOf(const QString& table, const QString& column) const;
    // In the table's own order.
    QStringList columns(const QString& table) const { return m_columns.value(table); }
    QStringList tables() const { return m_columns.keys(); }

    // A name from this catalog, quoted for SQL.
    static QString quoted(const QString& identifier);

private:
    QHash<QString, QStringList> m_columns;
    QHash<QString, QHash<QString, ValueKind>> m_kinds;
};

} // namespace lirn::backend
