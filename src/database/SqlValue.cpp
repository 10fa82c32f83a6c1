#include "database/SqlValue.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"

#include <QVariant>

namespace lirn {

std::optional<SqlValue> unwrapOptional(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return SqlValue{};
    case QJsonValue::Bool:
        return SqlValue{value.toBool()};
    case QJsonValue::String:
        return SqlValue{value.toString()};
    case QJsonValue::Double: {
        // The parser keeps integers that fit 64 bits as integers; toVariant tells them apart.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong) {
            return SqlValue{number.toLongLong()};
        }
        return SqlValue{value.toDouble()};
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
        break;
    }
    return std::nullopt;
}

SqlValue sqlText(const std::optional<QString>& text)
{
    return text ? SqlValue{*text} : SqlValue{};
}

SqlValue sqlId(const QUuid& id)
{
    return UuidText::format(id);
}

SqlValue sqlId(const std::optional<QUuid>& id)
{
    return id ? sqlId(*id) : SqlValue{};
}

SqlValue sqlInstant(const QDateTime& instant)
{
    return IsoDate::format(instant);
}

SqlValue sqlInstant(const std::optional<QDateTime>& instant)
{
    return instant ? sqlInstant(*instant) : SqlValue{};
}

} // namespace lirn
