#include "StoreTest.h"

#include "core/JsonWriter.h"
#include "core/UuidText.h"
#include "stores/AppGroupStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

class AppGroupStoreTest : public StoreTest
{
protected:
    std::shared_ptr<AppGroupRepository> repo = std::make_shared<AppGroupRepository>(db);
    AppGroupStore store;

    static AppGroup group(int n, const QString& name, const QStringList& ids = {"org.example.chat"})
    {
        return {uuid(n), name, ids, localTime(2025, 3, 1), localTime(2025, 3, 1), std::nullopt};
    }

    QStringList names() const
    {
        QStringList names;
        for (const AppGroup& listed : store.groups()) {
            names << listed.name;
        }
        return names;
    }
};

} // namespace

TEST_F(AppGroupStoreTest, LoadImportsTheLegacyGroupsAndListsByName)
{
    JsonWriter legacy;
    legacy.put("id", uuid(1));
    legacy.put("name", "Social");
    legacy.put("bundleIDs", QStringList{"com.social.app"});
    settings->setValue("focusAppGroups", QJsonDocument(QJsonArray{legacy.object()}).toJson());
    repo->upsert(group(2, "Games"));

    QSignalSpy changed(&store, &AppGroupStore::groupsChanged);
    store.load(repo, countWrites());
    EXPECT_EQ(names(), (QStringList{"Games", "Social"}));
    EXPECT_FALSE(settings->contains("focusAppGroups"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(writes, 0);
}

TEST_F(AppGroupStoreTest, NewGroupsGoLastAndARenameIsReplacedInPlaceAndNotified)
{
    repo->upsert(group(1, "Social"));
    store.load(repo, countWrites());
    store.createGroup(group(2, "Chat"));
    EXPECT_EQ(names(), (QStringList{"Social", "Chat"})) << "not re-sorted";
    EXPECT_EQ(store.groups().last().updatedAt, clock->currentTime());
    EXPECT_EQ(writes, 1);

    QSignalSpy changed(&store, &AppGroupStore::groupsChanged);
    store.createGroup(group(1, "Social media", {"com.social.app", "org.example.chat"}));
    EXPECT_EQ(names(), (QStringList{"Social media", "Chat"}));
    EXPECT_EQ(store.groups().first().bundleIDs, (QStringList{"com.social.app", "org.example.chat"}));
    EXPECT_EQ(changed.count(), 1) << "same ids, new content";
    EXPECT_EQ(writes, 2);

    AppGroupStore reloaded;
    reloaded.load(repo, {});
    QStringList stored;
    for (const AppGroup& listed : reloaded.groups()) {
        stored << listed.name;
    }
    EXPECT_EQ(stored, (QStringList{"Chat", "Social media"}));
}

TEST_F(AppGroupStoreTest, AssigningGroupsComparesEveryField)
{
    store.setGroups({group(1, "Social")});
    QSignalSpy changed(&store, &AppGroupStore::groupsChanged);
    store.setGroups({group(1, "Social")});
    EXPECT_EQ(changed.count(), 0);
    store.setGroups({group(1, "Social", {"com.other.app"})});
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AppGroupStoreTest, AGroupTheDatabaseRefusesStaysOutOfTheList)
{
    store.load(repo, countWrites());
    store.createGroup(group(1, "Kept"));
    failOn("app_groups", "INSERT");
    failOn("app_groups", "UPDATE");
    QSignalSpy changed(&store, &AppGroupStore::groupsChanged);
    store.createGroup(group(2, "Refused"));
    store.createGroup(group(1, "Renamed"));
    store.deleteGroup(uuid(1));
    EXPECT_EQ(names(), QStringList{"Kept"});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(writes, 1);
}

TEST_F(AppGroupStoreTest, DeletingSoftDeletesAndQueues)
{
    store.load(repo, countWrites());
    store.createGroup(group(1, "Social"));
    exec("DELETE FROM sync_queue");
    store.deleteGroup(uuid(1));
    EXPECT_TRUE(store.groups().isEmpty());
    EXPECT_EQ(queued(), QStringList{"app_groups/" + idText(1)});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM app_groups WHERE deleted_at IS NOT NULL"), 1);
    EXPECT_EQ(writes, 2);
}

TEST_F(AppGroupStoreTest, WithoutARepositoryChangesStayInMemory)
{
    // The signed-out placeholder, whose store is never loaded.
    store.setOnWrite(countWrites());
    store.createGroup(group(1, "Social"));
    store.createGroup(group(2, "Games"));
    store.deleteGroup(uuid(1));
    EXPECT_EQ(names(), QStringList{"Games"});
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM app_groups"), 0);

    // After clear() the callback is gone too.
    store.load(repo, countWrites());
    store.clear();
    EXPECT_FALSE(store.isConnected());
    writes = 0;
    store.createGroup(group(3, "Later"));
    EXPECT_EQ(names(), QStringList{"Later"});
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM app_groups"), 0);
}
