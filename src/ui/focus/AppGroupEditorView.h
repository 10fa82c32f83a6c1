#pragma once

#include <QPointer>
#include <QWidget>

namespace lirn {

class AppGroupEditorState;
class AppGroupStore;
class DistractingAppsManager;

// The new-group editor inside the start sheet's app-group section: the name, the searchable list
// of installed applications to pick from, and "Cancel" / "Save Group". It edits the shared state;
// saving creates the group in the store and chooses it. The container around it gives the padding
// and the tile fill; the editor stacks its own rows 10 px apart without margins.
class AppGroupEditorView : public QWidget
{
    Q_OBJECT

public:
    AppGroupEditorView(AppGroupEditorState* state, QPointer<AppGroupStore> groupStore,
                       DistractingAppsManager* appsManager, QWidget* parent = nullptr);

private:
    QPointer<AppGroupEditorState> m_state;
    QPointer<AppGroupStore> m_groupStore;
    QPointer<DistractingAppsManager> m_appsManager;
};

} // namespace lirn
