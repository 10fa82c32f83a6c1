#include "platform/QtKeychainSecretStore.h"

#include "core/Log.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace lirn::platform {

namespace {

SecretStatus statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return SecretStatus::Ok;
    case QKeychain::EntryNotFound:
        return SecretStatus::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecretStatus::Denied;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        break;
    }
    return SecretStatus::Unavailable;
}

} // namespace

QtKeychainSecretStore::QtKeychainSecretStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service))
    , m_timeout(timeout)
{}

QCoro::Task<SecretResult> QtKeychainSecretStore::read(QString account)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    SecretResult result = co_await run(job, QStringLiteral("read \"%1\"").arg(account));
    if (result.ok()) {
        result.data = job->binaryData();
    }
    co_return result;
}

QCoro::Task<SecretResult> QtKeychainSecretStore::write(QString account, QByteArray data)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(account);
    job->setBinaryData(data);
    co_return co_await run(job, QStringLiteral("write \"%1\"").arg(account));
}

QCoro::Task<SecretResult> QtKeychainSecretStore::remove(QString account)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(account);
    co_return co_await run(job, QStringLiteral("remove \"%1\"").arg(account));
}

QCoro::Task<SecretResult> QtKeychainSecretStore::run(QKeychain::Job* job, QString operation)
{
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    // Listen before starting, so an answer given at once is not missed.
    auto finished = qCoro(job, &QKeychain::Job::finished, m_timeout);
    job->start();
    const auto answered = co_await std::move(finished);
    if (!answered) {
        Log::write(
            QStringLiteral("⚠️ [Keychain] No answer from the secret service to %1").arg(operation));
        co_return SecretResult{SecretStatus::TimedOut, {}};
    }
    // A finished job is deleted later from the event loop, so it is still readable here.
    const SecretStatus status = statusOf(job->error());
    if (status != SecretStatus::Ok && status != SecretStatus::NotFound) {
        Log::write(QStringLiteral("⚠️ [Keychain] Could not %1: %2").arg(operation, job->errorString()));
    }
    co_return SecretResult{status, {}};
}

} // namespace lirn::platform
