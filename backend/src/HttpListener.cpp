#include "HttpListener.h"

#include "core/Log.h"

#include <QPointer>

#include <microhttpd.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace lirn::backend {

namespace {

using QCoro::Task;

// Descriptors kept free for the database, the log and files besides connections.
constexpr rlim_t kReservedDescriptors = 64;

rlim_t raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1024;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    return limit.rlim_cur;
}

QHostAddress peerOf(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return info && info->client_addr ? QHostAddress(info->client_addr) : QHostAddress();
}

MHD_Result collectHeader(void* request, MHD_ValueKind, const char* name, const char* value)
{
    static_cast<HttpRequest*>(request)->addHeader(QByteArray(name), QByteArray(value ? value : ""));
    return MHD_YES;
}

void logFromLibrary(void*, const char* format, va_list arguments)
{
    char line[512];
    std::vsnprintf(line, sizeof line, format, arguments);
    Log::write(QStringLiteral("⚠️ [Backend] HTTP: ") + QString::fromUtf8(line).trimmed());
}

} // namespace

// One request from its request line to its answer. Owned by the connection (freed when the
// request completes); while the main thread handles it the connection is suspended and only
// the main thread touches it.
struct HttpListener::Exchange
{
    QByteArray target;
    HttpRequest request;
    MHD_Connection* connection = nullptr;
    bool screened = false;
    bool dispatched = false;
    bool answered = false;
    std::optional<HttpReply> reply;
};

struct HttpListener::Callbacks
{
    static void* requestLine(void*, const char* uri, MHD_Connection*)
    {
        auto* exchange = new Exchange;
        // The target as sent: the path and query stay percent-encoded for the handlers to decode.
        exchange->target = QByteArray(uri);
        return exchange;
    }

    static MHD_Result request(void* cls, MHD_Connection* connection, const char*, const char* method,
                              const char*, const char* uploadData, size_t* uploadSize, void** context)
    {
        auto* listener = static_cast<HttpListener*>(cls);
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) {
            return MHD_NO;
        }
        if (exchange->answered) {
            // Refused already: whatever else arrives is dropped with the connection.
            *uploadSize = 0;
            return MHD_YES;
        }
        if (!exchange->screened) {
            return listener->receiveHead(*exchange, connection, method) ? MHD_YES : MHD_NO;
        }
        if (*uploadSize > 0) {
            const bool ok = listener->receiveBody(*exchange, uploadData, *uploadSize);
            *uploadSize = 0;
            return ok ? MHD_YES : MHD_NO;
        }
        if (exchange->reply) {
            // Back from the main thread with the answer, or a body refused while it came in.
            return answer(*exchange, connection, std::move(*exchange->reply)) ? MHD_YES : MHD_NO;
        }
        if (!exchange->dispatched) {
            listener->dispatch(exchange, connection);
        }
        return MHD_YES;
    }

    static void completed(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode)
    {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
    }
};

HttpListener::HttpListener(Limits limits, Screen screen, Handler handler, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
    , m_screen(std::move(screen))
    , m_handler(std::move(handler))
{}

HttpListener::~HttpListener()
{
    if (!m_daemon) {
        return;
    }
    {
        // A suspended connection would keep the daemon from stopping: each gets a last answer.
        const std::lock_guard lock(m_pendingMutex);
        for (Exchange* exchange : m_pending) {
            exchange->reply = HttpReply::gatewayError(503, QStringLiteral("The backend is stopping"));
            MHD_resume_connection(exchange->connection);
        }
        m_pending.clear();
    }
    MHD_stop_daemon(m_daemon);
}

quint16 HttpListener::listen(quint16 port)
{
    const rlim_t files = raiseOpenFileLimit();
    const rlim_t usable = files > 2 * kReservedDescriptors ? files - kReservedDescriptors : files / 2;
    m_limits.maxConnections = unsigned(std::min<rlim_t>(m_limits.maxConnections, usable));

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    m_daemon =
        MHD_start_daemon(flags, port, nullptr, nullptr, &Callbacks::request, this, MHD_OPTION_EXTERNAL_LOGGER,
                         &logFromLibrary, nullptr, MHD_OPTION_SOCK_ADDR, &address,
                         MHD_OPTION_CONNECTION_LIMIT, m_limits.maxConnections, MHD_OPTION_CONNECTION_TIMEOUT,
                         m_limits.idleTimeoutSeconds, MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::requestLine,
                         this, MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::completed, this, MHD_OPTION_END);
    if (!m_daemon) {
        return 0;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : 0;
}

HttpReply HttpListener::payloadTooLarge()
{
    return HttpReply::gatewayError(413, QStringLiteral("Request body too large"));
}

bool HttpListener::receiveHead(Exchange& exchange, MHD_Connection* connection, const char* method)
{
    exchange.screened = true;
    exchange.request = HttpRequest(QByteArray(method), exchange.target, peerOf(connection));
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &collectHeader, &exchange.request);
    if (std::optional<HttpReply> refusal = m_screen(exchange.request)) {
        return answer(exchange, connection, std::move(*refusal));
    }
    bool known = false;
    const qint64 length = exchange.request.value("Content-Length").toLongLong(&known);
    if (known && length > m_limits.maxBodyBytes) {
        return answer(exchange, connection, payloadTooLarge());
    }
    if (known && length > 0) {
        exchange.request.mutableBody().reserve(length);
    }
    return true;
}

bool HttpListener::receiveBody(Exchange& exchange, const char* data, size_t size)
{
    if (exchange.reply) {
        return true;
    }
    QByteArray& body = exchange.request.mutableBody();
    if (body.size() + qint64(size) > m_limits.maxBodyBytes) {
        // A body without a length that grows past the limit. The library answers only once a
        // body has ended, so the rest is read and dropped and the refusal waits for the end.
        body = QByteArray();
        exchange.reply = payloadTooLarge();
        return true;
    }
    body.append(data, qsizetype(size));
    return true;
}

void HttpListener::dispatch(Exchange* exchange, MHD_Connection* connection)
{
    exchange->dispatched = true;
    exchange->connection = connection;
    MHD_suspend_connection(connection);
    {
        const std::lock_guard lock(m_pendingMutex);
        m_pending.insert(exchange);
    }
    QMetaObject::invokeMethod(
        this, [this, exchange, connection] { handle(exchange, connection); }, Qt::QueuedConnection);
}

QCoro::Task<> HttpListener::handle(Exchange* exchange, MHD_Connection* connection)
{
    const QPointer<HttpListener> self(this);
    // Named, not temporaries inside co_await: GCC 12 destroys such a temporary twice.
    Task<HttpReply> handling = m_handler(exchange->request);
    HttpReply reply = co_await handling;
    if (!self) {
        co_return;
    }
    const std::lock_guard lock(m_pendingMutex);
    // Answered already when the listener is stopping.
    if (m_pending.erase(exchange) == 0) {
        co_return;
    }
    exchange->reply = std::move(reply);
    MHD_resume_connection(connection);
}

bool HttpListener::answer(Exchange& exchange, MHD_Connection* connection, HttpReply reply)
{
    Log::write(QStringLiteral("🌐 [Backend] %1 %2 %3")
                   .arg(QString::fromLatin1(exchange.request.methodName()), exchange.request.url().path())
                   .arg(reply.status));
    exchange.answered = true;
    // The exchange keeps the body alive until the connection has sent it.
    exchange.reply = std::move(reply);
    const HttpReply& kept = *exchange.reply;
    MHD_Response* response = MHD_create_response_from_buffer(
        size_t(kept.body.size()), const_cast<char*>(kept.body.constData()), MHD_RESPMEM_PERSISTENT);
    if (!response) {
        return false;
    }
    for (const auto& [name, value] : kept.headers) {
        MHD_add_response_header(response, name.constData(), value.constData());
    }
    const MHD_Result queued = MHD_queue_response(connection, unsigned(kept.status), response);
    MHD_destroy_response(response);
    return queued == MHD_YES;
}

} // namespace lirn::backend
