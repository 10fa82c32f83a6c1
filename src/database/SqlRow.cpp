#include "database/SqlRow.h"

namespace lirn {

namespace {

template<typename T> std::optional<T> valueOf(const QHash<QString, SqlValue>& values, const QString& column)
{
    const auto found = values.constFind(column);
    if (found == values.cend()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found.value())) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

void SqlRow::insert(const QString& column, SqlValue value)
{
    m_values.insert(column, std::move(value));
}

bool SqlRow::hasValue(const QString& column) const
{
    const auto found = m_values.constFind(column);
    return found != m_values.cend() && !std::holds_alternative<std::monostate>(found.value());
}

SqlValue SqlRow::value(const QString& column) const
{
    return m_values.value(column);
}

std::optional<QString> SqlRow::text(const QString& column) const
{
    return valueOf<QString>(m_values, column);
}

std::optional<qint64> SqlRow::integer(const QString& column) const
{
    return valueOf<qint64>(m_values, column);
}

std::optional<double> SqlRow::real(const QString& column) const
{
    return valueOf<double>(m_values, column);
}

} // namespace lirn
