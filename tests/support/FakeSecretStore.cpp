#include "support/FakeSecretStore.h"

namespace lirn::test {

using platform::SecretResult;
using platform::SecretStatus;

QCoro::Task<SecretResult> FakeSecretStore::read(QString account)
{
    m_operations.append(QStringLiteral("read ") + account);
    if (m_failure) {
        co_return SecretResult{*m_failure, {}};
    }
    const auto it = m_items.constFind(account);
    if (it == m_items.constEnd()) {
        co_return SecretResult{SecretStatus::NotFound, {}};
    }
    co_return SecretResult{SecretStatus::Ok, *it};
}

QCoro::Task<SecretResult> FakeSecretStore::write(QString account, QByteArray data)
{
    m_operations.append(QStringLiteral("write ") + account);
    if (m_failure) {
        co_return SecretResult{*m_failure, {}};
    }
    m_items.insert(account, data);
    co_return SecretResult{SecretStatus::Ok, {}};
}

QCoro::Task<SecretResult> FakeSecretStore::remove(QString account)
{
    m_operations.append(QStringLiteral("remove ") + account);
    if (m_failure) {
        co_return SecretResult{*m_failure, {}};
    }
    const bool existed = m_items.remove(account) > 0;
    co_return SecretResult{existed ? SecretStatus::Ok : SecretStatus::NotFound, {}};
}

std::optional<QByteArray> FakeSecretStore::item(const QString& account) const
{
    const auto it = m_items.constFind(account);
    if (it == m_items.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

} // namespace lirn::test
