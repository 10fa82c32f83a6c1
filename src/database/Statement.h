#pragma once

#include "database/SqlRow.h"
#include "database/SqlValue.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace lirn {

// One prepared statement, finalized when it goes out of scope. Only the first statement of the
// SQL text is prepared; text after it is ignored. It may be run again after reset().
class Statement
{
public:
    Statement(sqlite3* db, const QByteArray& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_OK when preparing succeeded; the statement may still be empty (blank text, a comment).
    int prepareResult() const { return m_prepareResult; }
    bool isEmpty() const { return m_handle == nullptr; }

    // Binds value i to parameter i + 1. Answers the list position whose bind failed, or -1.
    int bind(const SqlParameters& parameters);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready to run again, with every parameter unbound.
    void reset();

    QStringList columnNames() const;
    SqlRow readRow(const std::shared_ptr<const SqlRow::Columns>& columns) const;

private:
    sqlite3_stmt* m_handle = nullptr;
    int m_prepareResult = 0;
};

} // namespace lirn
