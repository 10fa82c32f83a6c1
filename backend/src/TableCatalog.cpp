#include "TableCatalog.h"

#include "PgConnection.h"

#include "core/Log.h"

namespace lirn::backend {

namespace {

TableCatalog::ValueKind kindOfType(const QString& dataType)
{
    if (dataType.startsWith(u"timestamp") || dataType == u"date") {
        return TableCatalog::ValueKind::Instant;
    }
    if (dataType == u"double precision" || dataType == u"real" || dataType == u"numeric") {
        return TableCatalog::ValueKind::Number;
    }
    return TableCatalog::ValueKind::Other;
}

} // namespace

bool TableCatalog::load(PgConnection& connection)
{
    const PgResult result = connection.exec(QStringLiteral(
        "SELECT c.table_name, c.column_name, c.data_type FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
        "WHERE c.table_schema = 'public' AND t.table_type = 'BASE TABLE' "
        "ORDER BY c.table_name, c.ordinal_position"));
    if (!result.ok()) {
        Log::write(QStringLiteral("❌ [Backend] Cannot read the table catalog: %1").arg(result.message()));
        return false;
    }
    m_columns.clear();
    m_kinds.clear();
    for (int row = 0; row < result.rowCount(); ++row) {
        m_columns[result.text(row, 0)].append(result.text(row, 1));
        m_kinds[result.text(row, 0)].insert(result.text(row, 1), kindOfType(result.text(row, 2)));
    }
    return true;
}

TableCatalog::ValueKind TableCatalog::kindOf(const QString& table, const QString& column) const
{
    return m_kinds.value(table).value(column, ValueKind::Other);
}

bool TableCatalog::hasColumn(const QString& table, const QString& column) const
{
    return m_columns.value(table).contains(column);
}

QString TableCatalog::quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace lirn::backend
