#pragma once

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"
#include "support/FakeClock.h"

#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace lirn::test {

// A fresh in-memory database and a clock that stands still at noon UTC, 14 March 2025.
class RepositoryTest : public ::testing::Test
{
public:
    // Column name to SQL expression.
    using Columns = std::map<QString, QString>;

protected:
    ScopedFakeClock clock{utcTime(2025, 3, 14, 12, 0, 0)};
    std::shared_ptr<DatabaseManager> db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));

    // 00000000-0000-0000-0000-00000000000n, so tests can spell ids.
    static QUuid uuid(int n);
    static QString idText(int n);

    // "table/record_id" for every queue entry, sorted.
    QStringList queued() const;
    SqlRow row(const QString& table, const QString& id) const;
    qint64 scalar(const QString& sql, const SqlParameters& parameters = {}) const;
    void exec(const QString& sql, const SqlParameters& parameters = {}) const;

    // A row whose columns are the given SQL expressions, so decoding can be tried on values that
    // the table's constraints would not let in.
    SqlRow selectRow(const Columns& columns) const;
};

// The base with one column replaced (or dropped, when the expression is empty).
RepositoryTest::Columns with(RepositoryTest::Columns base, const QString& column, const QString& expression);

} // namespace lirn::test
