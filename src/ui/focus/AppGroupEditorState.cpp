/*
 * Keeps the start sheet's group choice and the new-group draft as plain fields behind setters that
 * compare before they assign, so each signal fires only on a real change and listeners can re-read
 * the getters without looping. The compound actions are built from these setters, so one action
 * may emit several signals in a fixed order.
 */
#include "ui/focus/AppGroupEditorState.h"

namespace lirn {

AppGroupEditorState::AppGroupEditorState(QObject* parent)
    : QObject(parent)
{}

void AppGroupEditorState::setSelectedGroupID(const std::optional<QUuid>& id)
{
    if (m_selectedGroupID == id) {
        return;
    }
    m_selectedGroupID = id;
    emit selectedGroupIDChanged();
}

void AppGroupEditorState::setCreatingGroup(bool creating)
{
    if (m_isCreatingGroup == creating) {
        return;
    }
    m_isCreatingGroup = creating;
    emit isCreatingGroupChanged();
}

void AppGroupEditorState::setNewGroupName(const QString& name)
{
    if (m_newGroupName == name) {
        return;
    }
    m_newGroupName = name;
    emit newGroupNameChanged();
}

void AppGroupEditorState::setNewGroupBundleIDs(const QSet<QString>& ids)
{
    if (m_newGroupBundleIDs == ids) {
        return;
    }
    m_newGroupBundleIDs = ids;
    emit newGroupBundleIDsChanged();
}

// Works on a copy so the change goes through setNewGroupBundleIDs and emits one signal;
// QSet::remove reports whether it removed, so a missing id gets inserted. For example, {"a"}
// toggled with "a" gives {}, and toggled with "b" gives {"a","b"}.
void AppGroupEditorState::toggleBundleID(const QString& bundleID)
{
    QSet<QString> ids = m_newGroupBundleIDs;
    if (!ids.remove(bundleID)) {
        ids.insert(bundleID);
    }
    setNewGroupBundleIDs(ids);
}

void AppGroupEditorState::setGroupSearchText(const QString& text)
{
    if (m_groupSearchText == text) {
        return;
    }
    m_groupSearchText = text;
    emit groupSearchTextChanged();
}

void AppGroupEditorState::chooseNone()
{
    setSelectedGroupID(std::nullopt);
    setCreatingGroup(false);
}

void AppGroupEditorState::chooseGroup(const QUuid& id)
{
    setSelectedGroupID(id);
    setCreatingGroup(false);
}

void AppGroupEditorState::startNewGroup()
{
    // The editor is marked open before the selection is cleared, so listeners of
    // selectedGroupIDChanged already see isCreatingGroup true. The name, picks and search are then
    // reset, and any earlier draft is lost.
    setCreatingGroup(true);
    setSelectedGroupID(std::nullopt);
    setNewGroupName({});
    setNewGroupBundleIDs({});
    setGroupSearchText({});
}

void AppGroupEditorState::forgetGroup(const QUuid& id)
{
    if (m_selectedGroupID == id) {
        setSelectedGroupID(std::nullopt);
    }
}

bool AppGroupEditorState::isNoneSelected() const
{
    // With no id and the editor closed this is true; with the editor open it is false, even when
    // no id is set.
    return !m_selectedGroupID && !m_isCreatingGroup;
}

bool AppGroupEditorState::isGroupSelected(const QUuid& id) const
{
    // An empty optional never equals an id, so no group counts as selected while the choice is
    // "None".
    return m_selectedGroupID == id && !m_isCreatingGroup;
}

} // namespace lirn
