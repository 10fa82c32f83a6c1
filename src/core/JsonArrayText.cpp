#include "core/JsonArrayText.h"

#include "core/JsonReader.h"

#include <QJsonDocument>

namespace lirn {

QString JsonArrayText::encode(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString JsonArrayText::encode(const QStringList& strings)
{
    return encode(QJsonArray::fromStringList(strings));
}

std::optional<QJsonArray> JsonArrayText::decode(const QString& text, QString* error)
{
    return JsonReader::parseArray(text.toUtf8(), error);
}

std::optional<QStringList> JsonArrayText::decodeStrings(const QString& text, QString* error)
{
    const std::optional<QJsonArray> array = decode(text, error);
    if (!array) {
        return std::nullopt;
    }
    QStringList strings;
    strings.reserve(array->size());
    for (qsizetype i = 0; i < array->size(); ++i) {
        const QJsonValue value = array->at(i);
        if (!value.isString()) {
            if (error) {
                *error = QStringLiteral("element %1 is not text").arg(i);
            }
            return std::nullopt;
        }
        strings.append(value.toString());
    }
    return strings;
}

} // namespace lirn
