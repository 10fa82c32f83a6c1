#pragma once

#include "StoreTest.h"

#include "stores/HabitStore.h"

#include <QDate>

#include <memory>

namespace lirn::test {

// A habit store over the test database, built once the test has inserted its habits.
class HabitStoreFixture : public StoreTest
{
protected:
    std::shared_ptr<HabitRepository> habitRepo = std::make_shared<HabitRepository>(db);
    std::shared_ptr<HabitCompletionRepository> completionRepo =
        std::make_shared<HabitCompletionRepository>(db);
    std::shared_ptr<FocusSessionRepository> focusRepo = std::make_shared<FocusSessionRepository>(db);
    std::unique_ptr<HabitStore> store;

    void makeStore();
    // Inserted into the habits table (not through the store).
    Habit addHabit(const QString& name, const QDateTime& createdAt = Clock::now());
    // A completion row written behind the store's back; without a day key it is a row of an older
    // version, counted by the local day of its completed_at.
    void insertCompletion(const Habit& habit, const QDateTime& completedAt, bool withDayKey = true,
                          bool automatic = false) const;
    // Completions on `days` consecutive days ending on lastDay.
    void insertDailyCompletions(const Habit& habit, const QDate& lastDay, int days) const;
};

} // namespace lirn::test
