#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace lirn {

class AppGroupEditorState;
class AppGroupStore;
class DistractingAppsManager;
class FilledButton;
class IconButton;
class InstalledAppPickerList;
class StyledLabel;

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

    // Creates the group from the name and the picks and chooses it; on a refused write the editor
    // stays open with what it holds and says so.
    void saveGroup();

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* searchField() const { return m_search; }
    IconButton* clearSearchButton() const { return m_clearSearch; }
    // Shown while the installed applications are being scanned, in place of the list.
    QWidget* loadingRow() const { return m_loading; }
    InstalledAppPickerList* appList() const { return m_list; }
    // "2 apps selected"; hidden without picks.
    StyledLabel* countLabel() const { return m_count; }
    FilledButton* cancelButton() const { return m_cancel; }
    FilledButton* saveButton() const { return m_save; }
    StyledLabel* failureLabel() const { return m_failure; }

private:
    QWidget* buildSearchBar();
    QWidget* buildLoadingRow();
    QWidget* buildBottomBar();
    void followApps();
    void followLoading();
    void followName();
    void followSearch();
    void followPicks();

    QPointer<AppGroupEditorState> m_state;
    QPointer<AppGroupStore> m_groupStore;
    QPointer<DistractingAppsManager> m_appsManager;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_search = nullptr;
    IconButton* m_clearSearch = nullptr;
    QWidget* m_loading = nullptr;
    InstalledAppPickerList* m_list = nullptr;
    StyledLabel* m_count = nullptr;
    FilledButton* m_cancel = nullptr;
    FilledButton* m_save = nullptr;
    StyledLabel* m_failure = nullptr;
};

} // namespace lirn
