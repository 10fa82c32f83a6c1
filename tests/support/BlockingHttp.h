#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QUrl>

namespace lirn::test {

// One HTTP exchange that blocks in a local event loop until the answer is in (tests only).
// Redirects are not followed: the caller sees each 3xx itself.
class BlockingHttp
{
public:
    struct Response
    {
        int status = 0; // 0 when no HTTP answer arrived (connection refused, time-out)
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const;
        QJsonDocument json() const { return QJsonDocument::fromJson(body); }
    };

    static Response send(const QByteArray& verb, const QNetworkRequest& request, const QByteArray& body = {});
    static Response get(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers = {});
    static Response post(const QUrl& url, const QByteArray& body,
                         const QList<QPair<QByteArray, QByteArray>>& headers = {});
};

} // namespace lirn::test
