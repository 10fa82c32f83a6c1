#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// The start sheet's app-group choice and the new-group editor's fields: the chosen group (none
// means the default distracting set), whether the editor is open, and what it holds so far. The
// chooser's chips, the editor and the start action share one instance, which lives as long as the
// sheet. Each field emits its own signal, only when it changes.
class AppGroupEditorState : public QObject
{
    Q_OBJECT

public:
    explicit AppGroupEditorState(QObject* parent = nullptr);

    const std::optional<QUuid>& selectedGroupID() const { return m_selectedGroupID; }
    void setSelectedGroupID(const std::optional<QUuid>& id);
    bool isCreatingGroup() const { return m_isCreatingGroup; }
    void setCreatingGroup(bool creating);
    const QString& newGroupName() const { return m_newGroupName; }
    void setNewGroupName(const QString& name);
    // Picks are held by bundle id, so they survive a new search and a new scan.
    const QSet<QString>& newGroupBundleIDs() const { return m_newGroupBundleIDs; }
    void setNewGroupBundleIDs(const QSet<QString>& ids);
    // Adds the id when it is not picked, removes it when it is.
    void toggleBundleID(const QString& bundleID);
    const QString& groupSearchText() const { return m_groupSearchText; }
    void setGroupSearchText(const QString& text);

    // "None": no group, editor closed.
    void chooseNone();
    // A group chip: that group, editor closed. Choosing the chosen group again changes nothing.
    void chooseGroup(const QUuid& id);
    // "New Group": the editor opens empty and no group stays chosen (also when it was open).
    void startNewGroup();
    // Before a group is deleted: the choice falls back to "None" when it was that group. The
    // editor stays as it is.
    void forgetGroup(const QUuid& id);

    // What the chips show as chosen: "None" while no group is chosen and the editor is closed;
    // a group while it is chosen and the editor is closed; "New Group" while the editor is open.
    bool isNoneSelected() const;
    bool isGroupSelected(const QUuid& id) const;

signals:
    void selectedGroupIDChanged();
    void isCreatingGroupChanged();
    void newGroupNameChanged();
    void newGroupBundleIDsChanged();
    void groupSearchTextChanged();

private:
    std::optional<QUuid> m_selectedGroupID;
    bool m_isCreatingGroup = false;
    QString m_newGroupName;
    QSet<QString> m_newGroupBundleIDs;
    QString m_groupSearchText;
};

} // namespace lirn
