#include "database/RecordRepositories.h"

namespace lirn {

RecordRepositories::RecordRepositories(std::shared_ptr<DatabaseManager> db)
    : m_tasks(db)
    , m_goals(db)
    , m_habits(db)
    , m_completions(db)
    , m_sessions(db)
    , m_appGroups(db)
    , m_presets(std::move(db))
{
    add(m_tasks);
    add(m_goals);
    add(m_habits);
    add(m_completions);
    add(m_sessions);
    add(m_appGroups);
    add(m_presets);
}

template<typename Repository> void RecordRepositories::add(const Repository& repository)
{
    m_byName.insert(repository.table().name(),
                    {&repository.table(), [&repository](const RemoteValues& values) {
                         return repository.applyRemoteRow(values);
                     }});
}

const EntityTable* RecordRepositories::table(const QString& name) const
{
    const auto found = m_byName.constFind(name);
    return found == m_byName.cend() ? nullptr : found->table;
}

bool RecordRepositories::applyRemoteRow(const QString& table, const RemoteValues& values) const
{
    const auto found = m_byName.constFind(table);
    return found != m_byName.cend() && found->apply(values);
}

} // namespace lirn
