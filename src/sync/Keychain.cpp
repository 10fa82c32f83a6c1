#include "sync/Keychain.h"

namespace lirn {

QCoro::Task<bool> keychainSave(platform::SecretStore& store, QString key, QByteArray data)
{
    const platform::SecretResult result = co_await store.write(std::move(key), std::move(data));
    co_return result.ok();
}

QCoro::Task<std::optional<QByteArray>> keychainLoad(platform::SecretStore& store, QString key)
{
    platform::SecretResult result = co_await store.read(std::move(key));
    if (!result.ok()) {
        co_return std::nullopt;
    }
    co_return std::move(result.data);
}

QCoro::Task<bool> keychainDelete(platform::SecretStore& store, QString key)
{
    const platform::SecretResult result = co_await store.remove(std::move(key));
    co_return result.ok();
}

} // namespace lirn
