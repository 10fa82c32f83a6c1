#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace lirn {

// The query items of a sign-in callback URL, in their order. Names and values are percent-decoded
// and a "+" stays a "+"; an item without "=" has no value, one with "=" and nothing after it has an
// empty value. The fragment is never read.
class CallbackQuery
{
public:
    explicit CallbackQuery(const QUrl& url);

    // The value of the first item with that name; nothing when there is no such item or it has no value.
    std::optional<QString> value(QStringView name) const;

    // A base-10 integer: an optional sign, then digits only, within 64 bits.
    static std::optional<qint64> parseInteger(QStringView text);

private:
    struct Item
    {
        QString name;
        std::optional<QString> value;
    };
    QList<Item> m_items;
};

} // namespace lirn
