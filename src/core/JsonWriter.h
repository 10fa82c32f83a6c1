#pragma once

#include "core/JsonDateStrategy.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace lirn {

// Builds one JSON object; optional fields are written only when present.
class JsonWriter
{
public:
    explicit JsonWriter(JsonDateStrategy dates = JsonDateStrategy::SecondsSinceReferenceDate);

    void put(const QString& key, const QString& value);
    void put(const QString& key, const char* value) { put(key, QString::fromUtf8(value)); }
    void put(const QString& key, bool value);
    void put(const QString& key, qint64 value);
    void put(const QString& key, double value);
    void put(const QString& key, const QUuid& value);
    void put(const QString& key, const QDateTime& value);
    void put(const QString& key, const QStringList& value);
    void put(const QString& key, const QJsonArray& value);
    void put(const QString& key, const QJsonObject& value);
    void put(const QString& key, const QMap<QString, QString>& value);

    template<typename T> void putOptional(const QString& key, const std::optional<T>& value)
    {
        if (value) {
            put(key, *value);
        }
    }

    const QJsonObject& object() const { return m_object; }

    static QJsonValue instantToJson(const QDateTime& instant, JsonDateStrategy dates);

private:
    QJsonObject m_object;
    JsonDateStrategy m_dates;
};

} // namespace lirn
