#pragma once

#include <mutex>

namespace lirn {

class DatabaseManager;

// BEGIN IMMEDIATE ... COMMIT on one DatabaseManager, holding its lock throughout so that no other
// thread's statement can land inside. Statements of the owning thread go through the manager as
// usual; if any of them fails, or commit() is never called, everything is rolled back.
// A transaction opened while the same thread already holds one joins it: only the outermost
// one commits, and a failure in the inner one rolls back the whole.
class Transaction
{
public:
    explicit Transaction(DatabaseManager& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when every statement since BEGIN succeeded and COMMIT did too; otherwise rolls back.
    bool commit();

private:
    void finish(bool keep);

    DatabaseManager& m_db;
    std::unique_lock<std::mutex> m_lock;
    bool m_joined = false;
    bool m_begun = false;
    bool m_finished = false;
};

} // namespace lirn
