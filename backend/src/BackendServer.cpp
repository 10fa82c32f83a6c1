#include "BackendServer.h"

#include "AuthApi.h"
#include "PgConnection.h"
#include "RestApi.h"
#include "SignInPages.h"
#include "TokenCrypto.h"

#include "core/Log.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QMetaEnum>

namespace lirn::backend {

namespace {

using Method = QHttpServerRequest::Method;

const QString kAuthPrefix = QStringLiteral("/auth/v1/");
const QString kRestPrefix = QStringLiteral("/rest/v1/");

HttpReply gatewayError(int status, const QString& message, const QString& hint = {})
{
    QJsonObject body{{QStringLiteral("message"), message}};
    if (!hint.isEmpty()) {
        body.insert(QStringLiteral("hint"), hint);
    }
    return HttpReply::json(status, body);
}

QString methodName(Method method)
{
    return QString::fromLatin1(QMetaEnum::fromType<Method>().valueToKey(int(method))).toUpper();
}

} // namespace

BackendServer::BackendServer(QString publishableKey, PgConnection& connection, SignInPages& pages,
                             AuthApi& auth, RestApi& rest, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_publishableKey(std::move(publishableKey))
    , m_connection(connection)
    , m_pages(pages)
    , m_auth(auth)
    , m_rest(rest)
{}

bool BackendServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const HttpReply reply = route(request);
    Log::write(QStringLiteral("🌐 [Backend] %1 %2 %3")
                   .arg(methodName(request.method()), request.url().path())
                   .arg(reply.status));
    QHttpServerResponder responder = makeResponder(request, socket);
    send(responder, reply);
    return true;
}

void BackendServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    send(responder, gatewayError(404, QStringLiteral("no Route matched with those values")));
}

HttpReply BackendServer::route(const QHttpServerRequest& request)
{
    const QString path = request.url().path();
    const Method method = request.method();
    if (path == u"/signin") {
        if (method == Method::Get) {
            return m_pages.showForm(request);
        }
        return method == Method::Post ? m_pages.submitForm(request)
                                      : gatewayError(405, QStringLiteral("Method not allowed"));
    }
    if (path == u"/auth/callback/desktop") {
        return method == Method::Get ? m_pages.desktopCallback(request)
                                     : gatewayError(405, QStringLiteral("Method not allowed"));
    }
    const bool auth = path.startsWith(kAuthPrefix);
    const bool rest = path.startsWith(kRestPrefix);
    if (!auth && !rest) {
        return gatewayError(404, QStringLiteral("no Route matched with those values"));
    }
    if (const std::optional<HttpReply> refusal = refusedApiKey(request)) {
        return *refusal;
    }
    // The database may have restarted since the last request.
    m_connection.ensureConnected();
    return auth ? m_auth.handle(request, path.mid(kAuthPrefix.size()))
                : m_rest.handle(request, path.mid(kRestPrefix.size()));
}

std::optional<HttpReply> BackendServer::refusedApiKey(const QHttpServerRequest& request) const
{
    const QByteArray key = request.value("apikey");
    if (key.isEmpty()) {
        return gatewayError(401, QStringLiteral("No API key found in request"),
                            QStringLiteral("No `apikey` request header or url param was found."));
    }
    if (!TokenCrypto::constantTimeEquals(key, m_publishableKey.toUtf8())) {
        return gatewayError(401, QStringLiteral("Invalid API key"),
                            QStringLiteral("Double check your Supabase `anon` or `service_role` API key."));
    }
    return std::nullopt;
}

void BackendServer::send(QHttpServerResponder& responder, const HttpReply& reply)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    for (const auto& [name, value] : reply.headers) {
        responder.writeHeader(name, value);
    }
    if (reply.status != 204 && reply.status != 304) {
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    }
    responder.writeBody(reply.body);
}

} // namespace lirn::backend
