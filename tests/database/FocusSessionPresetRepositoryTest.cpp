/*
 * Exercises FocusSessionPresetRepository against the RepositoryTest database fixture: the order of
 * listed presets, how instants are written and read back, which malformed rows are skipped, and
 * how soft deletion stamps rows and queues sync keys. Each test inserts through the repository or
 * raw SQL. It then checks fetchAll/fetchById results, raw column text via row(), the queued() sync
 * keys or captured log lines.
 */
#include "RepositoryTest.h"

#include "database/FocusSessionPresetRepository.h"

using namespace lirn;
using namespace lirn::test;

namespace {

class FocusSessionPresetRepositoryTest : public RepositoryTest
{
protected:
    FocusSessionPresetRepository presets{db};

    // Builds preset n named "Preset n" with updatedAt one minute after createdAt, so a test can
    // tell the two instants apart in stored columns.
    FocusSessionPreset preset(int n, qint64 sortOrder, const QDateTime& createdAt) const
    {
        return {uuid(n),     QStringLiteral("Preset %1").arg(n), sortOrder, createdAt, createdAt.addSecs(60),
                std::nullopt};
    }

    // Collects ids in the order fetchAll returns them, so ordering can be compared as one list.
    QList<QUuid> listedIds() const
    {
        QList<QUuid> ids;
        for (const FocusSessionPreset& listed : presets.fetchAll()) {
            ids << listed.id;
        }
        return ids;
    }
};

} // namespace

TEST_F(FocusSessionPresetRepositoryTest, ListsBySortOrderThenEarliestCreated)
{
    ASSERT_TRUE(presets.insert(preset(1, 2, utcTime(2025, 3, 1))));
    ASSERT_TRUE(presets.insert(preset(2, 0, utcTime(2025, 3, 3))));
    ASSERT_TRUE(presets.insert(preset(3, 1, utcTime(2025, 3, 1))));
    ASSERT_TRUE(presets.insert(preset(4, 0, utcTime(2025, 3, 2))));
    ASSERT_TRUE(presets.insert(preset(5, 0, utcTime(2025, 3, 1))));
    ASSERT_TRUE(presets.softDelete(uuid(5)));
    // Sort order ascends first; within sort order 0, preset 4 (2 March) precedes preset 2 (3
    // March), and preset 5 (1 March) would lead but is soft-deleted.
    EXPECT_EQ(listedIds(), (QList<QUuid>{uuid(4), uuid(2), uuid(3), uuid(1)}));
    EXPECT_FALSE(presets.fetchById(uuid(5)));
}

TEST_F(FocusSessionPresetRepositoryTest, WritesTheRecordsOwnInstants)
{
    const FocusSessionPreset written = preset(1, 0, utcTime(2025, 2, 1, 8, 0, 0, 125));
    ASSERT_TRUE(presets.insert(written));
    EXPECT_EQ(row("focus_session_presets", idText(1)).text("created_at"), "2025-02-01T08:00:00.125Z");
    EXPECT_EQ(presets.fetchById(uuid(1)), written);

    FocusSessionPreset renamed = written;
    renamed.name = "Writing";
    // The 2030 createdAt must be ignored by update, while updatedAt is written as given.
    renamed.createdAt = utcTime(2030, 1, 1);
    renamed.updatedAt = utcTime(2025, 3, 14);
    ASSERT_TRUE(presets.update(renamed));
    const SqlRow stored = row("focus_session_presets", idText(1));
    EXPECT_EQ(stored.text("name"), "Writing");
    EXPECT_EQ(stored.text("created_at"), "2025-02-01T08:00:00.125Z");
    EXPECT_EQ(stored.text("updated_at"), "2025-03-14T00:00:00.000Z");
    // Neither insert nor update queues a sync key.
    EXPECT_TRUE(queued().isEmpty());
    // Re-inserting an existing id fails.
    EXPECT_FALSE(presets.insert(written));
}

TEST_F(FocusSessionPresetRepositoryTest, SkipsRowsWithoutBothInstants)
{
    const QString insert =
        "INSERT INTO focus_session_presets (id, name, created_at, updated_at) VALUES (?, 'p', ?, ?)";
    // Only row 1 has both instants as text with milliseconds; rows 2 to 5 try an empty created_at,
    // a second-precision created_at, a second-precision updated_at and an integer updated_at.
    exec(insert, {idText(1), "2025-03-01T00:00:00.000Z", "2025-03-01T00:00:00.000Z"});
    exec(insert, {idText(2), "", "2025-03-01T00:00:00.000Z"});
    exec(insert, {idText(3), "2025-03-01T00:00:00Z", "2025-03-01T00:00:00.000Z"});
    exec(insert, {idText(4), "2025-03-01T00:00:00.000Z", "2025-03-01T00:00:00Z"});
    exec(insert, {idText(5), "2025-03-01T00:00:00.000Z", qint64(5)});
    // A text sort_order reads as 0 instead of dropping the row.
    exec("UPDATE focus_session_presets SET sort_order = 'first' WHERE id = ?", {idText(1)});
    LogCapture log;
    EXPECT_EQ(listedIds(), QList<QUuid>{uuid(1)});
    EXPECT_EQ(presets.fetchById(uuid(1))->sortOrder, 0);
    // Four lines, one for each of rows 2 to 5 skipped by the listing.
    EXPECT_EQ(log.lines().size(), 4);
}

TEST_F(FocusSessionPresetRepositoryTest, SoftDeleteStampsOnceAndQueuesEvenWithoutARow)
{
    ASSERT_TRUE(presets.insert(preset(1, 0, utcTime(2025, 3, 1))));
    ASSERT_TRUE(presets.softDelete(uuid(1)));
    const SqlRow stored = row("focus_session_presets", idText(1));
    // The stamp is the fixture clock's current instant, and updated_at takes the same value.
    EXPECT_EQ(stored.text("deleted_at"), "2025-03-14T12:00:00.000Z");
    EXPECT_EQ(stored.text("updated_at"), stored.text("deleted_at"));
    // An id with no row still succeeds and queues its key after the first, in call order.
    ASSERT_TRUE(presets.softDelete(uuid(2)));
    EXPECT_EQ(queued(),
              (QStringList{"focus_session_presets/" + idText(1), "focus_session_presets/" + idText(2)}));
}
