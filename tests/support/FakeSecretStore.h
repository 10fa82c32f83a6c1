#pragma once

#include "platform/SecretStore.h"

#include <QMap>
#include <QStringList>

#include <optional>

namespace lirn::test {

// An in-memory secret store. A test can make it fail every operation with a given status, as a
// missing, locked or hung keyring would.
class FakeSecretStore : public platform::SecretStore
{
public:
    QCoro::Task<platform::SecretResult> read(QString account) override;
    QCoro::Task<platform::SecretResult> write(QString account, QByteArray data) override;
    QCoro::Task<platform::SecretResult> remove(QString account) override;

    // Every later operation answers this status and changes nothing; nullopt heals the store.
    void failWith(std::optional<platform::SecretStatus> status) { m_failure = status; }

    // Direct access for arranging and checking, bypassing failWith.
    void put(const QString& account, const QByteArray& data) { m_items.insert(account, data); }
    std::optional<QByteArray> item(const QString& account) const;
    bool contains(const QString& account) const { return m_items.contains(account); }
    // "write pkce.code_verifier", "remove supabase.session", ... in the order asked.
    const QStringList& operations() const { return m_operations; }

private:
    QMap<QString, QByteArray> m_items;
    std::optional<platform::SecretStatus> m_failure;
    QStringList m_operations;
};

} // namespace lirn::test
