#pragma once

#include "StoreTest.h"

#include "core/NotificationCenter.h"
#include "database/FocusSessionRepository.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/WriteQueue.h"
#include "support/FakeShellWindows.h"
#include "support/FakeSoundPlayer.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace lirn::test {

// A focus session store over the test database (the clock at 09:00 on 14 March 2025 in New
// York), watched by the shared distracting-app watch, with fake sound and shell windows.
class FocusStoreFixture : public StoreTest
{
protected:
    FakeSoundPlayer sound;
    FakeShellWindows windows;
    LogCapture log;
    std::shared_ptr<FocusSessionRepository> repo = std::make_shared<FocusSessionRepository>(db);
    std::unique_ptr<FocusSessionStore> store;

    void SetUp() override
    {
        store = std::make_unique<FocusSessionStore>(repo);
        store->setOnWrite(countWrites());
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
        watch.setAppGroupStore(nullptr);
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
