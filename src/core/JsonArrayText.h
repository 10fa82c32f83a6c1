#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirn {

// A list kept as the text of a JSON array: in a TEXT column, or bound as one SQL parameter that
// json_each reads back (one statement text for any number of values, so it is prepared once).
class JsonArrayText
{
public:
    // Compact, with characters beyond ASCII written as they are.
    static QString encode(const QJsonArray& array);
    static QString encode(const QStringList& strings);

    // The array the text holds; nothing when it is not one, with the reason in *error.
    static std::optional<QJsonArray> decode(const QString& text, QString* error = nullptr);
    // The same for an array of text only: any other element makes it nothing.
    static std::optional<QStringList> decodeStrings(const QString& text, QString* error = nullptr);
};

} // namespace lirn
