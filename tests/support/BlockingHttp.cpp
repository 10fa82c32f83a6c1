#include "support/BlockingHttp.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace lirn::test {

namespace {

constexpr int kTimeoutMs = 30000;

QNetworkRequest requestWith(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    return request;
}

} // namespace

QByteArray BlockingHttp::Response::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

BlockingHttp::Response BlockingHttp::send(const QByteArray& verb, const QNetworkRequest& request,
                                          const QByteArray& body)
{
    QNetworkAccessManager network;
    QNetworkRequest manual(request);
    manual.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    manual.setTransferTimeout(kTimeoutMs);
    QBuffer buffer;
    buffer.setData(body);
    QNetworkReply* reply = network.sendCustomRequest(manual, verb, &buffer);

    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();

    Response response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    delete reply;
    return response;
}

BlockingHttp::Response BlockingHttp::get(const QUrl& url, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    return send("GET", requestWith(url, headers));
}

BlockingHttp::Response BlockingHttp::post(const QUrl& url, const QByteArray& body,
                                          const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request = requestWith(url, headers);
    if (!request.hasRawHeader("Content-Type")) {
        request.setRawHeader("Content-Type", "application/json");
    }
    return send("POST", request, body);
}

} // namespace lirn::test
