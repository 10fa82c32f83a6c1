#include "database/Transaction.h"

#include "database/DatabaseManager.h"

#include <sqlite3.h>

namespace lirn {

Transaction::Transaction(DatabaseManager& db)
    : m_db(db)
{
    if (db.m_transactionThread.load() == std::this_thread::get_id()) {
        m_joined = true;
        return;
    }
    m_lock = std::unique_lock(db.m_mutex);
    m_begun = db.executeLocked(QStringLiteral("BEGIN IMMEDIATE"), {});
    db.m_transactionFailed = !m_begun;
    db.m_transactionThread = std::this_thread::get_id();
}

Transaction::~Transaction()
{
    if (!m_finished) {
        finish(false);
    }
}

bool Transaction::commit()
{
    if (m_finished) {
        return false;
    }
    if (m_joined) {
        m_finished = true;
        return !m_db.m_transactionFailed;
    }
    finish(!m_db.m_transactionFailed);
    return m_begun && !m_db.m_transactionFailed;
}

void Transaction::finish(bool keep)
{
    m_finished = true;
    if (m_joined) {
        // Leaving a joined transaction without committing spoils the outer one.
        m_db.m_transactionFailed = true;
        return;
    }
    if (m_begun) {
        if (keep && !m_db.executeLocked(QStringLiteral("COMMIT"), {})) {
            m_db.m_transactionFailed = true;
            keep = false;
        }
        // Some errors end the transaction on their own; then there is nothing left to roll back.
        if (!keep && m_db.m_db && !sqlite3_get_autocommit(m_db.m_db)) {
            m_db.executeLocked(QStringLiteral("ROLLBACK"), {});
        }
    }
    m_db.m_transactionThread = std::thread::id{};
    m_lock.unlock();
}

} // namespace lirn
