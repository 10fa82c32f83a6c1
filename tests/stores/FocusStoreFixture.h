#pragma once

#include "core/LogCapture.h"
#include "core/NotificationCenter.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionRepository.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/WriteQueue.h"
#include "support/FakeClock.h"
#include "support/FakeShellWindows.h"
#include "support/FakeSoundPlayer.h"
#include "support/TempSettings.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// A focus session store on an in-memory database, with a fake clock standing at 09:00 on
// 10 March 2026 in New York, temporary settings, and fake sound and shell windows.
class FocusStoreFixture : public ::testing::Test
{
protected:
    ScopedFakeClock clock{localTime(2026, 3, 10, 9, 0)};
    TempSettings settings;
    FakeSoundPlayer sound;
    FakeShellWindows windows;
    LogCapture log;
    std::shared_ptr<DatabaseManager> db = std::make_shared<DatabaseManager>(QStringLiteral(":memory:"));
    std::shared_ptr<FocusSessionRepository> repo = std::make_shared<FocusSessionRepository>(db);
    std::unique_ptr<FocusSessionStore> store;
    int writes = 0;

    void SetUp() override
    {
        store = std::make_unique<FocusSessionStore>(repo);
        store->setOnWrite([this] { ++writes; });
        DistractingAppsManager::shared().setFocusSessionStore(store.get());
    }

    void TearDown() override
    {
        settle();
        // A stop's panel expansion follows it by a few milliseconds; let it land in this test.
        QTest::qWait(int(FocusSessionStore::kExpandDelay.count()) * 4);
        DistractingAppsManager& watch = DistractingAppsManager::shared();
        watch.clearWarning();
        watch.setFocusSessionStore(nullptr);
        watch.setActiveGroupID(std::nullopt);
        watch.setAppGroupLookup({});
    }

    // Lets every queued write finish and the main-thread work waiting for it run.
    static void settle()
    {
        WriteQueue::shared().drain();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }

    void advance(double seconds) { clock->advanceSeconds(seconds); }

    std::optional<FocusSession> stored(const QUuid& id) const { return repo->fetchById(id); }

    QList<FocusSessionEvent::EventType> eventTypes(const FocusSession& session) const
    {
        QList<FocusSessionEvent::EventType> types;
        for (const FocusSessionEvent& event : session.events) {
            types.append(event.type);
        }
        return types;
    }

    // An ended session already in the database.
    FocusSession insertEnded(const QDateTime& start, double duration,
                             std::optional<QUuid> habit = std::nullopt)
    {
        FocusSession session = FocusSession::newSession(QStringLiteral("Earlier"));
        session.startTime = start;
        session.endTime = start.addMSecs(qint64(duration * 1000));
        session.duration = duration;
        session.habitId = habit;
        session.updatedAt = *session.endTime;
        EXPECT_TRUE(repo->insert(session));
        return session;
    }
};

} // namespace lirn::test
