#pragma once

#include "database/SqlValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lirn {

// One result row: values by column name. NULL and BLOB columns are present without a value and
// read like missing ones. Each getter answers only for a value of its own kind: an INTEGER column
// is not text and a REAL column is not an integer.
class SqlRow
{
public:
    // The column names of one result, shared by all its rows. A later column with the same name
    // hides the earlier one. Rows have a dozen columns or so: a scan beats hashing the name.
    using Columns = QStringList;

    SqlRow() = default;
    SqlRow(std::shared_ptr<const Columns> columns, QList<SqlValue> values);

    bool isEmpty() const { return m_values.isEmpty(); }
    // The result's column names in their order (empty for a default row).
    QStringList columnNames() const { return m_columns ? *m_columns : QStringList(); }
    // The value of column i, NULL when out of range.
    SqlValue valueAt(qsizetype i) const { return i >= 0 && i < m_values.size() ? m_values[i] : SqlValue{}; }
    // Present with a value other than NULL.
    bool hasValue(const QString& column) const;
    SqlValue value(const QString& column) const;

    std::optional<QString> text(const QString& column) const;
    std::optional<qint64> integer(const QString& column) const;
    std::optional<double> real(const QString& column) const;

private:
    const SqlValue* find(const QString& column) const;
    template<typename T> std::optional<T> valueOf(const QString& column) const;

    std::shared_ptr<const Columns> m_columns;
    QList<SqlValue> m_values;
};

} // namespace lirn
