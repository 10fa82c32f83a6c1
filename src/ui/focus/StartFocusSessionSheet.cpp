/*
 * A side panel that gathers a session name, an optional habit and an optional app group, then
 * starts a focus session through FocusSessionStore. The constructor builds the sections inside a
 * scroll area. Text in the name field decides whether Start is enabled. The habit chips are
 * rebuilt from HabitStore on every habitsChanged. The chosen habit lives in m_selectedHabitId and
 * is mirrored onto the chips. Start, by button or form key, runs startSession: it builds a
 * StartRequest through the static startRequest, sets the distraction watch's group and starts the
 * session. The callback runs and the panel closes only if a session is then current.
 */
#include "ui/focus/StartFocusSessionSheet.h"

#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/FormKeys.h"
#include "ui/components/PanelHeader.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupSection.h"
#include "ui/focus/ChoiceChip.h"
#include "ui/focus/FocusViewHelpers.h"
#include "ui/focus/QuickSelectSection.h"
#include "ui/focus/SidewaysRow.h"
#include "ui/focus/StartSheetStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lirn {

namespace {

// Only spaces and tabs count, so line breaks and other whitespace stay in the name.
bool isSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The two buttons of the bottom row share it equally, their text at the regular weight.
FilledButton::Look bottomButton(FilledButton::Look look)
{
    look.style = look.style.withWeight(QFont::Normal);
    return look;
}

} // namespace

// Walks inward from both ends. For "\t Deep Work  " (13 characters), start stops at 2 and end at
// 11, so mid(2, 9) gives "Deep Work". A name of blanks alone meets in the middle and gives an
// empty string.
QString StartFocusSessionSheet::trimSpacesAndTabs(const QString& name)
{
    qsizetype start = 0;
    qsizetype end = name.size();
    while (start < end && isSpaceOrTab(name[start])) {
        ++start;
    }
    while (end > start && isSpaceOrTab(name[end - 1])) {
        --end;
    }
    return name.mid(start, end - start);
}

std::optional<StartFocusSessionSheet::StartRequest>
StartFocusSessionSheet::startRequest(const QString& sessionName, const std::optional<QUuid>& selectedHabitId,
                                     const std::optional<QUuid>& selectedGroupId, const QList<Habit>& habits)
{
    const QString title = trimSpacesAndTabs(sessionName);
    // This is the same test refreshStartButton uses, so a disabled Start and a null request always
    // agree.
    if (title.isEmpty()) {
        return std::nullopt;
    }
    std::optional<qint64> goalSeconds;
    if (selectedHabitId) {
        const auto habit = std::find_if(habits.begin(), habits.end(), [&](const Habit& candidate) {
            return candidate.id == *selectedHabitId;
        });
        // An id that is no longer listed, or a habit without autoCompleteFromFocus, leaves
        // goalSeconds empty. The habit id is still passed on.
        if (habit != habits.end() && habit->autoCompleteFromFocus) {
            goalSeconds = habit->targetFocusSeconds;
        }
    }
    return StartRequest{title, selectedHabitId, goalSeconds, selectedGroupId};
}

StartFocusSessionSheet::StartFocusSessionSheet(const ViewContext& context,
                                               std::function<void()> onSessionStart, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_onSessionStart(std::move(onSessionStart))
{
    Theme::repaintOnAppearanceChange(this);
    // The group state must exist before AppGroupSection, which is handed it below.
    m_groupState = new AppGroupEditorState(this);

    auto* root = BoxLayouts::column(this, {}, 0);
    m_header = new PanelHeader(
        tr("Start Focus Session"), std::nullopt, [this] { dismiss(); }, this);
    root->addWidget(m_header);

    auto* scroll = new QScrollArea(this);
    auto* content = new QWidget(scroll);
    auto* sections = BoxLayouts::column(content, {20, 20, 20, 20}, 16);
    // The name section is built first, so m_nameField exists before any preset can write into it.
    sections->addWidget(buildNameSection());
    // A picked preset writes its name into the field. textChanged then re-runs refreshStartButton,
    // so Start is enabled without further code.
    m_quickSelect = new QuickSelectSection(
        context.focusSessionPresetStore, [this](const QString& name) { m_nameField->setText(name); },
        content);
    sections->addWidget(m_quickSelect);
    sections->addWidget(buildHabitSection());
    m_groupSection =
        new AppGroupSection(m_groupState, context.appGroupStore, &DistractingAppsManager::shared(), content);
    sections->addWidget(m_groupSection);
    sections->addWidget(buildButtonRow());
    sections->addStretch(1);
    PlainScrollArea::makePlain(scroll, content);
    root->addWidget(scroll, 1);

    // Without a habit store the list stays empty and the habit section is hidden.
    if (m_context.habitStore) {
        connect(m_context.habitStore, &HabitStore::habitsChanged, this,
                &StartFocusSessionSheet::rebuildHabitChips);
    }
    // This runs once now to set the chips and the section's visibility. refreshStartButton then
    // disables Start while the name is empty; it needs m_start, which buildButtonRow has already
    // made.
    rebuildHabitChips();
    refreshStartButton();
}

QWidget* StartFocusSessionSheet::buildNameSection()
{
    auto* section = new QWidget(this);
    auto* column = BoxLayouts::column(section, {}, 6);
    column->addWidget(StartSheetStyle::sectionHeader(tr("Session Name"), section));
    m_nameField = new QLineEdit(section);
    m_nameField->setPlaceholderText(tr("e.g., Deep Work, Study Session"));
    StartSheetStyle::styleTextField(m_nameField, TextStyles::body());
    connect(m_nameField, &QLineEdit::textChanged, this, &StartFocusSessionSheet::refreshStartButton);
    column->addWidget(m_nameField);
    return section;
}

QWidget* StartFocusSessionSheet::buildHabitSection()
{
    m_habitSection = new QWidget(this);
    auto* column = BoxLayouts::column(m_habitSection, {}, 6);
    column->addWidget(StartSheetStyle::sectionHeader(tr("Link to Habit"), m_habitSection));
    m_habitScroll = new SidewaysRow(m_habitSection);
    m_habitRow = m_habitScroll->content();
    column->addWidget(m_habitScroll);
    // The "None" chip is not in m_habitChips, so it survives every rebuild and stays first in the
    // row.
    m_noHabit = new ChoiceChip({tr("None"), std::nullopt, std::nullopt, QString(), false}, m_habitRow);
    connect(m_noHabit, &ChoiceChip::clicked, this, [this] { selectHabit(std::nullopt); });
    m_habitRow->layout()->addWidget(m_noHabit);
    return m_habitSection;
}

QWidget* StartFocusSessionSheet::buildButtonRow()
{
    auto* rowWidget = new QWidget(this);
    auto* row = BoxLayouts::row(rowWidget, {}, 10);
    m_cancel = new FilledButton(tr("Cancel"), bottomButton(FilledButton::Look::cancel()), rowWidget);
    connect(m_cancel, &QPushButton::clicked, this, &StartFocusSessionSheet::dismiss);
    row->addWidget(m_cancel, 1);
    FilledButton::Look start = bottomButton(FilledButton::Look::submit());
    start.symbol = QStringLiteral("play.fill");
    start.symbolSize = 12;
    m_start = new FilledButton(tr("Start Session"), start, rowWidget);
    connect(m_start, &QPushButton::clicked, this, &StartFocusSessionSheet::startSession);
    row->addWidget(m_start, 1);
    return rowWidget;
}

void StartFocusSessionSheet::selectHabit(const std::optional<QUuid>& id)
{
    m_selectedHabitId = id;
    refreshHabitSelection();
}

void StartFocusSessionSheet::rebuildHabitChips()
{
    // Only the habit chips are deleted and recreated; the "None" chip and m_selectedHabitId are
    // left as they are.
    for (ChoiceChip* chip : std::as_const(m_habitChips)) {
        delete chip;
    }
    m_habitChips.clear();
    const QList<Habit> habits = m_context.habitStore ? m_context.habitStore->habits() : QList<Habit>();
    for (const Habit& habit : habits) {
        auto* chip = new ChoiceChip({habit.name, std::nullopt, Theme::habitColor(habit.color), QString(),
                                     habit.autoCompleteFromFocus},
                                    m_habitRow);
        // The id is stored on the chip so refreshHabitSelection can match it against the selection
        // later.
        chip->setProperty("habitId", habit.id);
        connect(chip, &ChoiceChip::clicked, this, [this, id = habit.id] { selectHabit(id); });
        m_habitRow->layout()->addWidget(chip);
        m_habitChips.append(chip);
    }
    // The chips have just changed, so the row's height is fitted again.
    m_habitScroll->fitContentHeight();
    // The section is hidden when there are no habits. A selection whose habit has gone stays set,
    // and no chip shows it.
    m_habitSection->setVisible(!habits.isEmpty());
    refreshHabitSelection();
}

void StartFocusSessionSheet::refreshHabitSelection()
{
    m_noHabit->setSelected(!m_selectedHabitId);
    for (ChoiceChip* chip : std::as_const(m_habitChips)) {
        // With no selection the empty optional never equals a chip's id, so only "None" shows as
        // selected.
        chip->setSelected(m_selectedHabitId == chip->property("habitId").toUuid());
    }
}

void StartFocusSessionSheet::refreshStartButton()
{
    // Uses the same trim as startRequest, so a name of only spaces or tabs keeps Start disabled.
    m_start->setEnabled(!trimSpacesAndTabs(m_nameField->text()).isEmpty());
}

void StartFocusSessionSheet::startSession()
{
    // Habits are read at press time, so the goal comes from the habit's current settings.
    const QList<Habit> habits = m_context.habitStore ? m_context.habitStore->habits() : QList<Habit>();
    const std::optional<StartRequest> request =
        startRequest(m_nameField->text(), m_selectedHabitId, m_groupState->selectedGroupID(), habits);
    FocusSessionStore* store = m_context.focusSessionStore;
    // With a session current the store refuses a new one: the running session's filter stays
    // and the panel stays open.
    if (!request || !store || store->currentSession()) {
        return;
    }
    // The group is set only after the checks above, and before the store starts the session.
    DistractingAppsManager::shared().setActiveGroupID(request->groupId);
    store->startSession(request->title, request->habitId, request->habitGoalSeconds);
    // The store may still start nothing. Then the panel stays open and the callback does not run.
    if (!store->currentSession()) {
        return;
    }
    if (m_onSessionStart) {
        m_onSessionStart();
    }
    dismiss();
}

void StartFocusSessionSheet::dismiss()
{
    if (m_context.actions.dismissPanel) {
        m_context.actions.dismissPanel();
    }
}

void StartFocusSessionSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The install check runs on the first show only, not on every reopen of this same widget.
    if (m_shownOnce) {
        return;
    }
    m_shownOnce = true;
    // The installed applications are ready, or on their way, when the group editor opens.
    DistractingAppsManager& apps = DistractingAppsManager::shared();
    if (apps.installedApps().isEmpty()) {
        apps.loadInstalledApps();
    }
}

void StartFocusSessionSheet::keyPressEvent(QKeyEvent* event)
{
    // handleFormKey gets the start button and the dismiss and start actions. Keys it does not take
    // fall through to QWidget.
    if (!handleFormKey(
            event, m_start, [this] { dismiss(); }, [this] { startSession(); })) {
        QWidget::keyPressEvent(event);
    }
}

void StartFocusSessionSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is painted by hand. repaintOnAppearanceChange in the constructor makes it
    // follow the light or dark panel colour.
    painter.fillRect(rect(), Theme::resolve(Theme::kPanelBackground));
}

} // namespace lirn
