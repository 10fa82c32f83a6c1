#pragma once

#include "database/SqlValue.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lirn {

// One result row: column name to value. NULL and BLOB columns are present without a value and
// read like missing ones. Each getter answers only for a value of its own kind: an INTEGER column
// is not text and a REAL column is not an integer.
class SqlRow
{
public:
    SqlRow() = default;

    // A later column with the same name replaces the earlier one.
    void insert(const QString& column, SqlValue value);

    bool isEmpty() const { return m_values.isEmpty(); }
    // Present with a value other than NULL.
    bool hasValue(const QString& column) const;
    SqlValue value(const QString& column) const;

    std::optional<QString> text(const QString& column) const;
    std::optional<qint64> integer(const QString& column) const;
    std::optional<double> real(const QString& column) const;

    bool operator==(const SqlRow&) const = default;

private:
    QHash<QString, SqlValue> m_values;
};

} // namespace lirn
