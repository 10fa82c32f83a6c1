#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace lirn {

// Where the app signs in and syncs: the backend's base URL and publishable key, and the web site
// of the sign-in page. Every backend request is made here, so each carries the key and time-out.
struct BackendConfig
{
    QUrl baseUrl;
    QString publishableKey;
    QUrl webSiteBaseUrl;

    // The values compiled into this build, read once.
    static const BackendConfig& fromBuild();

    // An absolute https URL, or http to this machine (the local backend). Anything else would send
    // tokens in the clear or nowhere, so no request is formed on it.
    static bool isUsableBaseUrl(const QUrl& url);

    // baseUrl followed by path (which starts with "/"), with the query; nothing on an unusable base.
    std::optional<QUrl> endpoint(const QString& path, const QUrlQuery& query = {}) const;
    // A request to the endpoint carrying "apikey" and the transfer time-out.
    std::optional<QNetworkRequest> request(const QString& path, const QUrlQuery& query = {}) const;
    // webSiteBaseUrl followed by path, with the query; nothing when the web site URL is not usable.
    std::optional<QUrl> webPage(const QString& path, const QUrlQuery& query = {}) const;
};

} // namespace lirn
