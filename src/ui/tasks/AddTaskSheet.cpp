/*
 * Builds the new-task form inside a side panel frame: a scrolling column of fields above a fixed
 * bar with an error line and the Cancel and Add buttons. The Add button follows the trimmed title
 * as it is typed. save reads every field, hands them to the task store in one addTask call, and
 * then either dismisses the panel or shows the store's last error under the fields. The goal
 * chooser comes from a static helper shared with the detail panel, and it refreshes its list
 * whenever the goal store reports a change.
 */
#include "ui/tasks/AddTaskSheet.h"

#include "core/TextTrim.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FieldBlock.h"
#include "ui/components/FilledButton.h"
#include "ui/components/FormKeys.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/SegmentedPicker.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/tasks/GoalPickerButton.h"
#include "ui/tasks/TaskRowView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace lirn {

namespace {

QStringList priorityLabels()
{
    QStringList labels;
    // One label per priority, in allPriorities order, so a picker index maps straight back through
    // allPriorities.
    for (AppTask::Priority priority : allPriorities()) {
        labels << PriorityLook::text(priority);
    }
    return labels;
}

} // namespace

QList<Goal> AddTaskSheet::offeredGoals(const QList<Goal>& goals)
{
    QList<Goal> offered;
    for (const Goal& goal : goals) {
        // Example: of goals A (open), B (completed) and C (deleted), only A is offered.
        if (!goal.isCompleted && !goal.deletedAt) {
            offered << goal;
        }
    }
    return offered;
}

std::optional<QString> AddTaskSheet::tagToSave(const QString& typed)
{
    return typed.isEmpty() ? std::nullopt : std::optional<QString>(typed);
}

GoalPickerButton* AddTaskSheet::buildGoalPicker(GoalStore* goalStore,
                                                const std::optional<QUuid>& selectedGoalId, QWidget* parent)
{
    // Without a goal store the picker starts with an empty list and never updates.
    auto* picker = new GoalPickerButton(selectedGoalId,
                                        goalStore ? offeredGoals(goalStore->goals()) : QList<Goal>(), parent);
    if (goalStore) {
        // The picker is the connection's context object, so the updates stop once the picker is
        // destroyed; each change filters the store's full list again.
        connect(goalStore, &GoalStore::goalsChanged, picker,
                [picker, goalStore] { picker->setGoals(offeredGoals(goalStore->goals())); });
    }
    return picker;
}

AddTaskSheet::AddTaskSheet(const ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    auto* frame = new SidePanelFrame(
        tr("New Task"), std::nullopt, [this] { m_context.actions.dismissPanel(); }, this);
    auto* content = new QWidget(frame);
    auto* contentLayout = BoxLayouts::column(content, {}, 0);

    // The form scrolls and takes all spare height, while the button bar stays pinned below it.
    auto* scroll = new PlainScrollArea(buildForm(), content);
    contentLayout->addWidget(scroll, 1);
    contentLayout->addWidget(buildButtonBar());
    frame->setContent(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    connect(m_title, &QLineEdit::textChanged, this, &AddTaskSheet::updateAddButton);
    // Run once by hand so that Add starts disabled for the empty title.
    updateAddButton();
    m_title->setFocus();
}

QWidget* AddTaskSheet::buildForm()
{
    auto* form = new QWidget;
    auto* layout = BoxLayouts::column(form, {20, 20, 20, 20}, 16);

    m_title = new RoundedTextField(QString(), tr("Enter task title"), TextStyles::body(), form);
    m_priority = new SegmentedPicker(tr("Priority"), priorityLabels(),
                                     int(allPriorities().indexOf(AppTask::Priority::medium)), form);
    m_dueDate = new CustomDatePicker(std::nullopt, true, tr("Set due date"), form);
    m_tag = new RoundedTextField(QString(), tr("e.g., Work, Personal"), TextStyles::body(), form);
    m_goal = buildGoalPicker(m_context.goalStore, std::nullopt, form);

    layout->addWidget(new FieldBlock(QStringLiteral("Title"), m_title, {}, form));
    layout->addWidget(new FieldBlock(QStringLiteral("Priority"), m_priority, {}, form));
    layout->addWidget(new FieldBlock(QStringLiteral("Due Date (optional)"), m_dueDate, {}, form));
    layout->addWidget(new FieldBlock(QStringLiteral("Project Tag (optional)"), m_tag, {}, form));
    layout->addWidget(new FieldBlock(QStringLiteral("Goal (optional)"), m_goal, Qt::AlignLeft, form));
    layout->addStretch(1);
    return form;
}

QWidget* AddTaskSheet::buildButtonBar()
{
    auto* bar = new QWidget;
    auto* column = BoxLayouts::column(bar, {16, 0, 16, 12}, 8);
    m_error = new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kDangerText), bar);
    m_error->setElided(false);
    m_error->hide();
    column->addWidget(m_error);

    auto* row = BoxLayouts::row(nullptr, {0, 12, 0, 0}, 10);
    m_cancel = new FilledButton(tr("Cancel"), FilledButton::Look::cancel(), bar);
    m_add = new FilledButton(tr("Add Task"), FilledButton::Look::submit(), bar);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_add, 1);
    column->addLayout(row);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { m_context.actions.dismissPanel(); });
    connect(m_add, &QAbstractButton::clicked, this, &AddTaskSheet::save);
    return bar;
}

void AddTaskSheet::updateAddButton()
{
    // A title made only of spaces or tabs keeps Add disabled.
    m_add->setEnabled(!TextTrim::spacesAndTabs(m_title->text()).isEmpty());
}

void AddTaskSheet::save()
{
    const QString title = TextTrim::spacesAndTabs(m_title->text());
    // Checked again here because save is public and is also reached from the key handler, not only
    // through the enabled button; without a task store nothing happens.
    if (title.isEmpty() || !m_context.taskStore) {
        return;
    }
    const AppTask::Priority priority =
        allPriorities().value(m_priority->currentIndex(), AppTask::Priority::medium);
    TaskStore& store = *m_context.taskStore;
    if (!store.addTask(title, priority, m_dueDate->date(), tagToSave(m_tag->text()),
                       m_goal->selectedGoalId())) {
        // The form stays, so that nothing typed is lost.
        m_error->setText(store.lastError() ? TaskStore::localizedDescription(*store.lastError()) : QString());
        // The label is shown even when the store recorded no error, and then its text is empty.
        m_error->show();
        return;
    }
    m_context.actions.dismissPanel();
}

void AddTaskSheet::keyPressEvent(QKeyEvent* event)
{
    // The shared form key handler gets the Add button and the dismiss and save callbacks; any key
    // it does not take goes on to QWidget.
    if (!handleFormKey(
            event, m_add, [this] { m_context.actions.dismissPanel(); }, [this] { save(); })) {
        QWidget::keyPressEvent(event);
    }
}

} // namespace lirn
