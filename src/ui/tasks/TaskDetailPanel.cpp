/*
 * Builds the side panel for one task: an editable title, a priority with a "None" choice, a goal,
 * a due date and an optional project tag; then the read-only status and dates; then the Save,
 * Complete, Delete and Close actions. Edits is a plain copy of the form's values. editsOf fills it
 * from a task, hasChanges compares it with the task as the panel opened, and applyEdits writes it
 * onto a task. Every input change runs updateState. Each store action goes through finish, which
 * closes the panel on success, or shows the store's error and keeps the panel open.
 */
#include "ui/tasks/TaskDetailPanel.h"

#include "core/Clock.h"
#include "core/TextTrim.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CheckBox.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/DateText.h"
#include "ui/components/FieldBlock.h"
#include "ui/components/FilledButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/PriorityLook.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/SegmentedPicker.h"
#include "ui/components/Separator.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/tasks/AddTaskSheet.h"
#include "ui/tasks/GoalPickerButton.h"
#include "ui/tasks/TaskRowView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace lirn {

namespace {

TextStyle labelStyle()
{
    // A small, bold, grey caption for the left-hand labels of the status and date lines.
    return TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText);
}

// "None", then the priorities.
QStringList taskDetailPanelPriorityLabels()
{
    QStringList labels{TaskDetailPanel::tr("None")};
    for (AppTask::Priority priority : allPriorities()) {
        labels << PriorityLook::text(priority);
    }
    return labels;
}

int priorityIndex(const std::optional<AppTask::Priority>& priority)
{
    // Index 0 is "None", so each priority sits one past its position in allPriorities.
    return priority ? int(allPriorities().indexOf(*priority)) + 1 : 0;
}

std::optional<AppTask::Priority> priorityAt(int index)
{
    // The inverse of priorityIndex: index n picks the allPriorities entry at n - 1, and 0 or less
    // means no priority.
    return index > 0 ? std::optional(allPriorities().value(index - 1)) : std::nullopt;
}

QWidget* symbolWithText(const QString& symbol, const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = BoxLayouts::row(box, {}, 6);
    auto* icon = new QLabel(box);
    // Rendered at the parent's device pixel ratio so the icon matches the screen density, or at
    // 1.0 when there is no parent.
    icon->setPixmap(Symbols::pixmap(symbol, style.pixelSize, Theme::resolve(style.color), QFont::Normal,
                                    parent ? parent->devicePixelRatioF() : 1.0));
    layout->addWidget(icon);
    auto* label = new StyledLabel(text, style, box);
    // The object name lets buildStatusLine find this label again, since the helper returns only
    // the container.
    label->setObjectName(QStringLiteral("statusWord"));
    layout->addWidget(label);
    return box;
}

} // namespace

TaskDetailPanel::Edits TaskDetailPanel::editsOf(const AppTask& task)
{
    return Edits{task.title,
                 task.priority,
                 task.goalId,
                 task.dueDate,
                 task.projectTag.value_or(QString()),
                 task.projectTag.has_value()};
}

bool TaskDetailPanel::hasChanges(const AppTask& task, const Edits& edits)
{
    // The title is compared as typed, so added spaces count as a change.
    if (edits.title != task.title || edits.priority != task.priority || edits.goalId != task.goalId ||
        edits.dueDate != task.dueDate) {
        return true;
    }
    if (!edits.hasProjectTag) {
        // With the toggle off, it is a change only if the task has a tag to remove.
        return task.projectTag.has_value();
    }
    if (!task.projectTag) {
        // Turning the toggle on for a task without a tag is a change, even when the text is empty.
        return true;
    }
    // Both sides trimmed: a stored tag with spaces around it is no change by itself.
    return TextTrim::spacesAndTabs(edits.projectTag) != TextTrim::spacesAndTabs(*task.projectTag);
}

void TaskDetailPanel::applyEdits(AppTask& task, const Edits& edits, const QString& trimmedTitle)
{
    task.title = trimmedTitle;
    task.priority = edits.priority;
    task.goalId = edits.goalId;
    task.dueDate = edits.dueDate;
    const QString tag = TextTrim::spacesAndTabs(edits.projectTag);
    // Example: toggle on with "  Work " stores "Work"; toggle on with only spaces, or toggle off,
    // stores no tag.
    task.projectTag = edits.hasProjectTag && !tag.isEmpty() ? std::optional<QString>(tag) : std::nullopt;
    // Stamps the update time at the moment the edit is applied.
    task.updatedAt = Clock::now();
}

TaskDetailPanel::TaskDetailPanel(const ViewContext& context, const AppTask& task, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_task(task)
{
    auto* frame = new SidePanelFrame(
        QStringLiteral("Task Details"), std::nullopt, [this] { m_context.actions.dismissPanel(); }, this);
    auto* scroll = new PlainScrollArea(buildForm(), frame);
    frame->setContent(scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    connect(m_title, &QLineEdit::textChanged, this, &TaskDetailPanel::updateState);
    connect(m_priority, &SegmentedPicker::activated, this, &TaskDetailPanel::updateState);
    connect(m_goal, &GoalPickerButton::selectedGoalIdChanged, this, &TaskDetailPanel::updateState);
    connect(m_dueDate, &CustomDatePicker::dateChanged, this, &TaskDetailPanel::updateState);
    connect(m_tagToggle, &QAbstractButton::toggled, this, &TaskDetailPanel::updateState);
    connect(m_tag, &QLineEdit::textChanged, this, &TaskDetailPanel::updateState);
    // Run once so that Save, the Close label and the tag field start out matching the unchanged
    // task.
    updateState();
}

QWidget* TaskDetailPanel::buildForm()
{
    auto* form = new QWidget;
    auto* layout = BoxLayouts::column(form, {20, 20, 20, 20}, 20);

    m_title = new RoundedTextField(m_task.title, tr("Task title"), TextStyles::headline(), form);
    layout->addWidget(new FieldBlock(QStringLiteral("Title"), m_title, {}, form));
    layout->addWidget(buildStatusLine(form));

    m_priority = new SegmentedPicker(tr("Priority"), taskDetailPanelPriorityLabels(),
                                     priorityIndex(m_task.priority), form);
    layout->addWidget(new FieldBlock(QStringLiteral("Priority"), m_priority, {}, form));

    m_goal = AddTaskSheet::buildGoalPicker(m_context.goalStore, m_task.goalId, form);
    layout->addWidget(new FieldBlock(QStringLiteral("Goal"), m_goal, Qt::AlignLeft, form));

    m_dueDate = new CustomDatePicker(m_task.dueDate, true, tr("Set due date"), form);
    layout->addWidget(new FieldBlock(QStringLiteral("Due Date"), m_dueDate, {}, form));

    auto* tagBlock = new QWidget(form);
    auto* tagLayout = BoxLayouts::column(tagBlock, {}, 6);
    m_tagToggle = new CheckBox(CheckBox::Look::form, tr("Set Project Tag"), tagBlock);
    // The toggle starts on exactly when the task has a tag, and the field starts with that tag's
    // text.
    m_tagToggle->setChecked(m_task.projectTag.has_value());
    m_tag = new RoundedTextField(m_task.projectTag.value_or(QString()), tr("e.g., Work, Personal"),
                                 TextStyles::body(), tagBlock);
    tagLayout->addWidget(m_tagToggle);
    tagLayout->addWidget(m_tag);
    layout->addWidget(tagBlock);

    layout->addWidget(new Separator(Separator::Look::control(), form));
    layout->addWidget(buildDates(form));
    layout->addWidget(new Separator(Separator::Look::control(), form));
    layout->addWidget(buildActions(form));
    layout->addStretch(1);
    return form;
}

QWidget* TaskDetailPanel::buildStatusLine(QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new StyledLabel(tr("Status"), labelStyle(), line));
    layout->addStretch(1);
    const bool completed = m_task.isCompleted;
    const TextStyle style =
        TextStyles::subheadline().withColor(completed ? Theme::kGreenText : Theme::kSecondaryText);
    QWidget* status =
        symbolWithText(completed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                       completed ? tr("Completed") : tr("Incomplete"), style, line);
    // Kept so that statusText can read the word later; it shows the task as it was when the panel
    // opened.
    m_status = status->findChild<StyledLabel*>(QStringLiteral("statusWord"));
    layout->addWidget(status);
    return line;
}

QWidget* TaskDetailPanel::buildDates(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* layout = BoxLayouts::column(block, {}, 8);
    // Created, then Last Updated; m_dates keeps that order for dateTexts.
    const QList<std::pair<QString, QDateTime>> lines{{tr("Created"), m_task.createdAt},
                                                     {tr("Last Updated"), m_task.updatedAt}};
    for (const auto& [label, instant] : lines) {
        auto* row = new QHBoxLayout;
        row->addWidget(new StyledLabel(label, labelStyle(), block));
        row->addStretch(1);
        // Both timestamps are formatted once at build time and do not refresh while the panel is
        // open.
        auto* value = new StyledLabel(DateText::mediumDateTime(instant),
                                      TextStyles::caption().withColor(Theme::kSecondaryText), block);
        m_dates << value;
        row->addWidget(value);
        layout->addLayout(row);
    }
    return block;
}

QWidget* TaskDetailPanel::buildActions(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* layout = BoxLayouts::column(block, {}, 8);
    m_save = new FilledButton(tr("Save Changes"),
                              FilledButton::Look::action(Theme::kGreenText, Theme::kGreenTint,
                                                         QStringLiteral("checkmark.circle.fill"))
                                  .withPadding(10, 10),
                              block);
    const bool completed = m_task.isCompleted;
    // A completed task offers to reopen it, with an undo arrow; any other task offers to complete
    // it.
    m_completion =
        new FilledButton(completed ? tr("Incomplete") : tr("Complete"),
                         FilledButton::Look::action(Theme::kGreenText, Theme::kGreenTint,
                                                    completed ? QStringLiteral("arrow.uturn.backward")
                                                              : QStringLiteral("checkmark.circle.fill")),
                         block);
    m_delete = new FilledButton(
        tr("Delete"),
        FilledButton::Look::action(Theme::kDangerText, Theme::kDangerTint, QStringLiteral("trash")), block);
    m_close = new FilledButton(tr("Close"),
                               FilledButton::Look::action(Theme::kPrimaryText, Theme::kControlFill), block);
    m_error = new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kDangerText), block);
    m_error->setElided(false);
    // Hidden until a store action fails.
    m_error->hide();

    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    // Complete and Delete share one row at equal width.
    pair->addWidget(m_completion, 1);
    pair->addWidget(m_delete, 1);
    layout->addWidget(m_save);
    layout->addLayout(pair);
    layout->addWidget(m_close);
    layout->addWidget(m_error);

    connect(m_save, &QAbstractButton::clicked, this, &TaskDetailPanel::saveChanges);
    connect(m_completion, &QAbstractButton::clicked, this, &TaskDetailPanel::setCompletion);
    connect(m_delete, &QAbstractButton::clicked, this, &TaskDetailPanel::deleteTask);
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_context.actions.dismissPanel(); });
    return block;
}

TaskDetailPanel::Edits TaskDetailPanel::edits() const
{
    return Edits{m_title->text(),
                 priorityAt(m_priority->currentIndex()),
                 m_goal->selectedGoalId(),
                 m_dueDate->date(),
                 m_tag->text(),
                 m_tagToggle->isChecked()};
}

bool TaskDetailPanel::hasChanges() const
{
    // Compares against the task copied at construction, not the store's current task.
    return hasChanges(m_task, edits());
}

QString TaskDetailPanel::statusText() const
{
    return m_status ? m_status->fullText() : QString();
}

QStringList TaskDetailPanel::dateTexts() const
{
    QStringList texts;
    for (const StyledLabel* label : m_dates) {
        texts << label->fullText();
    }
    return texts;
}

void TaskDetailPanel::updateState()
{
    const bool changed = hasChanges();
    m_save->setVisible(changed);
    // Close reads Cancel while there are unsaved edits, because closing then drops them.
    m_close->setContent(QString(), changed ? tr("Cancel") : tr("Close"));
    // Off keeps the text for when it is turned on again.
    m_tag->setVisible(m_tagToggle->isChecked());
}

void TaskDetailPanel::saveChanges()
{
    const QString title = TextTrim::spacesAndTabs(m_title->text());
    // An empty trimmed title saves nothing and shows no error, and Save stays visible.
    if (title.isEmpty() || !m_context.taskStore) {
        return;
    }
    // The form's values are read once, before modifyTask runs the lambda.
    const Edits current = edits();
    // Onto the stored task, so that a completion, re-order or sync meanwhile stays.
    finish(
        m_context.taskStore->modifyTask(m_task.id, [&](AppTask& task) { applyEdits(task, current, title); }));
}

void TaskDetailPanel::setCompletion()
{
    if (!m_context.taskStore) {
        return;
    }
    TaskStore& store = *m_context.taskStore;
    // The target is the opposite of the task as the panel opened, matching the button's label.
    const bool wanted = !m_task.isCompleted;
    const QList<AppTask>& tasks = store.tasks();
    // Looks up the store's current copy of the task by its id.
    const auto current = std::find_if(tasks.cbegin(), tasks.cend(),
                                      [this](const AppTask& task) { return task.id == m_task.id; });
    // Already as the label says (completed or reopened elsewhere): nothing to flip.
    if (current != tasks.cend() && current->isCompleted == wanted) {
        finish(true);
        return;
    }
    // Otherwise the store flips the task, also when it was not found; the result decides between
    // closing and showing the error.
    finish(store.toggleCompletion(m_task.id));
}

void TaskDetailPanel::deleteTask()
{
    if (m_context.taskStore) {
        // Without a task store the click does nothing.
        finish(m_context.taskStore->deleteTask(m_task.id));
    }
}

void TaskDetailPanel::finish(bool stored)
{
    if (stored) {
        m_context.actions.dismissPanel();
        return;
    }
    // Reached only with a task store present, since every caller checks for one first.
    const std::optional<TaskStore::TaskStoreError>& error = m_context.taskStore->lastError();
    m_error->setText(error ? TaskStore::localizedDescription(*error) : QString());
    // The panel stays open with the message; with no recorded error the label is shown empty.
    m_error->show();
}

void TaskDetailPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape is Cancel/Close; Return saves nothing here.
    if (event->key() == Qt::Key_Escape) {
        m_context.actions.dismissPanel();
        return;
    }
    // Every other key goes to QWidget's default handling.
    QWidget::keyPressEvent(event);
}

} // namespace lirn
