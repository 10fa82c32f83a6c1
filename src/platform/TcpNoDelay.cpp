#include "platform/TcpNoDelay.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>

namespace lirn::platform {

namespace {

bool isTcpSocket(int descriptor)
{
    int protocol = 0;
    socklen_t length = sizeof(protocol);
    return getsockopt(descriptor, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) == 0 &&
           protocol == IPPROTO_TCP;
}

// The connected peer of a TCP socket; nothing while it is not connected.
std::optional<std::pair<QHostAddress, quint16>> peerOf(int descriptor)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        return std::nullopt;
    }
    const QHostAddress address(reinterpret_cast<const sockaddr*>(&peer));
    if (peer.ss_family == AF_INET) {
        return std::pair{address, ntohs(reinterpret_cast<const sockaddr_in*>(&peer)->sin_port)};
    }
    if (peer.ss_family == AF_INET6) {
        return std::pair{address, ntohs(reinterpret_cast<const sockaddr_in6*>(&peer)->sin6_port)};
    }
    return std::nullopt;
}

bool samePeerAddress(const QHostAddress& peer, const QHostAddress& wanted)
{
    // A v4 peer may be reported as a v4-mapped v6 address on a dual-stack socket.
    return peer.isEqual(wanted, QHostAddress::TolerantConversion);
}

} // namespace

bool TcpNoDelay::isEnabled(int descriptor)
{
    int enabled = 0;
    socklen_t length = sizeof(enabled);
    return isTcpSocket(descriptor) &&
           getsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &enabled, &length) == 0 && enabled != 0;
}

QList<int> TcpNoDelay::connectionsToPeer(quint16 port, const std::optional<QHostAddress>& address)
{
    // /proc/self/fd lists exactly the open descriptors (read without QDir, which would look at each
    // entry's target). One that its owner closes meanwhile only makes a call below fail.
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("/proc/self/fd"), closedir);
    QList<int> descriptors;
    if (!folder) {
        return descriptors;
    }
    while (const dirent* entry = readdir(folder.get())) {
        char* end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || descriptor == dirfd(folder.get()) ||
            !isTcpSocket(int(descriptor))) {
            continue;
        }
        const auto peer = peerOf(int(descriptor));
        if (peer && peer->second == port && (!address || samePeerAddress(peer->first, *address))) {
            descriptors.append(int(descriptor));
        }
    }
    return descriptors;
}

int TcpNoDelay::enableForPeer(quint16 port, const std::optional<QHostAddress>& address)
{
    int changed = 0;
    const int on = 1;
    for (const int descriptor : connectionsToPeer(port, address)) {
        if (!isEnabled(descriptor) &&
            setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) == 0) {
            ++changed;
        }
    }
    return changed;
}

} // namespace lirn::platform
