// For every record table, the schema, the repository's column list, the row the push sends and
// the values the pull merges name the same columns: a column added to one of them alone would be
// lost on the way to the server or back.
#include "sync/RemoteRow.h"
#include "sync/RemoteRowMerger.h"
#include "sync/SyncPush.h"

#include "core/LogCapture.h"
#include "database/DatabaseManager.h"
#include "database/RecordRepositories.h"

#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using namespace lirn;

namespace {

const QString kUser = QStringLiteral("0A0A0A0A-1111-2222-3333-444444444444");
const QString kHabit = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString kRecord = QStringLiteral("BBBBBBBB-0000-0000-0000-000000000002");

QSet<QString> setOf(const QStringList& names)
{
    return QSet<QString>(names.cbegin(), names.cend());
}

class ColumnAgreementTest : public ::testing::Test
{
protected:
    std::shared_ptr<DatabaseManager> m_db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    RecordRepositories m_repositories{m_db};
    LogCapture m_log;

    QSet<QString> schemaColumns(const QString& table) const
    {
        QSet<QString> columns;
        for (const SqlRow& row : m_db->query(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            columns.insert(*row.text(QStringLiteral("name")));
        }
        columns.remove(QStringLiteral("sync_status"));
        return columns;
    }

    // A remote row that carries every listed column, each with an instant (which every column
    // reads), and the ids that let it land.
    static QJsonObject fullRemoteRow(const QStringList& columns, const QString& id)
    {
        QJsonObject row;
        for (const QString& column : columns) {
            row.insert(column, QStringLiteral("2025-03-01T08:00:00.000Z"));
        }
        row.insert(QStringLiteral("id"), id);
        row.insert(QStringLiteral("habit_id"), kHabit);
        return row;
    }
};

} // namespace

TEST_F(ColumnAgreementTest, SchemaPushAndMergeNameTheSameColumns)
{
    ASSERT_EQ(setOf(SyncPush::uploadOrder()), setOf(DatabaseManager::entityTables()));
    RemoteRowMerger merger(m_db);
    // Parents first, so that a completion finds its habit.
    for (const QString& table : SyncPush::uploadOrder()) {
        SCOPED_TRACE(table.toStdString());
        const EntityTable* records = m_repositories.table(table);
        ASSERT_TRUE(records);
        const QSet<QString> listed = setOf(records->columns().names);
        EXPECT_EQ(schemaColumns(table), listed) << "schema and repository";

        const QString id = table == u"habits" ? kHabit : kRecord;
        const QJsonObject remote = fullRemoteRow(records->columns().names, id);
        const std::optional<RemoteValues> merged = RemoteRowMerger::localValues(table, RemoteRow(remote), id);
        ASSERT_TRUE(merged);
        EXPECT_EQ(setOf(merged->keys()), listed) << "what the pull merges";
        ASSERT_TRUE(merger.applyRemoteRow(table, remote)) << m_log.lines().join(u'\n').toStdString();

        SyncPush push(m_db, kUser);
        const std::optional<QJsonObject> payload = push.buildPayload(table, id);
        ASSERT_TRUE(payload);
        QSet<QString> sent = setOf(payload->keys());
        EXPECT_TRUE(sent.remove(QStringLiteral("user_id")));
        EXPECT_EQ(sent, listed) << "what the push sends";
    }
}
