/*
 * Builds the side panel for one finished focus session: a row of stat tiles, an optional habit
 * result block, the event timeline, then the delete and done buttons, all inside a scroll area.
 * The content is built once in the constructor; after that the panel follows the habit store,
 * rebuilding the habit block when the habits change and re-reading the habit's completion when the
 * panel is shown or the completion version changes. Deleting is a two-step path: the delete button
 * swaps itself for a confirmation box, and a failed store delete shows a message while a
 * successful one dismisses the panel, as "Done" and Return do.
 */
#include "ui/focus/FocusSessionSummaryView.h"

#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/FilledButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/Separator.h"
#include "ui/components/StatTile.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/focus/HabitResultBlock.h"
#include "ui/focus/SessionTimelineView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace lirn {

namespace {

using Type = FocusSessionEvent::EventType;

// Margins around the whole column and the gap between its sections.
constexpr int kContentPadding = 20;
constexpr int kContentSpacing = 16;
// Gap between tiles when four or fewer are shown.
constexpr int kTileSpacing = 12;
// Five tiles 12 apart leave a label 54 px in the summary's panel, less than "Distractions" needs
// at the smallest size the tiles allow.
constexpr int kFiveTileSpacing = 6;
// Gap between the delete button, the confirmation, the failure text and "Done".
constexpr int kButtonSpacing = 8;

// Counts the session's events whose type passes matches; an empty event list gives 0.
int countOf(const FocusSession& session, const std::function<bool(Type)>& matches)
{
    return int(std::count_if(session.events.cbegin(), session.events.cend(),
                             [&matches](const FocusSessionEvent& event) { return matches(event.type); }));
}

// Takes the fill before the ink, while Look::action takes them the other way round.
FilledButton::Look wideButton(const AdaptiveColor& fill, const AdaptiveColor& ink, const QString& symbol = {})
{
    return FilledButton::Look::action(ink, fill, symbol).withPadding(0, 8);
}

} // namespace

// Total Time, Milestones and Pauses are always present; Tasks Done and Distractions appear only
// when their counts are above zero, so the list holds three to five tiles. For example, 2 tasks
// and no distractions give four tiles: Total Time, Milestones, Tasks Done, Pauses.
QList<FocusSessionSummaryView::Tile> FocusSessionSummaryView::tiles(const FocusSession& session)
{
    const int milestones = countOf(session, isMilestone);
    const int tasks = countOf(session, [](Type type) { return type == Type::taskCompleted; });
    const int pauses = countOf(session, [](Type type) { return type == Type::sessionPaused; });
    const int distractions = countOf(session, [](Type type) { return type == Type::distractingAppOpened; });

    QList<Tile> tiles;
    tiles.append(
        {QStringLiteral("clock.fill"), session.formattedDuration(), tr("Total Time"), Theme::kGreen});
    tiles.append({QStringLiteral("star.fill"), QString::number(milestones), tr("Milestones"), Theme::kAmber});
    if (tasks > 0) {
        tiles.append({QStringLiteral("checkmark.square.fill"), QString::number(tasks), tr("Tasks Done"),
                      Theme::kGreen});
    }
    tiles.append({QStringLiteral("pause.circle.fill"), QString::number(pauses), tr("Pauses"), Theme::kAmber});
    if (distractions > 0) {
        tiles.append({QStringLiteral("exclamationmark.triangle.fill"), QString::number(distractions),
                      tr("Distractions"), Theme::kDangerRed});
    }
    return tiles;
}

// Walks the events in list order and takes the first habitCompleted one; without such an event the
// result is nullopt.
std::optional<QString> FocusSessionSummaryView::goalTime(const FocusSession& session)
{
    for (const FocusSessionEvent& event : session.events) {
        if (event.type == Type::habitCompleted) {
            return DateText::shortTime(event.timestamp);
        }
    }
    return std::nullopt;
}

// Only the sentence after the title is translated; a title "Reading" gives "Reading" followed by
// that sentence.
QString FocusSessionSummaryView::deleteMessage(const FocusSession& session)
{
    return QLatin1Char('"') + session.title + QLatin1Char('"') +
           tr(" will be permanently deleted and removed from all your devices.");
}

FocusSessionSummaryView::FocusSessionSummaryView(const FocusSession& session, const ViewContext& context,
                                                 QWidget* parent)
    : SidePanelFrame(tr("Session Complete"), session.title, context.actions.dismissPanel, parent)
    , m_session(session)
    , m_context(context)
{
    m_scroll = new PlainScrollArea(buildContent(), this);
    setContent(m_scroll);
    setFocusPolicy(Qt::StrongFocus);

    // Without a habit store there are no habit connections, and followHabits and
    // checkHabitCompletion both find no habit, so no habit block appears.
    if (HabitStore* habits = m_context.habitStore) {
        connect(habits, &HabitStore::habitsChanged, this, &FocusSessionSummaryView::followHabits);
        // An automatic completion after a stop can be written after the panel appeared.
        connect(habits, &HabitStore::completionVersionChanged, this, [this] {
            // A hidden panel skips the check; showEvent runs it again once the panel appears.
            if (isVisible()) {
                checkHabitCompletion();
            }
        });
    }
    // Runs after the connections are made so the block exists from the start; m_habitCompleted is
    // still empty at this point.
    followHabits();
}

// The habit block is later inserted at index 1, between the tile row and the first separator; the
// trailing stretch keeps short content at the top of the scroll area.
QWidget* FocusSessionSummaryView::buildContent()
{
    auto* content = new QWidget();
    m_contentLayout = BoxLayouts::column(
        content, {kContentPadding, kContentPadding, kContentPadding, kContentPadding}, kContentSpacing);
    m_contentLayout->addWidget(buildTileRow());
    m_contentLayout->addWidget(new Separator(Separator::Look::control(), content));
    m_timeline = new SessionTimelineView(m_session.events, content);
    m_contentLayout->addWidget(m_timeline);
    m_contentLayout->addWidget(new Separator(Separator::Look::control(), content));
    m_contentLayout->addWidget(buildButtons());
    m_contentLayout->addStretch(1);
    return content;
}

QWidget* FocusSessionSummaryView::buildTileRow()
{
    m_tileRow = new QWidget();
    const QList<Tile> shown = tiles(m_session);
    // Five tiles get the narrower spacing, as the comment on kFiveTileSpacing explains.
    auto* row = BoxLayouts::row(m_tileRow, {}, shown.size() >= 5 ? kFiveTileSpacing : kTileSpacing);
    QList<StatTile*> cards;
    for (const Tile& tile : shown) {
        cards.append(new StatTile(tile.value, tile.label,
                                  StatTile::Look::sessionSummary(tile.icon, tile.color), m_tileRow));
        // Stretch factor 1 on each tile makes them share the row's width equally.
        row->addWidget(cards.last(), 1);
    }
    // Called after the loop so it sees every card of the row.
    StatTile::shareLabelSize(cards);
    return m_tileRow;
}

QWidget* FocusSessionSummaryView::buildButtons()
{
    auto* buttons = new QWidget();
    auto* layout = BoxLayouts::column(buttons, {}, kButtonSpacing);
    m_deleteButton = new FilledButton(
        tr("Delete Session"), wideButton(Theme::kDangerTint, Theme::kDangerText, QStringLiteral("trash")),
        buttons);
    m_doneButton =
        new FilledButton(tr("Done"), wideButton(Theme::kControlFill, Theme::kPrimaryText), buttons);
    m_failure = new StyledLabel(tr("Couldn't delete this session. Try again."),
                                TextStyles::caption().withColor(Theme::kDangerText), buttons);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->hide();
    layout->addWidget(m_deleteButton);
    layout->addWidget(buildConfirmation());
    layout->addWidget(m_failure);
    layout->addWidget(m_doneButton);
    // The delete button only opens the confirmation; the store is reached from the confirmation's
    // Delete button.
    connect(m_deleteButton, &QAbstractButton::clicked, this, [this] { setConfirming(true); });
    connect(m_doneButton, &QAbstractButton::clicked, this, &FocusSessionSummaryView::dismiss);
    return buttons;
}

QWidget* FocusSessionSummaryView::buildConfirmation()
{
    m_confirmation = new RoundedFill(Theme::kTileFill, 10);
    auto* layout = BoxLayouts::column(m_confirmation, {12, 10, 12, 12}, 6);
    auto* title = new StyledLabel(tr("Delete Session?"), TextStyles::headline(), m_confirmation);
    auto* message = new StyledLabel(deleteMessage(m_session),
                                    TextStyles::caption().withColor(Theme::kSecondaryText), m_confirmation);
    message->setElided(false);
    FilledButton::Look cancel = wideButton(Theme::kControlFill, Theme::kPrimaryText);
    cancel.padding = QMargins(0, 5, 0, 5);
    FilledButton::Look destroy = wideButton(Theme::kDangerRed, Theme::kDangerTint);
    // The text is set to white after the look is built, replacing the ink given to wideButton.
    destroy.style.color = Theme::kWhite;
    // Both answers share one padding so they stand at the same height.
    destroy.padding = cancel.padding;
    m_cancelDelete = new FilledButton(tr("Cancel"), cancel, m_confirmation);
    m_confirmDelete = new FilledButton(tr("Delete"), destroy, m_confirmation);
    auto* answers = new QHBoxLayout();
    answers->setSpacing(8);
    answers->addWidget(m_cancelDelete);
    answers->addWidget(m_confirmDelete);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addSpacing(4);
    layout->addLayout(answers);
    // Stays hidden until setConfirming(true).
    m_confirmation->hide();
    connect(m_cancelDelete, &QAbstractButton::clicked, this, [this] { setConfirming(false); });
    connect(m_confirmDelete, &QAbstractButton::clicked, this, &FocusSessionSummaryView::deleteSession);
    return m_confirmation;
}

// Nullopt when the session has no habit id, when there is no store, or when no habit in the store
// has that id.
std::optional<Habit> FocusSessionSummaryView::linkedHabit() const
{
    const HabitStore* habits = m_context.habitStore;
    if (!m_session.habitId || !habits) {
        return std::nullopt;
    }
    for (const Habit& habit : habits->habits()) {
        if (habit.id == *m_session.habitId) {
            return habit;
        }
    }
    return std::nullopt;
}

void FocusSessionSummaryView::followHabits()
{
    // Each habitsChanged throws the old block away and builds a new one from the store's current
    // habit data; deleting a null pointer does nothing.
    delete m_habitBlock;
    m_habitBlock = nullptr;
    const std::optional<Habit> habit = linkedHabit();
    if (!habit) {
        return;
    }
    // The tile row's parent is the content widget from buildContent, so the block lives in the
    // same column.
    m_habitBlock = new HabitResultBlock(*habit, m_tileRow->parentWidget());
    m_contentLayout->insertWidget(1, m_habitBlock);
    showHabitResult();
}

void FocusSessionSummaryView::showEvent(QShowEvent* event)
{
    SidePanelFrame::showEvent(event);
    // Once the panel is on screen, as the check reads the database.
    QTimer::singleShot(0, this, &FocusSessionSummaryView::checkHabitCompletion);
}

void FocusSessionSummaryView::checkHabitCompletion()
{
    // Without a habit the earlier result is left untouched.
    const std::optional<Habit> habit = linkedHabit();
    const HabitStore* habits = m_context.habitStore;
    if (!habit || !habits) {
        return;
    }
    m_habitCompleted = habits->isCompleted(*habit, m_session.startTime);
    showHabitResult();
}

void FocusSessionSummaryView::showHabitResult()
{
    if (m_habitBlock) {
        // The goal time is passed whether or not the habit was completed.
        m_habitBlock->setResult(m_habitCompleted, goalTime(m_session));
    }
}

QList<StatTile*> FocusSessionSummaryView::statCards() const
{
    return m_tileRow->findChildren<StatTile*>(Qt::FindDirectChildrenOnly);
}

void FocusSessionSummaryView::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While the confirmation is open, Return and Enter fall through to the base class instead of
    // closing the panel.
    if (isReturn && !m_confirmation->isVisible()) {
        dismiss();
        return;
    }
    SidePanelFrame::keyPressEvent(event);
}

void FocusSessionSummaryView::setConfirming(bool confirming)
{
    m_confirmation->setVisible(confirming);
    m_deleteButton->setVisible(!confirming);
    if (confirming) {
        // Opening the confirmation again clears an earlier failure message.
        m_failure->hide();
        // Into view once laid out: it opens below a timeline that may fill the panel.
        QTimer::singleShot(0, this, [this] { m_scroll->ensureWidgetVisible(m_confirmation, 0, 20); });
    }
}

void FocusSessionSummaryView::deleteSession()
{
    // Closing the confirmation first brings the delete button back, so after a failure the user
    // can try again next to the failure text.
    setConfirming(false);
    FocusSessionStore* store = m_context.focusSessionStore;
    // A missing store counts as a failed delete.
    if (!store || !store->deleteSession(m_session)) {
        m_failure->show();
        return;
    }
    dismiss();
}

void FocusSessionSummaryView::dismiss()
{
    m_context.actions.dismissPanel();
}

} // namespace lirn
