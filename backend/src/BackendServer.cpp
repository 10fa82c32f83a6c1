#include "BackendServer.h"

#include "AccountPages.h"
#include "AuthApi.h"
#include "HttpRequest.h"
#include "PgConnection.h"
#include "RestApi.h"
#include "SignInPages.h"
#include "SitePages.h"
#include "TokenCrypto.h"

namespace lirn::backend {

namespace {

using Method = HttpRequest::Method;

const QString kAuthPrefix = QStringLiteral("/auth/v1/");
const QString kRestPrefix = QStringLiteral("/rest/v1/");

bool isApiPath(const QString& path)
{
    return path.startsWith(kAuthPrefix) || path.startsWith(kRestPrefix);
}

HttpReply methodNotAllowed()
{
    return HttpReply::gatewayError(405, QStringLiteral("Method not allowed"));
}

} // namespace

BackendServer::BackendServer(QString publishableKey, PgConnection& connection, SignInPages& pages,
                             AccountPages& account, AuthApi& auth, RestApi& rest, HttpListener::Limits limits)
    : m_publishableKey(publishableKey.toUtf8())
    , m_connection(connection)
    , m_pages(pages)
    , m_account(account)
    , m_auth(auth)
    , m_rest(rest)
    , m_listener(
          limits, [this](const HttpRequest& head) { return screen(head); },
          [this](HttpRequest request) { return route(std::move(request)); })
{}

quint16 BackendServer::listen(quint16 port)
{
    // Until the port is known every Host is foreign, so nothing is served early.
    const quint16 bound = m_listener.listen(port);
    m_port = bound;
    return bound;
}

std::optional<HttpReply> BackendServer::screen(const HttpRequest& head) const
{
    if (!isOwnHost(head.value("Host"))) {
        return HttpReply::gatewayError(421, QStringLiteral("Misdirected request"),
                                       QStringLiteral("Use http://127.0.0.1:%1").arg(m_port.load()));
    }
    if (isApiPath(head.url().path())) {
        return refusedApiKey(head);
    }
    return std::nullopt;
}

bool BackendServer::isOwnHost(const QByteArray& host) const
{
    const QByteArray port = ':' + QByteArray::number(m_port.load());
    const QByteArray name = host.toLower();
    return name == "127.0.0.1" + port || name == "localhost" + port;
}

std::optional<HttpReply> BackendServer::refusedApiKey(const HttpRequest& request) const
{
    const QByteArray key = request.value("apikey");
    if (key.isEmpty()) {
        return HttpReply::gatewayError(401, QStringLiteral("No API key found in request"),
                                       QStringLiteral("No `apikey` request header or url param was found."));
    }
    if (!TokenCrypto::constantTimeEquals(key, m_publishableKey)) {
        return HttpReply::gatewayError(
            401, QStringLiteral("Invalid API key"),
            QStringLiteral("Double check your Supabase `anon` or `service_role` API key."));
    }
    return std::nullopt;
}

QCoro::Task<HttpReply> BackendServer::route(HttpRequest request)
{
    const QString path = request.url().path();
    const Method method = request.method();
    if (path == u"/signin") {
        if (method == Method::Get) {
            co_return m_pages.showForm(request);
        }
        if (method == Method::Post) {
            // Named, not a temporary inside co_await: GCC 12 destroys such a temporary twice.
            QCoro::Task<HttpReply> signingIn = m_pages.submitForm(std::move(request));
            co_return co_await signingIn;
        }
        co_return methodNotAllowed();
    }
    if (path == SignInPages::kDesktopCallbackPath) {
        co_return method == Method::Get ? m_pages.desktopCallback(request) : methodNotAllowed();
    }
    if (AccountPages::serves(path)) {
        if (method != Method::Get) {
            co_return methodNotAllowed();
        }
        m_connection.ensureConnected();
        co_return m_account.handle(request);
    }
    if (std::optional<HttpReply> page = SitePages::page(path)) {
        co_return method == Method::Get ? std::move(*page) : methodNotAllowed();
    }
    if (!isApiPath(path)) {
        co_return HttpReply::gatewayError(404, QStringLiteral("no Route matched with those values"));
    }
    // The database may have restarted since the last request.
    m_connection.ensureConnected();
    co_return path.startsWith(kAuthPrefix) ? m_auth.handle(request, path.mid(kAuthPrefix.size()))
                                           : m_rest.handle(request, path.mid(kRestPrefix.size()));
}

} // namespace lirn::backend
