// Nagle's algorithm turned off on this process's own connections to one peer, and nowhere else.
#include "platform/TcpNoDelay.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

using lirn::platform::TcpNoDelay;

namespace {

// A listening port on loopback and connections to it from this process.
struct Peer
{
    QTcpServer server;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    std::vector<QTcpSocket*> accepted;

    explicit Peer(int connections)
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        for (int i = 0; i < connections; ++i) {
            auto& client = clients.emplace_back(std::make_unique<QTcpSocket>());
            client->connectToHost(QHostAddress::LocalHost, server.serverPort());
            EXPECT_TRUE(client->waitForConnected(5000));
            EXPECT_TRUE(server.waitForNewConnection(5000));
            accepted.push_back(server.nextPendingConnection());
        }
    }
    quint16 port() const { return server.serverPort(); }
};

} // namespace

TEST(TcpNoDelay, TurnsItOnForTheConnectionsToThePeerOnly)
{
    Peer backend(2);
    Peer other(1);
    for (const auto& client : backend.clients) {
        ASSERT_FALSE(TcpNoDelay::isEnabled(int(client->socketDescriptor()))) << "Nagle is on by default";
    }

    EXPECT_EQ(TcpNoDelay::enableForPeer(backend.port(), QHostAddress("127.0.0.2")), 0) << "another address";
    EXPECT_EQ(TcpNoDelay::enableForPeer(backend.port(), QHostAddress::LocalHost), 2);
    for (const auto& client : backend.clients) {
        EXPECT_TRUE(TcpNoDelay::isEnabled(int(client->socketDescriptor())));
    }
    for (QTcpSocket* served : backend.accepted) {
        EXPECT_FALSE(TcpNoDelay::isEnabled(int(served->socketDescriptor()))) << "their peer is a client port";
    }
    EXPECT_FALSE(TcpNoDelay::isEnabled(int(other.clients.front()->socketDescriptor())));
    EXPECT_EQ(TcpNoDelay::enableForPeer(backend.port()), 0) << "already on";

    EXPECT_EQ(TcpNoDelay::connectionsToPeer(other.port()),
              QList<int>{int(other.clients.front()->socketDescriptor())});
    EXPECT_FALSE(TcpNoDelay::isEnabled(-1));
    EXPECT_FALSE(TcpNoDelay::isEnabled(0)) << "standard input is no TCP socket";
}
