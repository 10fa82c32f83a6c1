#pragma once

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "support/TempSettings.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lirn::test {

// A user's database in a fresh folder, settings in a temporary file, and a clock that stands at
// 09:00 on Friday 14 March 2025 in New York.
class StoreTest : public ::testing::Test
{
protected:
    TempSettings settings;
    ScopedFakeClock clock{localTime(2025, 3, 14, 9)};
    QTemporaryDir dir;
    std::shared_ptr<DatabaseManager> db = std::make_shared<DatabaseManager>(dir.filePath("productivity.db"));
    int writes = 0;

    // An onWrite callback that counts its calls in `writes`.
    std::function<void()> countWrites()
    {
        return [this] { ++writes; };
    }

    // 00000000-0000-0000-0000-00000000000n, so tests can spell ids.
    static QUuid uuid(int n);
    static QString idText(int n);

    // "table/record_id" for every sync queue entry, sorted.
    QStringList queued() const;
    qint64 scalar(const QString& sql, const SqlParameters& parameters = {}) const;
    void exec(const QString& sql, const SqlParameters& parameters = {}) const;
    // From now on every INSERT or UPDATE (operation) on table fails, as a full disk would.
    void failOn(const QString& table, const QString& operation) const;
};

} // namespace lirn::test
