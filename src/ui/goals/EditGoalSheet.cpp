/*
 * Builds the edit-goal panel on the shared sheet frame, with the form filled from the goal. It
 * adds a card of the tasks linked to the goal, a Complete Goal button for an open goal, and Delete
 * Goal behind a confirmation dialog. Saving, completing and deleting each go to the goal store by
 * the goal's id, and the panel closes only when the store reports success; a missing store is
 * treated as a failure. The linked-task card is rebuilt from the task store on each change it
 * reports, and its block is hidden while no task is linked.
 */
#include "ui/goals/EditGoalSheet.h"

#include "core/Clock.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CardBackground.h"
#include "ui/components/FilledButton.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalFormView.h"
#include "ui/goals/GoalLinkedTaskRow.h"
#include "ui/goals/GoalRowContent.h"

#include <QLayout>
#include <QPainter>

namespace lirn {

namespace {

// The linked tasks on card fill in a hairline-outlined rounded rectangle.
class LinkedTasksCard : public QWidget
{
public:
    explicit LinkedTasksCard(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        BoxLayouts::column(this, {}, 0);
        Theme::repaintOnAppearanceChange(this);
    }

    void setTasks(const QList<AppTask>& tasks)
    {
        // Every direct child widget goes, rows and separators alike, before the rebuild. A
        // separator goes only between two rows, so three tasks give three rows and two separators.
        qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        for (qsizetype index = 0; index < tasks.size(); ++index) {
            layout()->addWidget(new GoalLinkedTaskRow(tasks[index], this));
            if (index + 1 < tasks.size()) {
                layout()->addWidget(new Separator(Separator::Look::betweenRows(16), this));
            }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintCardBackground(painter, rect(), 10);
    }
};

// The red text on a wash of the same red: the platform's red is too pale for text in light, and
// any fainter ink falls short in dark.
FilledButton::Look deleteLook()
{
    FilledButton::Look look =
        FilledButton::Look::action(Theme::kDangerText, Theme::kDangerText, QStringLiteral("trash"));
    look.fillOpacity = 0.1;
    return look;
}

} // namespace

EditGoalSheet::EditGoalSheet(const ViewContext& context, const Goal& goal, QWidget* parent)
    : GoalSheetFrame(QStringLiteral("Edit Goal"), tr("Save Changes"), GoalFormInput::from(goal),
                     context.actions.dismissPanel, parent)
    , m_context(context)
    , m_goal(goal)
{
    m_tasksCard = new LinkedTasksCard();
    // The block's label starts empty; refreshLinkedTasks writes the count into it.
    m_tasksBlock = GoalFormView::fieldBlock(QString(), m_tasksCard);
    form()->addBlock(m_tasksBlock);
    // Filled once here, before any store signal, so the block starts hidden when nothing is
    // linked.
    refreshLinkedTasks();
    if (TaskStore* tasks = context.taskStore) {
        connect(tasks, &TaskStore::tasksChanged, this, &EditGoalSheet::refreshLinkedTasks);
    }

    // Only a goal that is open when the panel is built gets the button, and the button's presence
    // does not follow later changes.
    if (!goal.isCompleted) {
        m_complete = new FilledButton(tr("Complete Goal"),
                                      FilledButton::Look::action(Theme::kGreenText, Theme::kGreenTint,
                                                                 QStringLiteral("checkmark.circle.fill")),
                                      this);
        addButton(m_complete);
        connect(m_complete, &QAbstractButton::clicked, this, &EditGoalSheet::completeGoal);
    }
    m_delete = new FilledButton(tr("Delete Goal"), deleteLook(), this);
    addButton(m_delete);
    connect(m_delete, &QAbstractButton::clicked, this, &EditGoalSheet::showDeleteConfirmation);
    connect(actionButton(), &QAbstractButton::clicked, this, &EditGoalSheet::saveChanges);
}

void EditGoalSheet::saveChanges()
{
    const GoalFormInput input = form()->input();
    if (input.isTitleBlank()) {
        return;
    }
    GoalStore* store = m_context.goalStore;
    // The lambda applies the four form fields to the goal as the store holds it, so other fields
    // changed meanwhile stay. The input is a copy of the form's state, taken before the write.
    if (!store || !store->modifyGoal(m_goal.id, [&input](Goal& goal) { input.applyTo(goal); })) {
        showFailure(tr("The changes could not be saved. Please try again."));
        return;
    }
    dismiss();
}

void EditGoalSheet::completeGoal()
{
    GoalStore* store = m_context.goalStore;
    // Taken once before the store call, so the completion time is the moment of the click.
    const QDateTime now = Clock::now();
    // Only the completion fields are set; unsaved form edits are not applied.
    if (!store || !store->modifyGoal(m_goal.id, [&now](Goal& goal) {
            goal.isCompleted = true;
            goal.completedAt = now;
        })) {
        showFailure(tr("The goal could not be completed. Please try again."));
        return;
    }
    dismiss();
}

void EditGoalSheet::confirmDelete()
{
    GoalStore* store = m_context.goalStore;
    if (!store || !store->deleteGoal(m_goal)) {
        showFailure(tr("The goal could not be deleted. Please try again."));
        return;
    }
    dismiss();
}

ConfirmationDialog* EditGoalSheet::buildDeleteConfirmation()
{
    // The message quotes m_goal.title, the title at opening, not what the title field holds now.
    return ConfirmationDialog::reuseOrBuild(
        m_confirmation, tr("Delete Goal?"),
        tr("This will permanently delete \"%1\" and cannot be undone.").arg(m_goal.title), tr("Delete"), this,
        [this] { confirmDelete(); });
}

void EditGoalSheet::showDeleteConfirmation()
{
    buildDeleteConfirmation()->open();
}

QString EditGoalSheet::tasksLabel() const
{
    // Looks for the caption that fieldBlock placed in the block; gives an empty string if none is
    // found.
    const auto* label = m_tasksBlock->findChild<StyledLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return label ? label->fullText() : QString();
}

QList<GoalLinkedTaskRow*> EditGoalSheet::linkedTaskRows() const
{
    return m_tasksCard->findChildren<GoalLinkedTaskRow*>(QString(), Qt::FindDirectChildrenOnly);
}

void EditGoalSheet::refreshLinkedTasks()
{
    // Without a task store the list is empty, so the block ends up hidden.
    const QList<AppTask> linked = m_context.taskStore
                                      ? GoalRowContent::linkedTasks(m_context.taskStore->tasks(), m_goal.id)
                                      : QList<AppTask>{};
    // The cast holds because m_tasksCard is the LinkedTasksCard built in the constructor.
    static_cast<LinkedTasksCard*>(m_tasksCard)->setTasks(linked);
    if (auto* label = m_tasksBlock->findChild<StyledLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // For example, two linked tasks give the label "Tasks (2)".
        label->setText(tr("Tasks (%1)").arg(linked.size()));
    }
    // Hidden rather than removed, so the block keeps its place for when a task is linked later.
    m_tasksBlock->setVisible(!linked.isEmpty());
}

} // namespace lirn
