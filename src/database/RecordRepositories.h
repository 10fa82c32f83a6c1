#pragma once

#include "database/AppGroupRepository.h"
#include "database/FocusSessionPresetRepository.h"
#include "database/FocusSessionRepository.h"
#include "database/GoalRepository.h"
#include "database/HabitCompletionRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace lirn {

// The seven record repositories of one database, found by table name: the way sync reaches the
// records it pushes and merges.
class RecordRepositories
{
public:
    explicit RecordRepositories(std::shared_ptr<DatabaseManager> db);
    RecordRepositories(const RecordRepositories&) = delete;
    RecordRepositories& operator=(const RecordRepositories&) = delete;

    // Nothing for a name that is no record table.
    const EntityTable* table(const QString& name) const;
    // The repository's own merge of a pulled row; false also for an unknown table.
    bool applyRemoteRow(const QString& table, const RemoteValues& values) const;
    const HabitCompletionRepository& completions() const { return m_completions; }

private:
    struct Entry
    {
        const EntityTable* table = nullptr;
        std::function<bool(const RemoteValues&)> apply;
    };
    template<typename Repository> void add(const Repository& repository);

    TaskRepository m_tasks;
    GoalRepository m_goals;
    HabitRepository m_habits;
    HabitCompletionRepository m_completions;
    FocusSessionRepository m_sessions;
    AppGroupRepository m_appGroups;
    FocusSessionPresetRepository m_presets;
    QHash<QString, Entry> m_byName;
};

} // namespace lirn
