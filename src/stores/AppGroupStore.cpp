#include "stores/AppGroupStore.h"

#include "core/Clock.h"
#include "stores/RecordList.h"
#include "stores/StoreValue.h"

namespace lirn {

AppGroupStore::AppGroupStore(QObject* parent)
    : QObject(parent)
{}

void AppGroupStore::setGroups(QList<AppGroup> groups)
{
    const auto sameContent = [](const AppGroup& a, const AppGroup& b) { return a.sameContent(b); };
    if (StoreValue::assign(m_groups, std::move(groups), StoreValue::elementwise<AppGroup>(sameContent))) {
        emit groupsChanged();
    }
}

void AppGroupStore::load(std::shared_ptr<AppGroupRepository> repo, std::function<void()> onWrite)
{
    m_repo = std::move(repo);
    m_onWrite = std::move(onWrite);
    if (!m_repo) {
        setGroups({});
        return;
    }
    m_repo->migrateFromUserDefaultsIfNeeded();
    setGroups(m_repo->fetchAll());
}

bool AppGroupStore::createGroup(const AppGroup& group)
{
    AppGroup copy = group;
    copy.updatedAt = Clock::now();
    // A group the database refused is not shown: it would vanish at the next load.
    if (m_repo && !m_repo->upsert(copy)) {
        return false;
    }
    QList<AppGroup> groups = m_groups;
    if (!RecordList::replaceFirst(groups, copy)) {
        groups.append(copy);
    }
    setGroups(std::move(groups));
    StoreValue::callIfSet(m_onWrite);
    return true;
}

void AppGroupStore::deleteGroup(const QUuid& id)
{
    if (m_repo && !m_repo->softDelete(id)) {
        return;
    }
    setGroups(RecordList::without(m_groups, id));
    StoreValue::callIfSet(m_onWrite);
}

void AppGroupStore::clear()
{
    m_repo.reset();
    m_onWrite = nullptr;
    setGroups({});
}

} // namespace lirn
