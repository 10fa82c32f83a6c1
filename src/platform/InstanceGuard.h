#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

class QLocalSocket;
class QLockFile;

namespace lirn::platform {

// Keeps Lirn to one running instance per user and carries the command line of a later launch
// (the browser starting "lirn <url>" with the sign-in callback) over to the running instance.
//
// The first instance holds a lock file and listens on a local socket, both in the user's private
// runtime folder. A later instance finds the lock taken, sends its lines over the socket, ends
// them with an empty line, waits for "ok" and exits. The socket is for its owner only and every
// peer must be the same user; what arrives is untrusted: bounded in size, checked to be UTF-8 and
// handed on as plain lines for the receiver to validate.
class InstanceGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLineBytes = 16 * 1024;
    static constexpr int kMaxLines = 32;
    static constexpr std::chrono::milliseconds kClientTimeout{5000};
    static constexpr std::chrono::milliseconds kForwardTimeout{5000};

    enum class Role
    {
        primary,   // holds the lock: the one running instance
        secondary, // another instance holds it
        unguarded, // no private runtime folder or no lock: runs alone, unreachable
    };

    // runtimeDir: an absolute folder only this user can enter (the default: $XDG_RUNTIME_DIR).
    explicit InstanceGuard(QString runtimeDir = defaultRuntimeDir(), QObject* parent = nullptr);
    ~InstanceGuard() override;

    // The user's runtime folder; empty when there is no private one.
    static QString defaultRuntimeDir();

    // Takes the lock when no other instance holds it. Needs no application object, so a later
    // instance finds out before it opens a display.
    Role acquire();
    Role role() const { return m_role; }

    // Primary: accepts forwarded lines from now on. False (logged) when the socket cannot be set
    // up; the instance then runs without receiving any.
    bool listen();
    bool isListening() const { return m_server.isListening(); }
    // Stops listening and removes the socket file; the lock is held until the guard goes.
    void close();

    // Secondary: hands the lines (empty ones are left out) to the running instance; true once it
    // has acknowledged them. A line holding a line break cannot be sent: nothing is.
    bool forward(const QStringList& lines, std::chrono::milliseconds timeout = kForwardTimeout);

    // How long a forwarding connection may take to send its lines (tests shorten it).
    void setClientTimeout(std::chrono::milliseconds timeout) { m_clientTimeout = timeout; }

    QString lockPath() const;
    QString socketPath() const;

signals:
    // The complete lines of one forwarding connection, in their order; never empty.
    void linesReceived(const QStringList& lines);

private:
    struct Client
    {
        QByteArray buffer;
        QStringList lines;
        bool done = false;
    };

    bool isPrivateFolder() const;
    void accept();
    void read(QLocalSocket* socket);
    // Ends one connection: acknowledged, or dropped after a fault; complete lines go on either way.
    void finish(QLocalSocket* socket, bool acknowledge);
    void forget(QLocalSocket* socket);
    static bool peerIsThisUser(const QLocalSocket& socket);

    QString m_runtimeDir;
    std::unique_ptr<QLockFile> m_lock;
    Role m_role = Role::unguarded;
    QLocalServer m_server;
    QHash<QLocalSocket*, Client> m_clients;
    std::chrono::milliseconds m_clientTimeout = kClientTimeout;
};

} // namespace lirn::platform
