#include "sync/BackendConfig.h"

#include "sync/BuildSettings.h"
#include "sync/HttpClient.h"

#include <QHostAddress>

namespace lirn {

namespace {

std::optional<QUrl> appendPath(const QUrl& base, const QString& path, const QUrlQuery& query)
{
    if (!BackendConfig::isUsableBaseUrl(base)) {
        return std::nullopt;
    }
    QUrl url = base;
    QString basePath = base.path();
    while (basePath.endsWith(QLatin1Char('/'))) {
        basePath.chop(1);
    }
    url.setPath(basePath + path);
    url.setQuery(query.isEmpty() ? QUrlQuery() : query);
    url.setFragment(QString());
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

const BackendConfig& BackendConfig::fromBuild()
{
    static const BackendConfig config{
        QUrl(QString::fromUtf8(build::kBackendBaseUrl)),
        QString::fromUtf8(build::kBackendPublishableKey),
        QUrl(QString::fromUtf8(build::kWebSiteBaseUrl)),
    };
    return config;
}

bool BackendConfig::isUsableBaseUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

std::optional<QUrl> BackendConfig::endpoint(const QString& path, const QUrlQuery& query) const
{
    return appendPath(baseUrl, path, query);
}

std::optional<QNetworkRequest> BackendConfig::request(const QString& path, const QUrlQuery& query) const
{
    const std::optional<QUrl> url = endpoint(path, query);
    if (!url) {
        return std::nullopt;
    }
    QNetworkRequest request(*url);
    request.setRawHeader("apikey", publishableKey.toUtf8());
    request.setTransferTimeout(int(HttpClient::kTimeout.count()));
    return request;
}

std::optional<QUrl> BackendConfig::webPage(const QString& path, const QUrlQuery& query) const
{
    return appendPath(webSiteBaseUrl, path, query);
}

} // namespace lirn
