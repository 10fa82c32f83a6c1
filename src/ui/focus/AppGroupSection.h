#pragma once

#include "model/AppGroup.h"

#include <QPointer>
#include <QWidget>

namespace lirn {

class AppGroupEditorContainer;
class AppGroupEditorState;
class AppGroupStore;
class ChoiceChip;
class DistractingAppsManager;
class SidewaysRow;

// "App Group" of the start sheet: a sideways row of chips ("None", one per group with its number
// of apps, "New Group") choosing the session's distraction filter, and below it the new-group
// editor while one is being made. A group chip's context menu deletes the group at once.
class AppGroupSection : public QWidget
{
    Q_OBJECT

public:
    AppGroupSection(AppGroupEditorState* state, QPointer<AppGroupStore> groupStore,
                    DistractingAppsManager* appsManager, QWidget* parent = nullptr);

    // "N apps" for every N, one and none included.
    static QString appCountText(const AppGroup& group);

    void startNewGroup();
    // Drops the choice when it is this group, then deletes the group in the store.
    void deleteGroup(const AppGroup& group);

    ChoiceChip* noneChip() const { return m_none; }
    ChoiceChip* newGroupChip() const { return m_newGroup; }
    QList<ChoiceChip*> groupChips() const { return m_groupChips; }
    AppGroupEditorContainer* editorContainer() const { return m_editor; }

private:
    void rebuildChips();
    void refreshSelection();
    void showMenu(const AppGroup& group, const QPoint& globalPos);

    QPointer<AppGroupEditorState> m_state;
    QPointer<AppGroupStore> m_groupStore;
    SidewaysRow* m_row = nullptr;
    QWidget* m_chipRow = nullptr;
    ChoiceChip* m_none = nullptr;
    ChoiceChip* m_newGroup = nullptr;
    QList<ChoiceChip*> m_groupChips;
    AppGroupEditorContainer* m_editor = nullptr;
};

} // namespace lirn
