#include "core/MaskedUrl.h"

#include "core/Log.h"

#include <QStringList>

namespace lirn {

namespace {

QString maskedQueryText(const QString& query)
{
    const QString mask = QString::fromLatin1(MaskedUrl::kMask);
    QStringList items = query.split(QLatin1Char('&'));
    for (QString& item : items) {
        if (item.isEmpty()) {
            continue;
        }
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        // Without "=" the item may be a bare token: nothing of it is shown.
        item = equals < 0 ? mask : item.left(equals + 1) + mask;
    }
    return items.join(QLatin1Char('&'));
}

} // namespace

QString MaskedUrl::text(const QUrl& url)
{
    QUrl masked = url;
    if (!url.userInfo().isEmpty()) {
        masked.setUserInfo(QString::fromLatin1(kMask));
    }
    if (url.hasQuery() && !url.query().isEmpty()) {
        masked.setQuery(maskedQueryText(url.query(QUrl::FullyEncoded)), QUrl::StrictMode);
    }
    if (url.hasFragment() && !url.fragment().isEmpty()) {
        masked.setFragment(QString::fromLatin1(kMask));
    }
    return Log::printable(masked.toString(QUrl::FullyEncoded));
}

std::optional<QString> MaskedUrl::query(const QUrl& url)
{
    if (!url.hasQuery()) {
        return std::nullopt;
    }
    return Log::printable(maskedQueryText(url.query(QUrl::FullyEncoded)));
}

} // namespace lirn
