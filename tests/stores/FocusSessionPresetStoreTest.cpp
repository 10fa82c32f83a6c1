#include "StoreTest.h"

#include "core/UuidText.h"
#include "stores/FocusSessionPresetStore.h"

#include <QSignalSpy>

using namespace lirn;
using namespace lirn::test;

namespace {

class FocusSessionPresetStoreTest : public StoreTest
{
protected:
    std::shared_ptr<FocusSessionPresetRepository> repo = std::make_shared<FocusSessionPresetRepository>(db);
    std::unique_ptr<FocusSessionPresetStore> store = makeStore();

    std::unique_ptr<FocusSessionPresetStore> makeStore()
    {
        auto made = std::make_unique<FocusSessionPresetStore>(repo);
        made->setOnWrite(countWrites());
        return made;
    }

    QStringList listed() const
    {
        QStringList entries;
        for (const FocusSessionPreset& preset : store->presets()) {
            entries << QString("%1:%2").arg(preset.name).arg(preset.sortOrder);
        }
        return entries;
    }
};

} // namespace

TEST_F(FocusSessionPresetStoreTest, NamesAreTrimmedAndBlankNamesAddNothing)
{
    QSignalSpy changed(store.get(), &FocusSessionPresetStore::presetsChanged);
    store->savePreset(" \t\n \r\n");
    EXPECT_TRUE(store->presets().isEmpty());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(writes, 0);

    store->savePreset("  Deep work \n");
    ASSERT_EQ(listed(), QStringList{"Deep work:0"});
    const FocusSessionPreset preset = store->presets().first();
    EXPECT_EQ(preset.createdAt, clock->currentTime());
    EXPECT_EQ(preset.updatedAt, preset.createdAt);
    EXPECT_EQ(repo->fetchById(preset.id), preset);
    EXPECT_EQ(queued(), QStringList{"focus_session_presets/" + UuidText::format(preset.id)});
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FocusSessionPresetStoreTest, ANewPresetTakesTheCountAsItsSortOrderAndGoesLast)
{
    store->savePreset("One");
    clock->advance(1000);
    store->savePreset("Two");
    clock->advance(1000);
    store->savePreset("Three");
    store->deletePreset(store->presets().first().id);
    ASSERT_EQ(listed(), (QStringList{"Two:1", "Three:2"}));

    clock->advance(1000);
    store->savePreset("Four");
    EXPECT_EQ(listed(), (QStringList{"Two:1", "Three:2", "Four:2"}));
    store = makeStore();
    EXPECT_EQ(listed(), (QStringList{"Two:1", "Three:2", "Four:2"}))
        << "the older of equal sort orders first";
}

TEST_F(FocusSessionPresetStoreTest, DeletingLetsTheRepositoryQueue)
{
    store->savePreset("Gone");
    const QUuid id = store->presets().first().id;
    exec("DELETE FROM sync_queue");
    writes = 0;
    store->deletePreset(id);
    EXPECT_TRUE(store->presets().isEmpty());
    EXPECT_EQ(queued(), QStringList{"focus_session_presets/" + UuidText::format(id)});
    EXPECT_EQ(writes, 1);
}

TEST_F(FocusSessionPresetStoreTest, RefusedWritesChangeNothing)
{
    store->savePreset("Kept");
    writes = 0;
    failOn("focus_session_presets", "INSERT");
    failOn("focus_session_presets", "UPDATE");
    store->savePreset("Refused");
    store->deletePreset(store->presets().first().id);
    EXPECT_EQ(listed(), QStringList{"Kept:0"});
    EXPECT_EQ(queued().size(), 1) << "only the first save";
    EXPECT_EQ(writes, 0);
}
