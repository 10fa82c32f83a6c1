#include "SignInThrottle.h"

#include <algorithm>

namespace lirn::backend {

namespace {

// Past this many keys a failure also sweeps out the keys whose failures have all expired, so
// failures for ever new addresses or accounts cannot grow the tables without bound.
constexpr qsizetype kSweepThreshold = 4096;

} // namespace

SignInThrottle::SignInThrottle(int windowSeconds)
    : m_windowMs(qint64(windowSeconds) * 1000)
{}

std::optional<int> SignInThrottle::retryAfter(const QString& account, const QString& address,
                                              const QDateTime& now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const std::optional<qint64> byAccount =
        blockedUntil(m_accountFailures, account, kAccountFailureLimit, nowMs);
    const std::optional<qint64> byAddress =
        blockedUntil(m_addressFailures, address, kAddressFailureLimit, nowMs);
    if (!byAccount && !byAddress) {
        return std::nullopt;
    }
    const qint64 until = std::max(byAccount.value_or(0), byAddress.value_or(0));
    // Rounded up: a client that waits exactly this long is let through.
    return int((until - nowMs + 999) / 1000);
}

void SignInThrottle::recordFailure(const QString& account, const QString& address, const QDateTime& now)
{
    const qint64 nowMs = now.toMSecsSinceEpoch();
    for (Failures* failures : {&m_accountFailures, &m_addressFailures}) {
        if (failures->size() > kSweepThreshold) {
            forgetExpired(*failures, nowMs);
        }
    }
    m_accountFailures[account].append(nowMs);
    m_addressFailures[address].append(nowMs);
}

void SignInThrottle::recordSuccess(const QString& account)
{
    m_accountFailures.remove(account);
}

std::optional<qint64> SignInThrottle::blockedUntil(Failures& failures, const QString& key, int limit,
                                                   qint64 now)
{
    const auto found = failures.find(key);
    if (found == failures.end()) {
        return std::nullopt;
    }
    QList<qint64>& times = *found;
    times.removeIf([&](qint64 time) { return time <= now - m_windowMs; });
    if (times.isEmpty()) {
        failures.erase(found);
        return std::nullopt;
    }
    if (times.size() < limit) {
        return std::nullopt;
    }
    // The attempt that would be the limit-th failure in the window waits for the oldest to leave.
    return times.at(times.size() - limit) + m_windowMs;
}

void SignInThrottle::forgetExpired(Failures& failures, qint64 now)
{
    failures.removeIf([&](const Failures::iterator& entry) {
        return std::all_of(entry->cbegin(), entry->cend(),
                           [&](qint64 time) { return time <= now - m_windowMs; });
    });
}

} // namespace lirn::backend
