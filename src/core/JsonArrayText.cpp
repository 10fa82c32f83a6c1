#include "core/JsonArrayText.h"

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
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error == QJsonParseError::NoError && document.isArray()) {
        return document.array();
    }
    if (error) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not a JSON array");
    }
    return std::nullopt;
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
