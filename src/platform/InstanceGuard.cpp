#include "platform/InstanceGuard.h"

#include "core/Log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace lirn::platform {

namespace {

const QByteArray kAcknowledgement = QByteArrayLiteral("ok\n");

void warn(const QString& text)
{
    Log::write(QStringLiteral("⚠️ [DeepLink] ") + text);
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

InstanceGuard::InstanceGuard(QString runtimeDir, QObject* parent)
    : QObject(parent)
    , m_runtimeDir(std::move(runtimeDir))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceGuard::accept);
}

InstanceGuard::~InstanceGuard()
{
    close();
}

void InstanceGuard::close()
{
    if (!m_server.isListening()) {
        return;
    }
    m_server.close();
    // The socket file goes before the lock, so the next instance never finds a dead socket.
    QLocalServer::removeServer(socketPath());
}

QString InstanceGuard::defaultRuntimeDir()
{
    // Qt returns a folder only when it belongs to this user and nobody else may enter it.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString InstanceGuard::lockPath() const
{
    return m_runtimeDir + QStringLiteral("/lirn.lock");
}

QString InstanceGuard::socketPath() const
{
    return m_runtimeDir + QStringLiteral("/lirn.socket");
}

bool InstanceGuard::isPrivateFolder() const
{
    const QFileInfo info(m_runtimeDir);
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QDir::isAbsolutePath(m_runtimeDir) && info.isDir() && info.ownerId() == ::getuid() &&
           !(info.permissions() & kOthers);
}

InstanceGuard::Role InstanceGuard::acquire()
{
    if (m_runtimeDir.isEmpty() || !isPrivateFolder()) {
        warn(QStringLiteral("No private runtime folder; running without the single-instance check"));
        return m_role = Role::unguarded;
    }
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Held for the whole run: only a dead owner makes it stale, never its age.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        return m_role = Role::primary;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        return m_role = Role::secondary;
    }
    warn(QStringLiteral("Could not create the instance lock; running without the single-instance check"));
    return m_role = Role::unguarded;
}

bool InstanceGuard::listen()
{
    if (m_role != Role::primary) {
        return false;
    }
    // A socket file left by a crashed instance; ours to remove, since we hold the lock.
    QLocalServer::removeServer(socketPath());
    if (!m_server.listen(socketPath())) {
        warn(QStringLiteral("Could not listen for forwarded URLs: ") + m_server.errorString());
        return false;
    }
    return true;
}

void InstanceGuard::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!peerIsThisUser(*socket)) {
            warn(QStringLiteral("Refused a forwarding connection from another user"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_clients.insert(socket, Client{});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { forget(socket); });
        QTimer::singleShot(m_clientTimeout, socket, [this, socket] {
            const auto client = m_clients.constFind(socket);
            if (client != m_clients.constEnd() && !client->done) {
                warn(QStringLiteral("A forwarding connection did not finish in time; dropped"));
                finish(socket, false);
            }
        });
        // Data may have arrived with the connection itself.
        if (socket->bytesAvailable() > 0) {
            read(socket);
        }
    }
}

bool InstanceGuard::peerIsThisUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        return false;
    }
    return peer.uid == ::getuid();
}

void InstanceGuard::read(QLocalSocket* socket)
{
    const auto client = m_clients.find(socket);
    if (client == m_clients.end() || client->done) {
        socket->readAll();
        return;
    }
    client->buffer += socket->readAll();
    while (true) {
        const qsizetype end = client->buffer.indexOf('\n');
        const qsizetype lineLength = end < 0 ? client->buffer.size() : end;
        if (lineLength > kMaxLineBytes) {
            warn(QStringLiteral("A forwarded line is longer than %1 bytes; the connection is dropped")
                     .arg(kMaxLineBytes));
            finish(socket, false);
            return;
        }
        if (end < 0) {
            return;
        }
        const QByteArray line = client->buffer.left(end);
        client->buffer.remove(0, end + 1);
        if (line.isEmpty()) {
            finish(socket, true);
            return;
        }
        if (client->lines.size() >= kMaxLines) {
            warn(QStringLiteral("More than %1 forwarded lines; the connection is dropped").arg(kMaxLines));
            finish(socket, false);
            return;
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(line);
        if (decoder.hasError()) {
            warn(QStringLiteral("Ignored a forwarded line that is not UTF-8 text"));
            continue;
        }
        client->lines.append(text);
    }
}

void InstanceGuard::finish(QLocalSocket* socket, bool acknowledge)
{
    const auto client = m_clients.find(socket);
    if (client == m_clients.end() || client->done) {
        return;
    }
    client->done = true;
    // Copied first: closing the socket can forget the client at once.
    const QStringList lines = client->lines;
    if (acknowledge) {
        socket->write(kAcknowledgement);
        socket->flush();
        socket->disconnectFromServer();
    } else {
        socket->abort();
    }
    if (!lines.isEmpty()) {
        emit linesReceived(lines);
    }
}

void InstanceGuard::forget(QLocalSocket* socket)
{
    // A client that hung up without the closing empty line still delivered its complete lines.
    finish(socket, false);
    m_clients.remove(socket);
    socket->deleteLater();
}

bool InstanceGuard::forward(const QStringList& lines, std::chrono::milliseconds timeout)
{
    QByteArray payload;
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
            return false;
        }
        if (!line.isEmpty()) {
            payload += line.toUtf8() + '\n';
        }
    }
    payload += '\n';

    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    // The running instance takes the lock a moment before it listens.
    while (true) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(std::min(remainingMs(deadline), 1000))) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        socket.abort();
        QThread::msleep(50);
    }
    socket.write(payload);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline))) {
            return false;
        }
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(remainingMs(deadline))) {
            return false;
        }
    }
    return socket.readLine() == kAcknowledgement;
}

} // namespace lirn::platform
