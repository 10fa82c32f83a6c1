#pragma once

#include "platform/SecretStore.h"

namespace QKeychain {
class Job;
}

namespace lirn::platform {

// The secret store on QtKeychain: the desktop's Secret Service (gnome-keyring, KWallet). Never
// falls back to a plain-text file when no secret service is running.
class QtKeychainSecretStore : public SecretStore
{
public:
    explicit QtKeychainSecretStore(QString service = QStringLiteral("lirn"),
                                   std::chrono::milliseconds timeout = kTimeout);

    QCoro::Task<SecretResult> read(QString account) override;
    QCoro::Task<SecretResult> write(QString account, QByteArray data) override;
    QCoro::Task<SecretResult> remove(QString account) override;

private:
    // Starts the job and waits for it; the job deletes itself whenever it ends, also after a time-out.
    QCoro::Task<SecretResult> run(QKeychain::Job* job, QString operation);

    QString m_service;
    std::chrono::milliseconds m_timeout;
};

} // namespace lirn::platform
