#include "ui/focus/AppGroupEditorView.h"

#include "stores/AppGroupStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/DistractingAppsManager.h"
#include "ui/focus/AppGroupEditorState.h"

#include <QVBoxLayout>

namespace lirn {

AppGroupEditorView::AppGroupEditorView(AppGroupEditorState* state, QPointer<AppGroupStore> groupStore,
                                       DistractingAppsManager* appsManager, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_groupStore(std::move(groupStore))
    , m_appsManager(appsManager)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
}

} // namespace lirn
