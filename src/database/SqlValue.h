#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>
#include <vector>

namespace lirn {

// One SQL value: a statement parameter or a column read back. std::monostate is NULL. A column
// never reads back as bool (booleans are stored as the integers 0 and 1); a parameter may be one.
using SqlValue = std::variant<std::monostate, QString, qint64, double, bool>;
using SqlParameters = std::vector<SqlValue>;

// Converts a JSON value (a field of a row pulled from the backend) into a parameter: null and
// undefined give NULL, a number written without fraction or exponent gives a 64-bit integer, any
// other number a double. Arrays and objects have no column form and give nothing.
std::optional<SqlValue> unwrapOptional(const QJsonValue& value);

// Parameter forms of the values the repositories write.
SqlValue sqlText(const std::optional<QString>& text);
SqlValue sqlId(const QUuid& id);
SqlValue sqlId(const std::optional<QUuid>& id);
SqlValue sqlInstant(const QDateTime& instant);
SqlValue sqlInstant(const std::optional<QDateTime>& instant);

} // namespace lirn
