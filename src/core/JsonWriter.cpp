#include "core/JsonWriter.h"

#include "core/IsoDate.h"
#include "core/UuidText.h"

namespace lirn {

JsonWriter::JsonWriter(JsonDateStrategy dates)
    : m_dates(dates)
{}

void JsonWriter::put(const QString& key, const QString& value)
{
    m_object.insert(key, value);
}

void JsonWriter::put(const QString& key, bool value)
{
    m_object.insert(key, value);
}

void JsonWriter::put(const QString& key, qint64 value)
{
    m_object.insert(key, value);
}

void JsonWriter::put(const QString& key, double value)
{
    m_object.insert(key, value);
}

void JsonWriter::put(const QString& key, const QUuid& value)
{
    m_object.insert(key, UuidText::format(value));
}

void JsonWriter::put(const QString& key, const QDateTime& value)
{
    m_object.insert(key, instantToJson(value, m_dates));
}

void JsonWriter::put(const QString& key, const QStringList& value)
{
    m_object.insert(key, QJsonArray::fromStringList(value));
}

void JsonWriter::put(const QString& key, const QJsonArray& value)
{
    m_object.insert(key, value);
}

void JsonWriter::put(const QString& key, const QJsonObject& value)
{
    m_object.insert(key, value);
}

void JsonWriter::put(const QString& key, const QMap<QString, QString>& value)
{
    QJsonObject object;
    for (auto it = value.constBegin(); it != value.constEnd(); ++it) {
        object.insert(it.key(), it.value());
    }
    m_object.insert(key, object);
}

QJsonValue JsonWriter::instantToJson(const QDateTime& instant, JsonDateStrategy dates)
{
    switch (dates) {
    case JsonDateStrategy::SecondsSinceReferenceDate: {
        return double(jsonReferenceDate().msecsTo(instant)) / 1000.0;
    }
    case JsonDateStrategy::Iso8601:
        return IsoDate::formatWholeSeconds(instant);
    case JsonDateStrategy::Iso8601Fractional:
        return IsoDate::format(instant);
    }
    return {};
}

} // namespace lirn
