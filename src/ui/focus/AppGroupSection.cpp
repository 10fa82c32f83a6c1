/*
 * Lays out the "App Group" header, a sideways-scrolling chip row and the editor container, and
 * wires the chips to the shared AppGroupEditorState. The None and New Group chips live as long as
 * the section; the group chips are thrown away and rebuilt from AppGroupStore::groups() whenever
 * the store emits groupsChanged, always placed between None and New Group. Each change of the
 * selection or of the editor's open state re-marks every chip through refreshSelection, which asks
 * the state which chip counts as chosen. The editor view itself is made by the factory handed to
 * AppGroupEditorContainer.
 */
#include "ui/focus/AppGroupSection.h"

#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Symbols.h"
#include "ui/components/Theme.h"
#include "ui/focus/AppGroupEditorContainer.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupEditorView.h"
#include "ui/focus/ChoiceChip.h"
#include "ui/focus/SidewaysRow.h"
#include "ui/focus/StartSheetStyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace lirn {

AppGroupSection::AppGroupSection(AppGroupEditorState* state, QPointer<AppGroupStore> groupStore,
                                 DistractingAppsManager* appsManager, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_groupStore(std::move(groupStore))
{
    auto* column = BoxLayouts::column(this, {}, 8);
    column->addWidget(StartSheetStyle::sectionHeader(tr("App Group"), this));

    m_row = new SidewaysRow(this);
    m_chipRow = m_row->content();
    column->addWidget(m_row);

    m_none = new ChoiceChip({tr("None"), std::nullopt, std::nullopt, QStringLiteral("minus.circle"), false},
                            m_chipRow);
    // The state is the receiver of this connection, so Qt drops it once the state is destroyed.
    connect(m_none, &ChoiceChip::clicked, state, &AppGroupEditorState::chooseNone);
    m_newGroup = new ChoiceChip(
        {tr("New Group"), std::nullopt, std::nullopt, QStringLiteral("plus.circle"), false}, m_chipRow);
    connect(m_newGroup, &ChoiceChip::clicked, this, &AppGroupSection::startNewGroup);

    // The factory captures the state, the store's QPointer and the raw manager, so every view it
    // makes gets the same three.
    m_editor = new AppGroupEditorContainer(
        state,
        [state, store = m_groupStore, appsManager] {
            return new AppGroupEditorView(state, store, appsManager);
        },
        this);
    column->addWidget(m_editor);

    connect(state, &AppGroupEditorState::selectedGroupIDChanged, this, &AppGroupSection::refreshSelection);
    connect(state, &AppGroupEditorState::isCreatingGroupChanged, this, &AppGroupSection::refreshSelection);
    if (m_groupStore) {
        connect(m_groupStore, &AppGroupStore::groupsChanged, this, &AppGroupSection::rebuildChips);
    }
    rebuildChips();
}

QString AppGroupSection::appCountText(const AppGroup& group)
{
    return QStringLiteral("%1 apps").arg(group.bundleIDs.size());
}

void AppGroupSection::startNewGroup()
{
    if (m_state) {
        m_state->startNewGroup();
    }
}

void AppGroupSection::deleteGroup(const AppGroup& group)
{
    // The choice is dropped before the store is asked to delete, so it never points at a group the
    // store has already removed.
    if (m_state) {
        m_state->forgetGroup(group.id);
    }
    if (m_groupStore) {
        m_groupStore->deleteGroup(group.id);
    }
}

void AppGroupSection::rebuildChips()
{
    // A chip's own menu may have led here: the old chips go later, out of the row at once.
    for (ChoiceChip* chip : std::as_const(m_groupChips)) {
        chip->hide();
        chip->setParent(nullptr);
        chip->deleteLater();
    }
    m_groupChips.clear();
    auto* row = static_cast<QHBoxLayout*>(m_chipRow->layout());
    // None and New Group are taken out and put back so the order stays None, the groups in store
    // order, then New Group. For example, two groups A and B give None, A, B, New Group.
    row->removeWidget(m_none);
    row->removeWidget(m_newGroup);
    row->addWidget(m_none);
    if (m_groupStore) {
        for (const AppGroup& group : m_groupStore->groups()) {
            auto* chip = new ChoiceChip(
                {group.name, appCountText(group), std::nullopt, QStringLiteral("app.badge.checkmark"), false},
                m_chipRow);
            chip->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(chip, &ChoiceChip::clicked, this, [this, id = group.id] {
                if (m_state) {
                    m_state->chooseGroup(id);
                }
            });
            connect(chip, &ChoiceChip::customContextMenuRequested, this,
                    [this, chip, group](const QPoint& pos) { showMenu(group, chip->mapToGlobal(pos)); });
            row->addWidget(chip);
            // The id is kept as a property so refreshSelection can match chips to the state
            // without holding on to the groups.
            chip->setProperty("groupId", group.id);
            m_groupChips.append(chip);
        }
    }
    row->addWidget(m_newGroup);
    // Group chips carry a subtitle and are taller than None and New Group, so the row's height is
    // refitted to what it now holds.
    m_row->fitContentHeight();
    refreshSelection();
}

void AppGroupSection::refreshSelection()
{
    if (!m_state) {
        return;
    }
    // For example, after startNewGroup the id is cleared and the editor is open, so only New Group
    // is marked.
    m_none->setSelected(m_state->isNoneSelected());
    m_newGroup->setSelected(m_state->isCreatingGroup());
    for (ChoiceChip* chip : std::as_const(m_groupChips)) {
        chip->setSelected(m_state->isGroupSelected(chip->property("groupId").toUuid()));
    }
}

void AppGroupSection::showMenu(const AppGroup& group, const QPoint& globalPos)
{
    auto* menu = new QMenu(this);
    // popup returns at once; the menu frees itself when it closes, whether or not the action was
    // triggered.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(tr("Delete Group"));
    remove->setIcon(QIcon(Symbols::pixmap(QStringLiteral("trash"), 14, Theme::resolve(Theme::kDangerRed),
                                          QFont::Normal, devicePixelRatioF())));
    connect(remove, &QAction::triggered, this, [this, group] { deleteGroup(group); });
    menu->popup(globalPos);
}

} // namespace lirn
