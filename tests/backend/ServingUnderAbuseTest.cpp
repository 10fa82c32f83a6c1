// The backend as a careless or hostile local client meets it: foreign Host names, bodies refused
// before they are read, and connections that idle or stall.
#include "BackendTestClient.h"
#include "support/TestBackend.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace lirn::test;

namespace {

constexpr qint64 kBodyLimit = 16 * 1024 * 1024;

QByteArray ownHost()
{
    return "127.0.0.1:" + QByteArray::number(TestBackend::baseUrl().port());
}

QByteArray apiKey()
{
    return TestBackend::publishableKey().toUtf8();
}

// A raw connection to the fixture's backend, for what a well-behaved client never sends.
class RawConnection
{
public:
    RawConnection()
    {
        m_socket.connectToHost(QHostAddress::LocalHost, quint16(TestBackend::baseUrl().port()));
        m_connected = m_socket.waitForConnected(5000);
    }

    bool connected() const { return m_connected; }
    QTcpSocket& socket() { return m_socket; }

    void write(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(5000);
    }

    // The status of the answer; 0 when none came within the time.
    int status(int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_received.contains("\r\n") && timer.elapsed() < timeoutMs) {
            if (m_socket.bytesAvailable() == 0 &&
                !m_socket.waitForReadyRead(int(timeoutMs - timer.elapsed()))) {
                break;
            }
            m_received += m_socket.readAll();
        }
        const QList<QByteArray> statusLine = m_received.left(m_received.indexOf("\r\n")).split(' ');
        return statusLine.size() >= 2 ? statusLine.at(1).toInt() : 0;
    }

    // Milliseconds until the server closed the connection; -1 when it stayed open that long.
    qint64 millisecondsUntilClosed(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (m_socket.state() == QAbstractSocket::UnconnectedState) {
                return timer.elapsed();
            }
            if (m_socket.waitForReadyRead(int(timeoutMs - timer.elapsed()))) {
                m_received += m_socket.readAll();
            } else if (m_socket.state() != QAbstractSocket::ConnectedState ||
                       m_socket.error() == QAbstractSocket::RemoteHostClosedError) {
                return timer.elapsed();
            }
        }
        return -1;
    }

private:
    QTcpSocket m_socket;
    bool m_connected = false;
    QByteArray m_received;
};

int statusOf(const QByteArray& request)
{
    RawConnection connection;
    EXPECT_TRUE(connection.connected());
    connection.write(request);
    return connection.status();
}

} // namespace

TEST(ServingUnderAbuse, OnlyRequestsNamingThisServerAreServed)
{
    const QByteArray port = QByteArray::number(TestBackend::baseUrl().port());
    const QByteArray otherPort = QByteArray::number(TestBackend::baseUrl().port() == 1 ? 2 : 1);
    struct Case
    {
        const char* what;
        QByteArray hostLine;
        int status;
    };
    const Case cases[] = {
        {"a rebound DNS name", "Host: attacker.example:" + port + "\r\n", 421},
        {"another port", "Host: 127.0.0.1:" + otherPort + "\r\n", 421},
        {"no port", "Host: localhost\r\n", 421},
        {"the loopback address", "Host: 127.0.0.1:" + port + "\r\n", 200},
        {"localhost in capitals", "Host: LocalHost:" + port + "\r\n", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statusOf("GET /rest/v1/tasks?select=id&limit=1 HTTP/1.1\r\n" + c.hostLine +
                           "apikey: " + apiKey() + "\r\nAuthorization: Bearer " +
                           BackendTestClient::newUser().accessToken.toUtf8() + "\r\n\r\n"),
                  c.status);
    }
    EXPECT_EQ(statusOf("GET /signin HTTP/1.0\r\n\r\n"), 421) << "a request without Host names nobody";
}

TEST(ServingUnderAbuse, BodiesAreRefusedBeforeTheyAreRead)
{
    const QByteArray host = "Host: " + ownHost() + "\r\n";
    const QByteArray huge = QByteArray::number(300 * 1024 * 1024);
    struct Case
    {
        const char* what;
        QByteArray head;
        int status;
    };
    const Case cases[] = {
        {"no key", "POST /rest/v1/tasks HTTP/1.1\r\n" + host + "Content-Length: " + huge + "\r\n\r\n", 401},
        {"a wrong key",
         "POST /auth/v1/token?grant_type=pkce HTTP/1.1\r\n" + host +
             "apikey: wrong\r\nContent-Length: " + huge + "\r\n\r\n",
         401},
        {"over the limit with the key",
         "POST /rest/v1/tasks HTTP/1.1\r\n" + host + "apikey: " + apiKey() +
             "\r\nContent-Length: " + QByteArray::number(kBodyLimit + 1) + "\r\n\r\n",
         413},
        {"over the limit at the sign-in page",
         "POST /signin HTTP/1.1\r\n" + host + "Content-Length: " + huge + "\r\n\r\n", 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection connection;
        ASSERT_TRUE(connection.connected());
        connection.write(c.head);
        EXPECT_EQ(connection.status(), c.status) << "answered with no byte of the body sent";
        EXPECT_GE(connection.millisecondsUntilClosed(5000), 0) << "the unread body ends the connection";
    }
}

TEST(ServingUnderAbuse, ABodyWithoutALengthIsDroppedPastTheLimit)
{
    RawConnection connection;
    ASSERT_TRUE(connection.connected());
    connection.write("POST /rest/v1/tasks HTTP/1.1\r\nHost: " + ownHost() + "\r\napikey: " + apiKey() +
                     "\r\nTransfer-Encoding: chunked\r\n\r\n");
    const QByteArray chunk(1024 * 1024, ' ');
    const QByteArray framed = QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    for (qint64 sent = 0; sent <= kBodyLimit; sent += chunk.size()) {
        connection.write(framed);
    }
    connection.write("0\r\n\r\n");
    EXPECT_EQ(connection.status(), 413) << "without reaching the handler, which would answer 401";
}

TEST(ServingUnderAbuse, IdleAndStalledConnectionsAreClosedWithinSeconds)
{
    RawConnection idle;
    RawConnection stalled;
    ASSERT_TRUE(idle.connected());
    ASSERT_TRUE(stalled.connected());
    stalled.write("POST /rest/v1/tasks HTTP/1.1\r\nHost: " + ownHost() + "\r\napikey: " + apiKey() +
                  "\r\nContent-Length: 100\r\n\r\n{\"id\":");
    const qint64 idleFor = idle.millisecondsUntilClosed(15000);
    const qint64 stalledFor = stalled.millisecondsUntilClosed(15000);
    EXPECT_GE(idleFor, 0) << "a connection that sends nothing is closed";
    EXPECT_GE(stalledFor, 0) << "a request whose body stops coming is closed";

    RawConnection served;
    ASSERT_TRUE(served.connected());
    served.write("GET /signin HTTP/1.1\r\nHost: " + ownHost() + "\r\n\r\n");
    EXPECT_EQ(served.status(), 400) << "the sign-in page without its parameters";
    EXPECT_GE(served.millisecondsUntilClosed(15000), 1000) << "a kept-alive connection gets its idle time";
}
