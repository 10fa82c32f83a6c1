/*
 * Shows one goal as a row: a header with dot, title, due label and chevron, a progress line over
 * the linked tasks, and collapsible details for a completed goal. refresh rewrites every child
 * from m_goal and the current time. It runs on construction, in setGoal and on each day change,
 * while a task-list change reruns only refreshProgress. Completing runs a CheckOffSequence whose
 * steps show the checked look through m_checkAnimating, fade the content out and then write to the
 * store; if that write fails, the row returns to its normal look. looksCompleted joins stored
 * completion with that animation, and each path that turns it true draws the tick in.
 */
#include "ui/goals/GoalRowView.h"

#include "core/Clock.h"
#include "core/DayChangeMonitor.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CheckBox.h"
#include "ui/components/CheckOffSequence.h"
#include "ui/components/HexColor.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/PointerTracker.h"
#include "ui/components/ProgressBar.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalRowContent.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace lirn {

namespace {

// The card's corner: the hover tint follows the card's rounded shape.
constexpr qreal kCardRadius = 10;
// Opacity handed to the pointer tracker's hover wash for the card tint.
constexpr double kHoverTintOpacity = 0.3;
// One spring is shared by the chevron turn and the details fade-in, so they move together.
const Spring kExpandSpring{0.35, 0.8};

// The goal's stored colour, opaque and the same in both appearances.
AdaptiveColor goalColor(const Goal& goal)
{
    return Theme::fixedColor(colorFromHex(goal.color));
}

QWidget* iconLine(const QString& symbol, const AdaptiveColor& color, StyledLabel* label, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = BoxLayouts::row(line, {}, 5);
    layout->addWidget(new SymbolView(symbol, color, SymbolView::Look::padded(10), line));
    // The label arrives without a parent from buildDetailsArea and is reparented here, so the line
    // owns it.
    label->setParent(line);
    layout->addWidget(label, 1);
    return line;
}

} // namespace

GoalRowView::GoalRowView(const ViewContext& context, const Goal& goal, bool isDragging, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_goal(goal)
    , m_isDragging(isDragging)
    , m_sequence(new CheckOffSequence(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hover events are enabled; paintEvent draws the tint from m_pointer's hover progress.
    setAttribute(Qt::WA_Hover);
    // Clicks on the row go through the pointer tracker to handleClick, separately from the check
    // box's own clicks.
    m_pointer.takeClicks();
    connect(&m_pointer, &PointerTracker::clicked, this, &GoalRowView::handleClick);

    m_content = new QWidget(this);

    m_checkBox = new CheckBox(CheckBox::Look::row, QString(), m_content);
    connect(m_checkBox, &QAbstractButton::clicked, this, &GoalRowView::toggleCompletion);

    // The details column starts without a parent and is owned through addLayout below.
    auto* details = BoxLayouts::column(nullptr, {10, 0, 16, 0}, 0);
    details->addWidget(buildHeaderLine());
    details->addWidget(buildProgressLine());
    details->addWidget(buildDetailsArea());

    auto* row = BoxLayouts::row(m_content, {0, 10, 0, 10}, 0);
    row->addWidget(m_checkBox, 0, Qt::AlignVCenter);
    row->addLayout(details, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);

    // Without a task store there are no progress updates; refreshProgress then sees an empty list
    // and hides the line.
    if (TaskStore* tasks = context.taskStore) {
        connect(tasks, &TaskStore::tasksChanged, this, &GoalRowView::refreshProgress);
    }
    // A day change reruns the full refresh, because the due label and "today"/"yesterday" depend
    // on the current date.
    if (DayChangeMonitor* day = context.dayChange) {
        connect(day, &DayChangeMonitor::dayChanged, this, &GoalRowView::refresh);
    }
    Theme::repaintOnAppearanceChange(this);
    // refresh must follow the build calls, because it writes into every child they create.
    refresh();
    // A row created for an already completed goal draws its tick; for a dragging copy the tick is
    // drawn at once.
    if (looksCompleted()) {
        drawCheckIn();
    }
}

QWidget* GoalRowView::buildHeaderLine()
{
    auto* line = new QWidget(m_content);
    auto* layout = BoxLayouts::row(line, {}, 6);
    // refresh replaces this fill with the goal's colour.
    m_dot = new RoundedFill(Theme::kTileFill, -1, 1, line);
    m_dot->setFixedSize(8, 8);
    // The dot ignores the mouse, so clicks on it reach the row.
    m_dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = new StyledLabel(QString(), TextStyles::plain(12, QFont::Medium), line);
    m_due = new StyledLabel(QString(), TextStyles::plain(10), line);
    m_chevron =
        new SymbolView(QStringLiteral("chevron.right"), Theme::kMutedText, SymbolView::Look::padded(9), line);
    layout->addWidget(m_dot, 0, Qt::AlignVCenter);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_due, 0, Qt::AlignVCenter);
    layout->addWidget(m_chevron, 0, Qt::AlignVCenter);
    return line;
}

QWidget* GoalRowView::buildProgressLine()
{
    m_progressLine = new QWidget(m_content);
    auto* layout = BoxLayouts::row(m_progressLine, {0, 5, 0, 0}, 6);
    m_progressBar = new ProgressBar(ProgressBar::Look{}, m_progressLine);
    m_count = new StyledLabel(QString(), TextStyles::plain(10).withColor(Theme::kMutedText), m_progressLine);
    // A fixed size keeps the count at its text width, so the bar takes the rest of the line.
    m_count->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_progressBar, 1, Qt::AlignVCenter);
    layout->addWidget(m_count, 0, Qt::AlignVCenter);
    return m_progressLine;
}

QWidget* GoalRowView::buildDetailsArea()
{
    m_details = new QWidget(m_content);
    auto* layout = BoxLayouts::column(m_details, {0, 6, 0, 0}, 5);
    const TextStyle lineStyle = TextStyles::plain(11).withColor(Theme::kMutedText);
    // Has no parent until iconLine reparents it.
    m_completedLine = new StyledLabel(QString(), lineStyle);
    m_completedRow = iconLine(QStringLiteral("checkmark.circle"), Theme::kGreen, m_completedLine, m_details);
    m_dueLine = new StyledLabel(QString(), lineStyle);
    m_dueRow = iconLine(QStringLiteral("calendar"), Theme::kMutedText, m_dueLine, m_details);
    layout->addWidget(m_completedRow);
    layout->addWidget(m_dueRow);
    return m_details;
}

void GoalRowView::setGoal(const Goal& goal)
{
    // The look is captured before the goal is replaced, so the tick is drawn only on a change into
    // the completed look; a stored completion that arrives while the check animates draws nothing
    // a second time.
    const bool looked = looksCompleted();
    m_goal = goal;
    refresh();
    if (!looked && looksCompleted()) {
        drawCheckIn();
    }
}

bool GoalRowView::isCompletionRunning() const
{
    return m_sequence->isRunning();
}

void GoalRowView::toggleCompletion()
{
    // This branches on the stored state, not the look: during a running completion
    // m_goal.isCompleted is still false.
    if (m_goal.isCompleted) {
        reactivate();
    } else {
        startCompletion();
    }
}

void GoalRowView::startCompletion()
{
    // A QPointer lets the commit step see whether the store was destroyed before it runs.
    const QPointer<GoalStore> store = m_context.goalStore;
    if (m_goal.isCompleted || !store) {
        return;
    }
    // The row is guarded as well, because the commit step may run after the row is gone.
    const QPointer<GoalRowView> row(this);
    // The id is copied so the commit step never reads through this.
    const QUuid id = m_goal.id;
    CheckOffSequence::Steps steps;
    steps.showCompleted = [this] { setCheckAnimating(true); };
    steps.fadeOut = [this] { setRowOpacity(0); };
    // Only the completion and its time, on the goal as stored then: an edit made meanwhile stays.
    steps.commit = [store, row, id] {
        // A missing store counts as a failed write, just as a false return from modifyGoal does.
        const bool stored = store && store->modifyGoal(id, [](Goal& goal) {
            goal.isCompleted = true;
            goal.completedAt = Clock::now();
        });
        // After a failed write, a living row takes back the checked look and its opacity.
        if (!stored && row) {
            row->restoreNormalLook();
        }
    };
    m_sequence->start(std::move(steps), store);
}

void GoalRowView::reactivate()
{
    // Reactivating is refused while the sequence runs, so it cannot interleave with a pending
    // commit.
    if (m_sequence->isRunning()) {
        return;
    }
    // m_goal is not changed here; the row's look changes only when setGoal receives the updated
    // goal.
    if (GoalStore* store = m_context.goalStore) {
        store->modifyGoal(m_goal.id, [](Goal& goal) {
            goal.isCompleted = false;
            goal.completedAt.reset();
        });
    }
}

void GoalRowView::deleteGoal()
{
    if (GoalStore* store = m_context.goalStore) {
        store->deleteGoal(m_goal);
    }
}

void GoalRowView::restoreNormalLook()
{
    // The sequence is reset first, so later toggles no longer find it running.
    m_sequence->reset();
    setCheckAnimating(false);
    // Rising opacity uses the default Motion, not the check-off fade.
    setRowOpacity(1);
}

void GoalRowView::handleClick()
{
    // Only completed goals reach setExpanded, so an open goal's click never changes m_expanded.
    if (!m_goal.isCompleted) {
        m_context.actions.showEditGoal(m_goal);
        return;
    }
    setExpanded(!m_expanded);
}

QMenu* GoalRowView::buildContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // Every action checks the QPointer, so an action triggered after the row is deleted does
    // nothing.
    const QPointer<GoalRowView> row(this);
    // The menu reflects the stored state at the moment it is built.
    if (m_goal.isCompleted) {
        connect(menu->addAction(tr("Mark as Active")), &QAction::triggered, this, [row] {
            if (row) {
                row->reactivate();
            }
        });
    } else {
        connect(menu->addAction(tr("Edit Goal")), &QAction::triggered, this, [row] {
            if (row) {
                row->m_context.actions.showEditGoal(row->m_goal);
            }
        });
        connect(menu->addAction(tr("Complete Goal")), &QAction::triggered, this, [row] {
            if (row) {
                row->startCompletion();
            }
        });
    }
    // Delete is offered in both states, after the separator.
    menu->addSeparator();
    connect(menu->addAction(tr("Delete Goal")), &QAction::triggered, this, [row] {
        if (row) {
            row->deleteGoal();
        }
    });
    return menu;
}

void GoalRowView::setCheckAnimating(bool animating)
{
    // Captured before the change, as in setGoal, so the tick is drawn only on entering the
    // completed look.
    const bool looked = looksCompleted();
    m_checkAnimating = animating;
    refreshLook();
    if (!looked && looksCompleted()) {
        drawCheckIn();
    }
}

void GoalRowView::setRowOpacity(double opacity)
{
    // Only falling opacity uses the check-off fade motion; for example, 1 to 0 fades, while 0 to 1
    // uses Motion{}.
    const Motion motion = opacity < m_rowOpacity ? CheckOffSequence::fadeMotion() : Motion{};
    // The animation starts from the current m_rowOpacity, so an interrupted fade continues from
    // where it stands.
    Animations::animateValue(this, QStringLiteral("rowOpacity"), m_rowOpacity, opacity, motion,
                             [this](const QVariant& value) {
                                 m_rowOpacity = value.toDouble();
                                 // The fade applies to m_content only, so the hover tint painted
                                 // on the row itself is not faded.
                                 OpacityFade::apply(m_content, m_rowOpacity);
                             });
}

void GoalRowView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // The details are made visible before the fade starts.
    refreshDetails();
    if (m_expanded) {
        fadeInDetails();
    }
    // The chevron turns to 90 degrees only for a completed, expanded goal; collapsing takes it
    // back to 0.
    const double turn = m_goal.isCompleted && m_expanded ? 90.0 : 0.0;
    // The turn starts from the chevron's current rotation.
    Animations::animateValue(m_chevron, QStringLiteral("turn"), m_chevron->rotation(), turn,
                             Motion::withSpring(kExpandSpring),
                             [this](const QVariant& value) { m_chevron->setRotation(value.toDouble()); });
}

void GoalRowView::refresh()
{
    m_title->setText(m_goal.title);
    m_dot->setColor(goalColor(m_goal));
    m_checkBox->setTint(CheckBox::Tint::of(goalColor(m_goal)));
    // The tooltip also serves as the check box's accessible name.
    m_checkBox->setToolTip(m_goal.isCompleted ? tr("Mark as active") : tr("Complete goal"));
    m_checkBox->setAccessibleName(m_checkBox->toolTip());

    // The due label is recomputed against now, so a day change can move it into or out of a status
    // label.
    const std::optional<GoalRowContent::DueLabel> due = GoalRowContent::dueLabel(m_goal, Clock::now());
    m_due->setVisible(due.has_value());
    if (due) {
        // The due label's style is set before its text.
        m_due->setTextStyle(TextStyles::plain(10).withColor(due->color));
        m_due->setText(due->text);
    }
    // refresh sets the rotation directly; only setExpanded animates it.
    m_chevron->setRotation(m_goal.isCompleted && m_expanded ? 90 : 0);
    refreshLook();
    refreshProgress();
    refreshDetails();
}

void GoalRowView::refreshLook()
{
    const bool completedLook = looksCompleted();
    m_title->setTextStyle(TextStyles::plain(12, QFont::Medium)
                              .withColor(completedLook ? Theme::kMutedText : Theme::kSecondaryText));
    QFont titleFont = m_title->font();
    titleFont.setStrikeOut(completedLook);
    m_title->setFont(titleFont);
    m_checkBox->setChecked(completedLook);
    // In the completed look the progress fill is dimmed to 0.4 of the goal colour.
    m_progressBar->setFill(goalColor(m_goal), completedLook ? 0.4 : 1.0);
}

void GoalRowView::refreshProgress()
{
    // With no store the list is empty, the total is 0 and the line is hidden.
    const QList<AppTask> tasks = m_context.taskStore ? m_context.taskStore->tasks() : QList<AppTask>{};
    const GoalRowContent::Progress progress = GoalRowContent::progress(tasks, m_goal.id);
    m_progressLine->setVisible(progress.total > 0);
    m_count->setText(progress.countText());
    m_progressBar->setProgress(progress.fraction());
}

void GoalRowView::refreshDetails()
{
    // Both lines are filled even while hidden; the area shows only for a completed, expanded goal.
    const bool shown = m_goal.isCompleted && m_expanded;
    const std::optional<QString> completed = GoalRowContent::completedLine(m_goal, Clock::now());
    const std::optional<QString> due = GoalRowContent::dueLine(m_goal);
    m_completedLine->setText(completed.value_or(QString()));
    m_completedRow->setVisible(completed.has_value());
    m_dueLine->setText(due.value_or(QString()));
    m_dueRow->setVisible(due.has_value());
    m_details->setVisible(shown);
    // updateGeometry lets the parent layout take up the changed height.
    updateGeometry();
}

void GoalRowView::drawCheckIn()
{
    // A dragging copy shows the full tick at once, without the animation.
    if (m_isDragging) {
        m_checkBox->setTickProgress(1);
        return;
    }
    m_checkBox->drawTickIn();
}

void GoalRowView::fadeInDetails()
{
    // Opacity is set to 0 before the spring starts, so the details do not flash at full strength
    // first.
    OpacityFade::apply(m_details, 0);
    // The final callback sets opacity 1, so the details always end fully opaque.
    Animations::animateValue(
        m_details, QStringLiteral("reveal"), 0.0, 1.0, Motion::withSpring(kExpandSpring),
        [this](const QVariant& value) { OpacityFade::apply(m_details, value.toDouble()); },
        [this] { OpacityFade::apply(m_details, 1); });
}

void GoalRowView::paintEvent(QPaintEvent*)
{
    // With no hover progress nothing is painted, and the row stays transparent.
    if (m_pointer.hoverProgress() <= 0) {
        return;
    }
    QPainter painter(this);
    // The tint comes from the pointer tracker at 0.3 opacity and is drawn in the card's rounded
    // shape.
    fillRoundedRect(painter, QRectF(rect()), kCardRadius, m_pointer.hoverWash(kHoverTintOpacity));
}

void GoalRowView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = buildContextMenu(this);
    // Each right-click builds a new menu, which deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace lirn
