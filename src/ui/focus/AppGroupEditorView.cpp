/*
 * Builds the new-group editor and keeps it mirroring an AppGroupEditorState. User edits in the
 * name and search fields are written into the state, and the state's change signals drive the
 * follow slots, which push the values back into the fields, the list and the Save button. The
 * installed-app list comes from DistractingAppsManager and is replaced each time it reports a
 * change; while it loads, a spinner row takes the list's place. Saving builds an AppGroup from the
 * name and the picked bundle ids and hands it to AppGroupStore; on success the new group becomes
 * the choice and the editor closes.
 */
#include "ui/focus/AppGroupEditorView.h"

#include "core/Clock.h"
#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FieldStyle.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/InstalledAppGrouping.h"
#include "ui/focus/InstalledAppPickerList.h"
#include "ui/focus/LoadingSpinner.h"
#include "ui/focus/StartSheetStyle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Side length in px given to LoadingSpinner.
constexpr int kSpinnerSide = 12;
// A disabled "Save Group" dims its label to half: still readable, but plainly not the live
// "Cancel" beside it.
constexpr qreal kDisabledSaveOpacity = 0.5;

// Shared look of Cancel and Save: caption text in the given ink on the given fill, padded 10
// across and 5 down, and not stretched by the bar.
FilledButton::Look barButton(const AdaptiveColor& ink, const AdaptiveColor& fill)
{
    return FilledButton::Look{.style = TextStyles::caption().withColor(ink),
                              .fill = fill,
                              .padding = {10, 5, 10, 5},
                              .stretches = false};
}

// The field sits inside a RoundedFill bar, so its own frame and background are removed. The colour
// is written into the stylesheet as a fixed hex value, so the sheet is rebuilt on each appearance
// change.
void styleSearchField(QLineEdit* field)
{
    field->setFrame(false);
    field->setFont(TextStyles::caption().font());
    const auto apply = [field] {
        field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; border: none; }")
                                 .arg(Theme::resolve(Theme::kPrimaryText).name(QColor::HexArgb)));
    };
    apply();
    Theme::onAppearanceChange(field, apply);
    FieldStyle::keepMutedPlaceholder(field);
}

} // namespace

// The state is held by a QPointer, so every use checks it; without a state the editor still shows,
// empty, and ignores input.
AppGroupEditorView::AppGroupEditorView(AppGroupEditorState* state, QPointer<AppGroupStore> groupStore,
                                       DistractingAppsManager* appsManager, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_groupStore(std::move(groupStore))
    , m_appsManager(appsManager)
{
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(tr("Group name (e.g., Coding, Gaming)"));
    m_name->setAccessibleName(tr("Group name"));
    StartSheetStyle::styleTextField(m_name, TextStyles::plain(13));
    // A clicked row only toggles the id in the state; the list's checkmarks change later, when
    // followPicks hands the new set back.
    m_list = new InstalledAppPickerList(
        [this](const QString& bundleID) {
            if (m_state) {
                m_state->toggleBundleID(bundleID);
            }
        },
        this);

    auto* rows = BoxLayouts::column(this, {}, 10);
    rows->addWidget(m_name);
    rows->addWidget(buildSearchBar());
    rows->addWidget(buildLoadingRow());
    rows->addWidget(m_list);
    rows->addWidget(buildBottomBar());

    // textEdited fires only for user typing, not for setText, so the setText in followName does
    // not loop back into the state.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_state) {
            m_state->setNewGroupName(text);
        }
    });
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_state) {
            m_state->setGroupSearchText(text);
        }
    });
    if (m_state) {
        connect(m_state, &AppGroupEditorState::newGroupNameChanged, this, &AppGroupEditorView::followName);
        connect(m_state, &AppGroupEditorState::groupSearchTextChanged, this,
                &AppGroupEditorView::followSearch);
        connect(m_state, &AppGroupEditorState::newGroupBundleIDsChanged, this,
                &AppGroupEditorView::followPicks);
    }
    if (m_appsManager) {
        connect(m_appsManager, &DistractingAppsManager::installedAppsChanged, this,
                &AppGroupEditorView::followApps);
        connect(m_appsManager, &DistractingAppsManager::isLoadingAppsChanged, this,
                &AppGroupEditorView::followLoading);
        // Seeds the list with whatever the manager has already scanned, since installedAppsChanged
        // only reports later changes.
        m_list->setApps(m_appsManager->installedApps());
    }
    // The state may already hold values before this view exists, so each follow slot runs once to
    // bring the widgets in line; followLoading goes first so the list's visibility is settled.
    followLoading();
    followName();
    followSearch();
    followPicks();
}

QWidget* AppGroupEditorView::buildSearchBar()
{
    auto* bar = new RoundedFill(Theme::kTileFill, 8, 1, this);
    auto* layout = BoxLayouts::row(bar, {8, 5, 8, 5}, 6);
    m_search = new QLineEdit(bar);
    m_search->setPlaceholderText(tr("Search apps\u2026"));
    m_search->setAccessibleName(tr("Search apps"));
    styleSearchField(m_search);
    m_clearSearch = new IconButton(
        QStringLiteral("xmark.circle.fill"), tr("Clear search"),
        IconButton::Look::bare(12, 10, QFont::Normal, Theme::kSecondaryText, Theme::kPrimaryText), bar);
    // Clearing goes through the state; followSearch then empties the field, hides this button and
    // resets the list's filter.
    connect(m_clearSearch, &QAbstractButton::clicked, this, [this] {
        if (m_state) {
            m_state->setGroupSearchText(QString());
        }
    });
    layout->addWidget(new SymbolView(QStringLiteral("magnifyingglass"), 10, Theme::kSecondaryText, bar));
    layout->addWidget(m_search, 1);
    layout->addWidget(m_clearSearch);
    return bar;
}

QWidget* AppGroupEditorView::buildLoadingRow()
{
    m_loading = new QWidget(this);
    auto* layout = new QHBoxLayout(m_loading);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addStretch(1);
    layout->addWidget(new LoadingSpinner(kSpinnerSide, m_loading));
    layout->addWidget(new StyledLabel(tr("Loading apps\u2026"),
                                      TextStyles::caption().withColor(Theme::kSecondaryText), m_loading));
    layout->addStretch(1);
    return m_loading;
}

QWidget* AppGroupEditorView::buildBottomBar()
{
    auto* box = new QWidget(this);
    auto* column = BoxLayouts::column(box, {}, 6);
    // Hidden until a save is refused; the next successful save hides it again.
    m_failure = new StyledLabel(tr("Couldn't save the group. Try again."),
                                TextStyles::caption().withColor(Theme::kDangerText), box);
    m_failure->hide();
    auto* bar = new QHBoxLayout();
    m_count = new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kSecondaryText), box);
    // Both labels in ink: a grey "Cancel" beside a bright disabled "Save Group" read the other
    // way round.
    m_cancel = new FilledButton(tr("Cancel"), barButton(Theme::kPrimaryText, Theme::kControlFill), box);
    m_save = new FilledButton(tr("Save Group"), barButton(Theme::kPrimaryText, Theme::kTileFill), box);
    m_save->setDisabledFillOpacity(kDisabledSaveOpacity);
    bar->addWidget(m_count);
    bar->addStretch(1);
    bar->addWidget(m_cancel);
    bar->addWidget(m_save);
    column->addWidget(m_failure);
    column->addLayout(bar);
    // Cancel only closes the editor; the name, picks and search stay in the state.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (m_state) {
            m_state->setCreatingGroup(false);
        }
    });
    connect(m_save, &QAbstractButton::clicked, this, &AppGroupEditorView::saveGroup);
    return box;
}

void AppGroupEditorView::saveGroup()
{
    // These guards repeat the checks that disable Save, because saveGroup is public. An empty
    // trimmed name or an empty pick set returns silently and leaves the failure label as it is.
    if (!m_state) {
        return;
    }
    const QString name = AppGroupDraft::trimmedName(m_state->newGroupName());
    if (name.isEmpty() || m_state->newGroupBundleIDs().isEmpty()) {
        return;
    }
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = name;
    // QSet iteration order is unspecified, so the order of the stored bundle ids is arbitrary.
    group.bundleIDs = QStringList(m_state->newGroupBundleIDs().cbegin(), m_state->newGroupBundleIDs().cend());
    group.createdAt = Clock::now();
    group.updatedAt = Clock::now();
    // A missing store is treated the same as a refused write: the failure label shows and the
    // draft stays.
    if (!m_groupStore || !m_groupStore->createGroup(group)) {
        m_failure->show();
        return;
    }
    m_failure->hide();
    // The new id is set first and the editor closed second; only after both does isGroupSelected
    // report the new group.
    m_state->setSelectedGroupID(group.id);
    m_state->setCreatingGroup(false);
}

void AppGroupEditorView::followApps()
{
    if (m_appsManager) {
        m_list->setApps(m_appsManager->installedApps());
    }
}

void AppGroupEditorView::followLoading()
{
    // Without a manager nothing counts as loading, so the (empty) list is shown.
    const bool loading = m_appsManager && m_appsManager->isLoadingApps();
    m_loading->setVisible(loading);
    m_list->setVisible(!loading);
}

void AppGroupEditorView::followName()
{
    const QString name = m_state ? m_state->newGroupName() : QString();
    // The text is compared before setText because setText would move the caret to the end while
    // the user is typing.
    if (m_name->text() != name) {
        m_name->setText(name);
    }
    // Save's state depends on the name as well as on the picks, so a name change re-runs
    // followPicks.
    followPicks();
}

void AppGroupEditorView::followSearch()
{
    const QString search = m_state ? m_state->groupSearchText() : QString();
    if (m_search->text() != search) {
        m_search->setText(search);
    }
    m_clearSearch->setVisible(!search.isEmpty());
    m_list->setSearch(search);
}

void AppGroupEditorView::followPicks()
{
    // With no state, picks are empty and Save stays off. For example, two picks show the count
    // label and give the list those two checkmarks.
    const QSet<QString> picks = m_state ? m_state->newGroupBundleIDs() : QSet<QString>();
    const bool canSave = m_state && AppGroupDraft::canSave(m_state->newGroupName(), picks);
    m_list->setPicks(picks);
    m_count->setText(AppGroupDraft::countText(picks.size()));
    m_count->setVisible(!picks.isEmpty());
    // Only the fill is swapped on a copy of the current look: the green tint while saving is
    // possible, the tile fill otherwise.
    FilledButton::Look look = m_save->look();
    look.fill = canSave ? Theme::kGreenTint : Theme::kTileFill;
    m_save->setLook(look);
    m_save->setEnabled(canSave);
}

} // namespace lirn
