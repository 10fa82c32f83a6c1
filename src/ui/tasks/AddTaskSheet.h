#pragma once

#include "model/AppTask.h"
#include "model/Goal.h"
#include "ui/components/ViewContext.h"

#include <QWidget>

namespace lirn {

class CustomDatePicker;
class FilledButton;
class GoalPickerButton;
class GoalStore;
class RoundedTextField;
class SegmentedPicker;
class StyledLabel;

// The "New Task" form: title, priority, due date, project tag and goal. "Add Task" (or Return)
// creates the task and closes the panel once it is stored; a failed write keeps the form open
// with the store's reason. "Cancel" (or Escape) and the header's close button write nothing.
class AddTaskSheet : public QWidget
{
    Q_OBJECT

public:
    // The goals a new task may join: neither completed nor deleted, in the store's order.
    static QList<Goal> offeredGoals(const QList<Goal>& goals);
    // An empty tag is none; any other is kept as typed.
    static std::optional<QString> tagToSave(const QString& typed);
    // The task forms' goal chooser: the store's offered goals, kept current while it is open.
    static GoalPickerButton* buildGoalPicker(GoalStore* goalStore, const std::optional<QUuid>& selectedGoalId,
                                             QWidget* parent);

    explicit AddTaskSheet(const ViewContext& context, QWidget* parent = nullptr);

    RoundedTextField* titleField() const { return m_title; }
    SegmentedPicker* priorityPicker() const { return m_priority; }
    CustomDatePicker* dueDatePicker() const { return m_dueDate; }
    RoundedTextField* tagField() const { return m_tag; }
    GoalPickerButton* goalPicker() const { return m_goal; }
    FilledButton* addButton() const { return m_add; }
    FilledButton* cancelButton() const { return m_cancel; }
    // The failure of the last save; hidden while there is none.
    StyledLabel* errorLabel() const { return m_error; }

    // Stores the task when the trimmed title is not empty; closes the panel when it was stored.
    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildButtonBar();
    void updateAddButton();

    ViewContext m_context;
    RoundedTextField* m_title = nullptr;
    SegmentedPicker* m_priority = nullptr;
    CustomDatePicker* m_dueDate = nullptr;
    RoundedTextField* m_tag = nullptr;
    GoalPickerButton* m_goal = nullptr;
    StyledLabel* m_error = nullptr;
    FilledButton* m_cancel = nullptr;
    FilledButton* m_add = nullptr;
};

} // namespace lirn
