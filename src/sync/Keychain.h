#pragma once

#include "platform/SecretStore.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lirn {

// The two secret-store accounts of sign-in, under the service "lirn".
inline const QString kPkceVerifierAccount = QStringLiteral("pkce.code_verifier");
inline const QString kSessionAccount = QStringLiteral("supabase.session");

// Stores data under the account, replacing what was there; true when it was stored.
QCoro::Task<bool> keychainSave(platform::SecretStore& store, QString key, QByteArray data);
// The account's data; nothing when there is none or the store cannot be read (locked,
// unavailable, denied, no answer): callers treat all of these as "absent" and overwrite nothing.
QCoro::Task<std::optional<QByteArray>> keychainLoad(platform::SecretStore& store, QString key);
// Removes the account; removing what does not exist is harmless. True when the store said done.
QCoro::Task<bool> keychainDelete(platform::SecretStore& store, QString key);

} // namespace lirn
