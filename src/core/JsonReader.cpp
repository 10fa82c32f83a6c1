#include "core/JsonReader.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"

#include <QJsonDocument>

#include <cmath>

namespace lirn {

JsonReader::JsonReader(QJsonObject object, JsonDateStrategy dates)
    : m_object(std::move(object))
    , m_dates(dates)
{}

void JsonReader::fail(const QString& reason)
{
    if (m_error.isEmpty()) {
        m_error = reason;
    }
}

bool JsonReader::has(const QString& key) const
{
    return optional(key).has_value();
}

std::optional<QJsonValue> JsonReader::required(const QString& key)
{
    if (!ok()) {
        return std::nullopt;
    }
    auto value = optional(key);
    if (!value) {
        fail(QStringLiteral("missing key \"%1\"").arg(key));
    }
    return value;
}

std::optional<QJsonValue> JsonReader::optional(const QString& key) const
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd() || it->isNull() || it->isUndefined()) {
        return std::nullopt;
    }
    return *it;
}

void JsonReader::wrongKind(const QString& key, const char* expected)
{
    fail(QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(expected)));
}

QString JsonReader::string(const QString& key)
{
    const auto value = required(key);
    if (!value) {
        return {};
    }
    if (!value->isString()) {
        wrongKind(key, "text");
        return {};
    }
    return value->toString();
}

std::optional<QString> JsonReader::optionalString(const QString& key)
{
    const auto value = optional(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (!value->isString()) {
        wrongKind(key, "text");
        return std::nullopt;
    }
    return value->toString();
}

bool JsonReader::boolean(const QString& key)
{
    const auto value = required(key);
    if (!value) {
        return false;
    }
    if (!value->isBool()) {
        wrongKind(key, "a boolean");
        return false;
    }
    return value->toBool();
}

std::optional<bool> JsonReader::optionalBoolean(const QString& key)
{
    const auto value = optional(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (!value->isBool()) {
        wrongKind(key, "a boolean");
        return std::nullopt;
    }
    return value->toBool();
}

std::optional<qint64> JsonReader::integerFromJson(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    // toInteger answers its default for a fraction or an out-of-range number; two different
    // defaults tell that apart from a real 0 or 1.
    const qint64 first = value.toInteger(0);
    const qint64 second = value.toInteger(1);
    if (first != second) {
        return std::nullopt;
    }
    return first;
}

qint64 JsonReader::integer(const QString& key)
{
    const auto value = required(key);
    if (!value) {
        return 0;
    }
    const auto number = integerFromJson(*value);
    if (!number) {
        wrongKind(key, "an integer");
        return 0;
    }
    return *number;
}

std::optional<qint64> JsonReader::optionalInteger(const QString& key)
{
    const auto value = optional(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    const auto number = integerFromJson(*value);
    if (!number) {
        wrongKind(key, "an integer");
    }
    return number;
}

quint64 JsonReader::unsignedInteger(const QString& key)
{
    const auto value = required(key);
    if (!value) {
        return 0;
    }
    const auto number = integerFromJson(*value);
    if (!number || *number < 0) {
        wrongKind(key, "a non-negative integer");
        return 0;
    }
    return quint64(*number);
}

double JsonReader::number(const QString& key)
{
    const auto value = required(key);
    if (!value) {
        return 0;
    }
    if (!value->isDouble()) {
        wrongKind(key, "a number");
        return 0;
    }
    return value->toDouble();
}

QUuid JsonReader::uuid(const QString& key)
{
    if (!required(key)) {
        return {};
    }
    return optionalUuid(key).value_or(QUuid());
}

std::optional<QUuid> JsonReader::optionalUuid(const QString& key)
{
    const auto text = optionalString(key);
    if (!text) {
        return std::nullopt;
    }
    const auto id = UuidText::parse(*text);
    if (!id) {
        wrongKind(key, "a UUID");
    }
    return id;
}

std::optional<QDateTime> JsonReader::instantFromJson(const QJsonValue& value, JsonDateStrategy dates)
{
    switch (dates) {
    case JsonDateStrategy::SecondsSinceReferenceDate: {
        // Beyond about 285,000 years the milliseconds no longer fit the conversion below.
        constexpr double kLimitSeconds = 9.0e12;
        if (!value.isDouble() || !std::isfinite(value.toDouble()) ||
            std::abs(value.toDouble()) > kLimitSeconds) {
            return std::nullopt;
        }
        const double milliseconds = std::round(value.toDouble() * 1000.0);
        return jsonReferenceDate().addMSecs(qint64(milliseconds));
    }
    case JsonDateStrategy::Iso8601:
        return value.isString() ? IsoDate::parse(value.toString(), IsoDate::Fraction::Forbidden)
                                : std::nullopt;
    case JsonDateStrategy::Iso8601Fractional:
        return value.isString() ? IsoDate::parse(value.toString(), IsoDate::Fraction::Required)
                                : std::nullopt;
    }
    return std::nullopt;
}

QDateTime JsonReader::instant(const QString& key)
{
    if (!required(key)) {
        return {};
    }
    return optionalInstant(key).value_or(QDateTime());
}

std::optional<QDateTime> JsonReader::optionalInstant(const QString& key)
{
    const auto value = optional(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    const auto result = instantFromJson(*value, m_dates);
    if (!result) {
        wrongKind(key, "an instant");
    }
    return result;
}

QJsonArray JsonReader::array(const QString& key)
{
    const auto value = required(key);
    if (!value) {
        return {};
    }
    if (!value->isArray()) {
        wrongKind(key, "an array");
        return {};
    }
    return value->toArray();
}

QStringList JsonReader::stringArray(const QString& key)
{
    QStringList result;
    const QJsonArray items = array(key);
    for (const QJsonValue& item : items) {
        if (!item.isString()) {
            wrongKind(key, "an array of text");
            return {};
        }
        result.append(item.toString());
    }
    return result;
}

std::optional<QJsonObject> JsonReader::optionalObject(const QString& key)
{
    const auto value = optional(key);
    if (!value || !ok()) {
        return std::nullopt;
    }
    if (!value->isObject()) {
        wrongKind(key, "an object");
        return std::nullopt;
    }
    return value->toObject();
}

std::optional<QMap<QString, QString>> JsonReader::optionalStringMap(const QString& key)
{
    const auto object = optionalObject(key);
    if (!object) {
        return std::nullopt;
    }
    QMap<QString, QString> result;
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        if (!it->isString()) {
            wrongKind(key, "an object of text values");
            return std::nullopt;
        }
        result.insert(it.key(), it->toString());
    }
    return result;
}

std::optional<QJsonObject> JsonReader::parseObject(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

std::optional<QJsonArray> JsonReader::parseArray(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error == QJsonParseError::NoError && document.isArray()) {
        return document.array();
    }
    if (error) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not a JSON array");
    }
    return std::nullopt;
}

} // namespace lirn
