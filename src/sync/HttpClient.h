#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

class QNetworkAccessManager;

namespace lirn {

// What came back from one HTTP request.
struct HttpResponse
{
    bool received = false; // false: a transport error (unreachable, refused, time-out), no HTTP answer
    int status = 0;
    QByteArray body;
    QString transportError{}; // the network layer's text when nothing was received

    bool isSuccess() const { return received && status >= 200 && status <= 299; }
};

// Sends backend requests once each (no retry) and awaits them on the calling thread's event loop.
class HttpClient
{
public:
    // Without a byte moving for this long a request fails as a transport error.
    static constexpr std::chrono::milliseconds kTimeout{60'000};

    // The process-wide manager of the main thread, created on first use.
    static QNetworkAccessManager& sharedManager();

    static QCoro::Task<HttpResponse> send(QNetworkAccessManager& manager, QNetworkRequest request,
                                          QByteArray verb, QByteArray body = {});
};

} // namespace lirn
