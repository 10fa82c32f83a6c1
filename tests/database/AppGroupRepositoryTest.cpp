#include "RepositoryTest.h"

#include "database/AppGroupRepository.h"
#include "support/TempSettings.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace lirn;
using namespace lirn::test;

namespace {

class AppGroupRepositoryTest : public RepositoryTest
{
protected:
    TempSettings settings;
    AppGroupRepository groups{db};

    AppGroup group(int n, const QString& name, QStringList bundleIDs = {}) const
    {
        return {uuid(n), name, bundleIDs, utcTime(2025, 3, 1, 0, 0, n), utcTime(2025, 3, 2), std::nullopt};
    }

    QStringList listedNames() const
    {
        QStringList names;
        for (const AppGroup& listed : groups.fetchAll()) {
            names << listed.name;
        }
        return names;
    }

    void storeLegacy(const QList<AppGroup>& legacy)
    {
        QJsonArray array;
        for (const AppGroup& g : legacy) {
            array.append(g.toJson(JsonDateStrategy::SecondsSinceReferenceDate));
        }
        settings->setValue("focusAppGroups", QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
};

} // namespace

TEST_F(AppGroupRepositoryTest, ListsLiveGroupsInByteOrder)
{
    ASSERT_TRUE(groups.upsert(group(1, "beta")));
    ASSERT_TRUE(groups.upsert(group(2, "alpha")));
    ASSERT_TRUE(groups.upsert(group(3, "Alpha")));
    ASSERT_TRUE(groups.upsert(group(4, "Gone")));
    ASSERT_TRUE(groups.softDelete(uuid(4)));
    EXPECT_EQ(listedNames(), (QStringList{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(queued().size(), 4);
}

TEST_F(AppGroupRepositoryTest, UpsertKeepsCreationAndDeletion)
{
    ASSERT_TRUE(groups.upsert(group(1, "Social", {"org.example.Chat", "firefox"})));
    EXPECT_EQ(row("app_groups", idText(1)).text("bundle_ids"), R"(["org.example.Chat","firefox"])");
    EXPECT_EQ(queued(), QStringList{"app_groups/" + idText(1)});

    AppGroup renamed = group(1, "Chat", {});
    renamed.createdAt = utcTime(2030, 1, 1);
    renamed.updatedAt = utcTime(2025, 3, 14, 9, 0, 0, 5);
    ASSERT_TRUE(groups.upsert(renamed));
    const AppGroup read = groups.fetchAll().value(0);
    EXPECT_EQ(read.name, "Chat");
    EXPECT_TRUE(read.bundleIDs.isEmpty());
    EXPECT_EQ(row("app_groups", idText(1)).text("bundle_ids"), "[]");
    EXPECT_EQ(read.createdAt, utcTime(2025, 3, 1, 0, 0, 1));
    EXPECT_EQ(read.updatedAt, utcTime(2025, 3, 14, 9, 0, 0, 5));

    ASSERT_TRUE(groups.softDelete(uuid(1)));
    ASSERT_TRUE(groups.upsert(renamed));
    EXPECT_TRUE(groups.fetchAll().isEmpty()) << "an upsert does not bring a deleted group back";
}

TEST_F(AppGroupRepositoryTest, AFailedWriteIsReportedAndNotQueued)
{
    exec("CREATE TRIGGER refuse BEFORE INSERT ON app_groups BEGIN SELECT RAISE(ABORT, 'refused'); END");
    exec("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON app_groups BEGIN SELECT RAISE(ABORT, 'refused'); END");
    LogCapture log;
    EXPECT_FALSE(groups.upsert(group(1, "Social")));
    EXPECT_TRUE(queued().isEmpty());

    exec("DROP TRIGGER refuse");
    ASSERT_TRUE(groups.upsert(group(1, "Social")));
    exec("DELETE FROM sync_queue");
    EXPECT_FALSE(groups.softDelete(uuid(1)));
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(AppGroupRepositoryTest, DecodesLeniently)
{
    const Columns valid{
        {"id", "'" + idText(1) + "'"},
        {"name", "'Social'"},
        {"bundle_ids", R"('["a","b"]')"},
        {"created_at", "'2025-03-01T00:00:00.000Z'"},
        {"updated_at", "'2025-03-02T00:00:00.000Z'"},
    };
    EXPECT_EQ(AppGroupRepository::decodeRow(selectRow(valid))->bundleIDs, (QStringList{"a", "b"}));
    LogCapture log;
    EXPECT_TRUE(
        AppGroupRepository::decodeRow(selectRow(with(valid, "bundle_ids", "NULL")))->bundleIDs.isEmpty());
    EXPECT_TRUE(log.lines().isEmpty()) << "no list is not an unreadable one";
    for (const char* bundleIDs : {"'not json'", R"('{"a":1}')", R"('["a",1]')", "'\"a\"'"}) {
        log.clear();
        const auto read = AppGroupRepository::decodeRow(selectRow(with(valid, "bundle_ids", bundleIDs)));
        ASSERT_TRUE(read) << bundleIDs;
        EXPECT_TRUE(read->bundleIDs.isEmpty()) << bundleIDs;
        EXPECT_TRUE(log.containsPrefix("⚠️ [AppGroups] Group " + idText(1) +
                                       ": dropped an unreadable app list ("))
            << bundleIDs;
    }
    const auto undated = AppGroupRepository::decodeRow(
        selectRow(with(with(valid, "created_at", "'2025-03-01T00:00:00Z'"), "updated_at", "")));
    EXPECT_EQ(undated->createdAt, utcTime(2025, 3, 14, 12));
    EXPECT_EQ(undated->updatedAt, utcTime(2025, 3, 14, 12));
    EXPECT_FALSE(AppGroupRepository::decodeRow(selectRow(with(valid, "name", "NULL"))));
    EXPECT_FALSE(AppGroupRepository::decodeRow(selectRow(with(valid, "id", "'social'"))));
}

TEST_F(AppGroupRepositoryTest, ImportsLegacyGroupsOnce)
{
    AppGroup removed = group(3, "Removed", {"x"});
    removed.deletedAt = utcTime(2025, 2, 1);
    storeLegacy({group(1, "Social", {"chat"}), group(2, "News", {"reader"}), removed});
    LogCapture log;
    groups.migrateFromUserDefaultsIfNeeded();
    EXPECT_TRUE(log.contains("📦 [AppGroups] Migrated 3 group(s) from the settings file to SQLite"));
    EXPECT_EQ(listedNames(), (QStringList{"News", "Social"})) << "a deleted legacy group stays deleted";
    EXPECT_EQ(groups.fetchAll().value(1).createdAt, utcTime(2025, 3, 1, 0, 0, 1));
    EXPECT_EQ(row("app_groups", idText(3)).text("deleted_at"), "2025-02-01T00:00:00.000Z");
    EXPECT_EQ(queued().size(), 3);
    EXPECT_EQ(db->getMetadata("app_groups_migrated_v1"), "done");
    EXPECT_FALSE(settings->contains("focusAppGroups"));

    storeLegacy({group(4, "Again")});
    groups.migrateFromUserDefaultsIfNeeded();
    EXPECT_EQ(listedNames(), (QStringList{"News", "Social"}));
    EXPECT_TRUE(settings->contains("focusAppGroups")) << "a set flag leaves the key alone";
}

TEST_F(AppGroupRepositoryTest, KeepsLegacyDataItCannotRead)
{
    settings->setValue("focusAppGroups", QByteArray(R"([{"name":"no id"}])"));
    LogCapture log;
    groups.migrateFromUserDefaultsIfNeeded();
    EXPECT_TRUE(log.contains("⚠️ [AppGroups] Legacy app groups could not be read; left in the settings"));
    EXPECT_EQ(db->getMetadata("app_groups_migrated_v1"), "done");
    EXPECT_EQ(settings->dataValue("focusAppGroups"), QByteArray(R"([{"name":"no id"}])"));
    EXPECT_TRUE(groups.fetchAll().isEmpty());
}

TEST_F(AppGroupRepositoryTest, SetsTheFlagWhenThereIsNothingToImport)
{
    for (const bool emptyList : {false, true}) {
        exec("DELETE FROM sync_metadata WHERE key = 'app_groups_migrated_v1'");
        if (emptyList) {
            storeLegacy({});
        }
        LogCapture log;
        groups.migrateFromUserDefaultsIfNeeded();
        EXPECT_TRUE(log.lines().isEmpty()) << emptyList;
        EXPECT_EQ(db->getMetadata("app_groups_migrated_v1"), "done") << emptyList;
        EXPECT_FALSE(settings->contains("focusAppGroups")) << emptyList;
    }
    EXPECT_TRUE(groups.fetchAll().isEmpty());
}

TEST_F(AppGroupRepositoryTest, AFailedImportIsTriedAgainLater)
{
    storeLegacy({group(1, "Social"), group(2, "News")});
    exec("CREATE TRIGGER refuse BEFORE INSERT ON app_groups WHEN NEW.name = 'News' BEGIN SELECT RAISE(ABORT, "
         "'refused'); END");
    LogCapture log;
    groups.migrateFromUserDefaultsIfNeeded();
    EXPECT_TRUE(
        log.contains("❌ [AppGroups] Importing legacy app groups failed; kept in the settings for the next "
                     "start"));
    EXPECT_TRUE(groups.fetchAll().isEmpty()) << "all or nothing";
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_FALSE(db->getMetadata("app_groups_migrated_v1"));
    EXPECT_TRUE(settings->contains("focusAppGroups"));

    exec("DROP TRIGGER refuse");
    groups.migrateFromUserDefaultsIfNeeded();
    EXPECT_EQ(listedNames(), (QStringList{"News", "Social"}));
}

TEST_F(AppGroupRepositoryTest, AnyFlagValueSkipsTheImport)
{
    db->setMetadata("app_groups_migrated_v1", "started");
    storeLegacy({group(1, "Social")});
    groups.migrateFromUserDefaultsIfNeeded();
    EXPECT_TRUE(groups.fetchAll().isEmpty());
    EXPECT_TRUE(settings->contains("focusAppGroups"));
}
