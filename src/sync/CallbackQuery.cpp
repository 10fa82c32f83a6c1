#include "sync/CallbackQuery.h"

namespace lirn {

CallbackQuery::CallbackQuery(const QUrl& url)
{
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const QByteArray& part : query.split('&')) {
        if (part.isEmpty()) {
            continue;
        }
        const qsizetype equals = part.indexOf('=');
        Item item;
        item.name = QUrl::fromPercentEncoding(equals < 0 ? part : part.left(equals));
        if (equals >= 0) {
            item.value = QUrl::fromPercentEncoding(part.mid(equals + 1));
        }
        m_items.append(std::move(item));
    }
}

std::optional<QString> CallbackQuery::value(QStringView name) const
{
    for (const Item& item : m_items) {
        if (item.name == name) {
            return item.value;
        }
    }
    return std::nullopt;
}

std::optional<qint64> CallbackQuery::parseInteger(QStringView text)
{
    const QStringView digits =
        text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    // toLongLong takes the sign itself and reports values beyond 64 bits as not ok.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

} // namespace lirn
