#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// Reads one JSON object field by field. A required key that is missing, null or of the wrong
// kind marks the read failed (the first reason is kept); an optional key may be missing or
// null but not of the wrong kind. After a failure the getters return empty values; the
// caller checks ok() once at the end.
class JsonReader
{
public:
    explicit JsonReader(QJsonObject object,
                        JsonDateStrategy dates = JsonDateStrategy::SecondsSinceReferenceDate);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    void fail(const QString& reason);
    bool has(const QString& key) const;

    QString string(const QString& key);
    std::optional<QString> optionalString(const QString& key);
    bool boolean(const QString& key);
    std::optional<bool> optionalBoolean(const QString& key);
    qint64 integer(const QString& key);
    std::optional<qint64> optionalInteger(const QString& key);
    // A whole number from 0 up; a negative one is of the wrong kind.
    quint64 unsignedInteger(const QString& key);
    double number(const QString& key);
    QUuid uuid(const QString& key);
    std::optional<QUuid> optionalUuid(const QString& key);
    QDateTime instant(const QString& key);
    std::optional<QDateTime> optionalInstant(const QString& key);
    QJsonArray array(const QString& key);
    QStringList stringArray(const QString& key);
    std::optional<QJsonObject> optionalObject(const QString& key);
    // An object whose every value is text.
    std::optional<QMap<QString, QString>> optionalStringMap(const QString& key);

    // The finished record when every read succeeded; otherwise nothing, with the first reason
    // left in *error when asked for.
    template<typename T> std::optional<T> finish(T value, QString* error = nullptr) const
    {
        if (!ok()) {
            if (error) {
                *error = m_error;
            }
            return std::nullopt;
        }
        return value;
    }

    // A text value that must be one of an enumeration's raw values.
    template<typename Enum, typename FromRaw> Enum enumeration(const QString& key, FromRaw fromRaw)
    {
        const QString raw = string(key);
        if (!ok()) {
            return Enum{};
        }
        const std::optional<Enum> value = fromRaw(raw);
        if (!value) {
            fail(QStringLiteral("unknown value \"%1\" for \"%2\"").arg(raw, key));
            return Enum{};
        }
        return *value;
    }
    template<typename Enum, typename FromRaw>
    std::optional<Enum> optionalEnumeration(const QString& key, FromRaw fromRaw)
    {
        const std::optional<QString> raw = optionalString(key);
        if (!raw) {
            return std::nullopt;
        }
        const std::optional<Enum> value = fromRaw(*raw);
        if (!value) {
            fail(QStringLiteral("unknown value \"%1\" for \"%2\"").arg(*raw, key));
        }
        return value;
    }

    // Converts one JSON value to an instant under a date strategy.
    static std::optional<QDateTime> instantFromJson(const QJsonValue& value, JsonDateStrategy dates);
    static std::optional<qint64> integerFromJson(const QJsonValue& value);

    // Whole documents; nothing when the bytes are not JSON of that shape (the array's reason in
    // *error when asked for).
    static std::optional<QJsonObject> parseObject(const QByteArray& bytes);
    static std::optional<QJsonArray> parseArray(const QByteArray& bytes, QString* error = nullptr);

private:
    // The value under key when present and not null; records a failure for a required key.
    std::optional<QJsonValue> required(const QString& key);
    std::optional<QJsonValue> optional(const QString& key) const;
    void wrongKind(const QString& key, const char* expected);

    QJsonObject m_object;
    JsonDateStrategy m_dates;
    QString m_error;
};

} // namespace lirn
