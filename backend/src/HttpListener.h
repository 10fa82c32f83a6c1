#pragma once

#include "HttpReply.h"
#include "HttpRequest.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <mutex>
#include <optional>
#include <unordered_set>

struct MHD_Connection;
struct MHD_Daemon;

namespace lirn::backend {

// The HTTP/1.1 side of the backend, on libmicrohttpd. Its own thread reads and writes every
// connection; each complete request is handled on this object's thread (the main thread), and
// the connection waits, without blocking anyone else, until the answer is there.
//
// What a client sends is bounded before it costs anything: a request's head is screened before
// its body is read, bodies have a size limit, connections idle or stalled for longer than a few
// seconds are closed, the number of open connections has a cap (the excess is closed at once),
// and while the process is out of file descriptors it stops accepting instead of retrying.
class HttpListener : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        qint64 maxBodyBytes = 16 * 1024 * 1024;
        unsigned idleTimeoutSeconds = 5;
        unsigned maxConnections = 4096;
    };
    // Looks at a request's head (no body yet) on the listener's thread, so it may only read what
    // does not change while serving; a reply refuses the request unread.
    using Screen = std::function<std::optional<HttpReply>(const HttpRequest& head)>;
    using Handler = std::function<QCoro::Task<HttpReply>(HttpRequest request)>;

    HttpListener(Limits limits, Screen screen, Handler handler, QObject* parent = nullptr);
    ~HttpListener() override;

    // Listens on 127.0.0.1 and returns the port (a free one for 0), or 0 when it cannot. Raises
    // the process's soft limit of open files to the hard one first.
    quint16 listen(quint16 port);

private:
    struct Exchange;
    // libmicrohttpd's callbacks, on the listener's thread.
    struct Callbacks;

    static HttpReply payloadTooLarge();

    bool receiveHead(Exchange& exchange, MHD_Connection* connection, const char* method);
    bool receiveBody(Exchange& exchange, const char* data, size_t size);
    void dispatch(Exchange* exchange, MHD_Connection* connection);
    QCoro::Task<> handle(Exchange* exchange, MHD_Connection* connection);
    static bool answer(Exchange& exchange, MHD_Connection* connection, HttpReply reply);

    Limits m_limits;
    Screen m_screen;
    Handler m_handler;
    MHD_Daemon* m_daemon = nullptr;
    // Requests handed to the main thread whose connections wait suspended for the answer.
    std::mutex m_pendingMutex;
    std::unordered_set<Exchange*> m_pending;
};

} // namespace lirn::backend
