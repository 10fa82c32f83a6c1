#pragma once

#include "database/AppGroupRepository.h"
#include "model/AppGroup.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>

namespace lirn {

// The app groups (named sets of application ids that filter a focus session's distraction watch)
// for the start sheet and the distracting-app watch. Without a repository (the signed-out
// placeholder, or after clear()) changes stay in memory. Main thread only.
class AppGroupStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<lirn::AppGroup> groups READ groups WRITE setGroups NOTIFY groupsChanged)

public:
    explicit AppGroupStore(QObject* parent = nullptr);

    const QList<AppGroup>& groups() const { return m_groups; }
    // Groups compare by every field here, not by id alone, so that a rename reaches the views.
    void setGroups(QList<AppGroup> groups);
    // True between load() with a repository and clear().
    bool isConnected() const { return m_repo != nullptr; }
    const std::function<void()>& onWrite() const { return m_onWrite; }
    void setOnWrite(std::function<void()> onWrite) { m_onWrite = std::move(onWrite); }

    // Connects the store to a user's database, imports the legacy groups once and reads the groups.
    void load(std::shared_ptr<AppGroupRepository> repo, std::function<void()> onWrite);
    // Inserts the group or replaces the one with its id, in place; new groups go last. False when
    // the database refused it (then the list is unchanged).
    bool createGroup(const AppGroup& group);
    void deleteGroup(const QUuid& id);
    // Disconnects and empties the store.
    void clear();

signals:
    void groupsChanged();

private:
    std::shared_ptr<AppGroupRepository> m_repo;
    QList<AppGroup> m_groups;
    std::function<void()> m_onWrite;
};

} // namespace lirn
