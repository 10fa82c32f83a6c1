#pragma once

#include <QHostAddress>
#include <QList>

#include <optional>

namespace lirn::platform {

// Turns Nagle's algorithm off on this process's TCP connections to one peer.
//
// Qt's HTTP client leaves it on and writes a request's header and body in separate writes of at most
// 16 KiB. Once a small segment is on its way, the kernel holds the body's last partial segment until
// that one is acknowledged, and a server that is only reading acknowledges after its delayed-ACK
// timer (40 ms on Linux): a large upload stalls before its last bytes. Qt offers no hook on its
// sockets, so the connections are found among the process's own descriptors.
class TcpNoDelay
{
public:
    // Sets TCP_NODELAY on every connection to the peer that does not have it yet. Answers how many it
    // changed.
    static int enableForPeer(quint16 port, const std::optional<QHostAddress>& address = std::nullopt);

    // The descriptors of this process's connected TCP sockets whose peer port is `port` (and whose
    // peer address is `address`, when given); none where the system offers no way to find them.
    static QList<int> connectionsToPeer(quint16 port,
                                        const std::optional<QHostAddress>& address = std::nullopt);

    // Whether the socket behind the descriptor has TCP_NODELAY set (false for anything else).
    static bool isEnabled(int descriptor);
};

} // namespace lirn::platform
