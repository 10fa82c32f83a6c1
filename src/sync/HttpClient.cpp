#include "sync/HttpClient.h"

#include "platform/TcpNoDelay.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace lirn {

namespace {

// Lets the connections to the request's server send each write at once (see TcpNoDelay).
void sendWithoutDelay(const QUrl& url)
{
    const int defaultPort = url.scheme() == u"https" ? 443 : 80;
    const QHostAddress address(url.host());
    platform::TcpNoDelay::enableForPeer(quint16(url.port(defaultPort)),
                                        address.isNull() ? std::nullopt : std::optional{address});
}

} // namespace

QNetworkAccessManager& HttpClient::sharedManager()
{
    // Never destroyed: it must not outlive the application object in a static destructor.
    static auto* manager = [] {
        auto* created = new QNetworkAccessManager();
        created->setTransferTimeout(int(kTimeout.count()));
        return created;
    }();
    return *manager;
}

QCoro::Task<HttpResponse> HttpClient::send(QNetworkAccessManager& manager, QNetworkRequest request,
                                           QByteArray verb, QByteArray body)
{
    if (request.transferTimeout() == 0) {
        request.setTransferTimeout(int(kTimeout.count()));
    }
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        manager.sendCustomRequest(request, verb, body), [](QNetworkReply* r) { r->deleteLater(); });
    bool connected = false;
    const QMetaObject::Connection connecting = QObject::connect(
        reply.get(), &QNetworkReply::socketStartedConnecting, [&connected] { connected = true; });
    co_await reply.get();
    QObject::disconnect(connecting);
    // Every request goes through here, so each connection is seen once, after the request that opened
    // it; a reused one has been seen already. (Looking for it costs a system call per open file.)
    if (connected) {
        sendWithoutDelay(request.url());
    }

    HttpResponse response;
    // Codes below 200 are connection, time-out and proxy failures: even with a status line read,
    // the body is cut short. Codes from 200 up only mirror the HTTP status, which is an answer.
    const bool transportFailed = reply->error() > QNetworkReply::NoError && reply->error() < 200;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!transportFailed && status.isValid()) {
        response.received = true;
        response.status = status.toInt();
        response.body = reply->readAll();
    } else {
        response.transportError = reply->errorString();
    }
    co_return response;
}

} // namespace lirn
