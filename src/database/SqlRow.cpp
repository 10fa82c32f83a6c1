#include "database/SqlRow.h"

namespace lirn {

SqlRow::SqlRow(std::shared_ptr<const Columns> columns, QList<SqlValue> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{}

const SqlValue* SqlRow::find(const QString& column) const
{
    if (!m_columns) {
        return nullptr;
    }
    for (qsizetype i = std::min(m_columns->size(), m_values.size()) - 1; i >= 0; --i) {
        if (m_columns->at(i) == column) {
            return &m_values[i];
        }
    }
    return nullptr;
}

template<typename T> std::optional<T> SqlRow::valueOf(const QString& column) const
{
    const SqlValue* value = find(column);
    if (const T* typed = value ? std::get_if<T>(value) : nullptr) {
        return *typed;
    }
    return std::nullopt;
}

bool SqlRow::hasValue(const QString& column) const
{
    const SqlValue* value = find(column);
    return value && !std::holds_alternative<std::monostate>(*value);
}

SqlValue SqlRow::value(const QString& column) const
{
    const SqlValue* value = find(column);
    return value ? *value : SqlValue{};
}

std::optional<QString> SqlRow::text(const QString& column) const
{
    return valueOf<QString>(column);
}

std::optional<qint64> SqlRow::integer(const QString& column) const
{
    return valueOf<qint64>(column);
}

std::optional<double> SqlRow::real(const QString& column) const
{
    return valueOf<double>(column);
}

} // namespace lirn
