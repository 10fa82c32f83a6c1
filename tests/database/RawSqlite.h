#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace lirn::test {

// A plain SQLite connection for building fixtures the way older versions left them, and for
// looking at a file behind the manager's back.
class RawSqlite
{
public:
    explicit RawSqlite(const QString& path);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Runs one or more statements; fails the test on error.
    void exec(const QString& sql);
    // The first column of every row, as text ("NULL" for NULL).
    QStringList column(const QString& sql);
    QString scalar(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

} // namespace lirn::test
