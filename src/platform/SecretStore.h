#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lirn::platform {

enum class SecretStatus
{
    Ok,          // read: found; write and remove: done
    NotFound,    // no item under that account (a locked keyring may also answer this)
    Unavailable, // no secret service to talk to, or it failed
    Denied,      // the user or the service refused access
    TimedOut,    // no answer within the store's time-out
};

struct SecretResult
{
    SecretStatus status = SecretStatus::Unavailable;
    QByteArray data; // the secret of a successful read

    bool ok() const { return status == SecretStatus::Ok; }
};

// The user's secret store: one item per account under the store's service name. Every
// operation answers within its time-out, so a hung keyring cannot hold up its caller forever.
class SecretStore
{
public:
    static constexpr std::chrono::milliseconds kTimeout{10'000};

    virtual ~SecretStore() = default;

    virtual QCoro::Task<SecretResult> read(QString account) = 0;
    // Replaces whatever the account held.
    virtual QCoro::Task<SecretResult> write(QString account, QByteArray data) = 0;
    virtual QCoro::Task<SecretResult> remove(QString account) = 0;
};

} // namespace lirn::platform
