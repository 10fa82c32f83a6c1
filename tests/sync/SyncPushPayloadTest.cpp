// The row form the push sends, built from the local row.
#include "sync/SyncPush.h"

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"
#include "sync/SupabaseAPIClient.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>

using namespace lirn;

namespace {

const QString kSyncPushPayloadTestUser = QStringLiteral("0A0A0A0A-1111-2222-3333-444444444444");
const QString kId = QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF");

class SyncPushPayloadTest : public ::testing::Test
{
protected:
    std::shared_ptr<DatabaseManager> m_db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    SyncPush m_push{m_db, kSyncPushPayloadTestUser};
    LogCapture m_log;
};

} // namespace

TEST_F(SyncPushPayloadTest, FocusSessionCarriesEveryColumnButSyncStatus)
{
    ASSERT_TRUE(m_db->execute(
        "INSERT INTO focus_sessions (id, title, start_time, duration, total_paused_time, events, created_at, "
        "updated_at) VALUES (?, 'Deep', '2025-03-01T08:00:00.000Z', 1500.5, 0, '[]', "
        "'2025-03-01T08:00:00.000Z', '2025-03-01T08:25:00.000Z')",
        {kId}));
    const std::optional<QJsonObject> payload = m_push.buildPayload("focus_sessions", kId);
    ASSERT_TRUE(payload);
    QStringList keys = payload->keys();
    keys.sort();
    QStringList expected{
        "id",        "title",      "start_time",        "end_time",   "duration",
        "is_paused", "paused_at",  "total_paused_time", "events",     "distraction_time_seconds",
        "habit_id",  "created_at", "updated_at",        "deleted_at", "user_id"};
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(payload->value("events"), QJsonValue("[]")) << "the event list travels as JSON text";
    EXPECT_EQ(payload->value("duration").toDouble(), 1500.5);
    EXPECT_EQ(payload->value("is_paused"), QJsonValue(0));
    EXPECT_TRUE(payload->value("end_time").isNull());
    EXPECT_EQ(payload->value("user_id"), QJsonValue(kSyncPushPayloadTestUser));
    EXPECT_TRUE(m_log.lines().isEmpty());
}

TEST_F(SyncPushPayloadTest, SoftDeletedRowsAreFoundAndMissingOnesAreNot)
{
    ASSERT_TRUE(
        m_db->execute("INSERT INTO habits (id, name, color, created_at, updated_at, deleted_at) VALUES "
                      "(?, 'h', 'blue', '2025-01-01T00:00:00.000Z', '2025-01-02T00:00:00.000Z', "
                      "'2025-01-02T00:00:00.000Z')",
                      {kId}));
    const std::optional<QJsonObject> habit = m_push.buildPayload("habits", kId);
    ASSERT_TRUE(habit);
    EXPECT_EQ(habit->value("deleted_at"), QJsonValue("2025-01-02T00:00:00.000Z"));
    EXPECT_FALSE(habit->contains("sync_status"));
    EXPECT_EQ(habit->value("target_focus_seconds"), QJsonValue(1800));

    EXPECT_FALSE(m_push.buildPayload("tasks", kId));
    EXPECT_FALSE(m_push.buildPayload("sqlite_master", kId)) << "only the record tables reach SQL";
}

TEST_F(SyncPushPayloadTest, EmptyInstantsOfOldRowsAreSentAsValuesTheServerAccepts)
{
    // Rows from before a column existed hold empty text, which a timestamptz column refuses.
    ASSERT_TRUE(m_db->execute("INSERT INTO goals (id, title, due_date, created_at, updated_at, completed_at) "
                              "VALUES (?, 'g', '', '2024-05-06T07:08:09.010Z', '', '')",
                              {kId}));
    const std::optional<QJsonObject> goal = m_push.buildPayload("goals", kId);
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->value("updated_at"), QJsonValue("2024-05-06T07:08:09.010Z")) << "its creation time";
    EXPECT_TRUE(goal->value("due_date").isNull());
    EXPECT_TRUE(goal->value("completed_at").isNull());
    EXPECT_TRUE(m_log.contains("⬆️ [Push] goals/" + kId +
                               " - no updated_at stored; sent as 2024-05-06T07:08:09.010Z"));

    ASSERT_TRUE(m_db->execute(
        "INSERT INTO app_groups (id, name, created_at, updated_at) VALUES (?, 'a', '', '')", {kId}));
    const std::optional<QJsonObject> group = m_push.buildPayload("app_groups", kId);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->value("created_at"), QJsonValue("1970-01-01T00:00:00.000Z"));
    EXPECT_EQ(group->value("updated_at"), QJsonValue("1970-01-01T00:00:00.000Z"));
    EXPECT_EQ(group->value("bundle_ids"), QJsonValue("[]"));
}

TEST_F(SyncPushPayloadTest, ARecordGoneLocallyLeavesTheQueueButOneThatCannotBeReadStays)
{
    const QString goneId = QStringLiteral("7A7A7A7A-8B86-D011-B42D-00CF4FC964FF");
    ASSERT_TRUE(m_db->execute("INSERT INTO tasks (id, title, created_at, updated_at) VALUES "
                              "(?, 't', '2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')",
                              {kId}));
    ASSERT_TRUE(m_db->enqueueForSync("tasks", kId));
    ASSERT_TRUE(m_db->enqueueForSync("goals", goneId));
    // A column the push reads is gone, so reading the queued tasks fails (nothing is sent either way).
    ASSERT_TRUE(m_db->execute("ALTER TABLE tasks DROP COLUMN project_tag"));

    const SupabaseAPIClient client(BackendConfig{QUrl("http://127.0.0.1:9"), "k", QUrl()}, "t");
    EXPECT_EQ(QCoro::waitFor(m_push.push(client)), 1) << "the cycle must not count as clean";

    const QList<SyncQueueItem> queued = m_db->pendingSyncItems();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued.first().tableName, "tasks");
    EXPECT_EQ(queued.first().recordId, kId);
    EXPECT_TRUE(m_log.contains("❌ [Push] tasks: 1 queued record(s) could not be read - left queued"));
    EXPECT_TRUE(m_log.containsPrefix("⬆️ [Push] goals/" + goneId + " - record missing locally"));
}
