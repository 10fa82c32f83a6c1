#pragma once

#include "model/AppTask.h"
#include "ui/components/ViewContext.h"

#include <QWidget>

#include <optional>

namespace lirn {

class CheckBox;
class CustomDatePicker;
class FilledButton;
class GoalPickerButton;
class RoundedTextField;
class SegmentedPicker;
class StyledLabel;

// The "Task Details" panel of one task: edit its title, priority, goal, due date and project tag
// and save them, complete or reopen it, delete it. Saves apply the edited fields to the task as
// the store has it now; each action closes the panel once stored and otherwise shows why not.
// Status, dates and the Complete/Incomplete label show the task as it was at opening.
class TaskDetailPanel : public QWidget
{
    Q_OBJECT

public:
    // The form's values.
    struct Edits
    {
        QString title;
        std::optional<AppTask::Priority> priority;
        std::optional<QUuid> goalId;
        std::optional<QDateTime> dueDate;
        QString projectTag;
        bool hasProjectTag = false;

        bool operator==(const Edits&) const = default;
    };

    static Edits editsOf(const AppTask& task);
    // Whether saving would change the task as opened (the tag compared trimmed on both sides).
    static bool hasChanges(const AppTask& task, const Edits& edits);
    // The six edited fields written onto a task; the title given trimmed.
    static void applyEdits(AppTask& task, const Edits& edits, const QString& trimmedTitle);

    TaskDetailPanel(const ViewContext& context, const AppTask& task, QWidget* parent = nullptr);

    const AppTask& task() const { return m_task; }
    Edits edits() const;
    bool hasChanges() const;

    RoundedTextField* titleField() const { return m_title; }
    SegmentedPicker* priorityPicker() const { return m_priority; }
    GoalPickerButton* goalPicker() const { return m_goal; }
    CustomDatePicker* dueDatePicker() const { return m_dueDate; }
    CheckBox* tagToggle() const { return m_tagToggle; }
    RoundedTextField* tagField() const { return m_tag; }
    FilledButton* saveButton() const { return m_save; }
    FilledButton* completionButton() const { return m_completion; }
    FilledButton* deleteButton() const { return m_delete; }
    FilledButton* closeButton() const { return m_close; }
    StyledLabel* errorLabel() const { return m_error; }
    // The status line's word and the two date lines' values.
    QString statusText() const;
    QStringList dateTexts() const;

    void saveChanges();
    // Brings the task to the state its button names.
    void setCompletion();
    void deleteTask();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildStatusLine(QWidget* parent);
    QWidget* buildDates(QWidget* parent);
    QWidget* buildActions(QWidget* parent);
    void updateState();
    // Closes the panel when the store took the write, else shows its reason.
    void finish(bool stored);

    ViewContext m_context;
    AppTask m_task;
    RoundedTextField* m_title = nullptr;
    SegmentedPicker* m_priority = nullptr;
    GoalPickerButton* m_goal = nullptr;
    CustomDatePicker* m_dueDate = nullptr;
    CheckBox* m_tagToggle = nullptr;
    RoundedTextField* m_tag = nullptr;
    StyledLabel* m_status = nullptr;
    QList<StyledLabel*> m_dates;
    FilledButton* m_save = nullptr;
    FilledButton* m_completion = nullptr;
    FilledButton* m_delete = nullptr;
    FilledButton* m_close = nullptr;
    StyledLabel* m_error = nullptr;
};

} // namespace lirn
