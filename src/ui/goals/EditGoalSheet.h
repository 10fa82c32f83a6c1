#pragma once

#include "model/Goal.h"
#include "ui/components/ConfirmationDialog.h"
#include "ui/components/ViewContext.h"
#include "ui/goals/GoalSheetFrame.h"

#include <QList>
#include <QPointer>

namespace lirn {

class GoalLinkedTaskRow;

// The "editGoal" side panel: the goal's form, its linked tasks as they stand in the task list,
// Complete Goal (for a goal open at opening), Delete Goal behind a confirmation, and Save Changes.
// Each write applies only its own fields to the goal as the store holds it now, so a completion
// or re-order made meanwhile stays; the panel closes once the write is stored and otherwise stays
// open with the edits.
class EditGoalSheet : public GoalSheetFrame
{
    Q_OBJECT

public:
    EditGoalSheet(const ViewContext& context, const Goal& goal, QWidget* parent = nullptr);

    const Goal& goal() const { return m_goal; }

    // Title, description, colour and due date from the form; nothing while the title is blank.
    void saveChanges();
    // Completes the goal, dropping unsaved edits.
    void completeGoal();
    // The confirmation's Delete.
    void confirmDelete();

    // The alert naming the title at opening (the open one while it waits); Delete runs confirmDelete.
    ConfirmationDialog* buildDeleteConfirmation();
    // Shows it without blocking.
    void showDeleteConfirmation();
    ConfirmationDialog* deleteConfirmation() const { return m_confirmation; }

    FilledButton* completeButton() const { return m_complete; }
    FilledButton* deleteButton() const { return m_delete; }
    // Hidden while no task is linked.
    QWidget* tasksBlock() const { return m_tasksBlock; }
    QString tasksLabel() const;
    QList<GoalLinkedTaskRow*> linkedTaskRows() const;

private:
    void refreshLinkedTasks();

    ViewContext m_context;
    Goal m_goal;
    FilledButton* m_complete = nullptr;
    FilledButton* m_delete = nullptr;
    QWidget* m_tasksBlock = nullptr;
    QWidget* m_tasksCard = nullptr;
    QPointer<ConfirmationDialog> m_confirmation;
};

} // namespace lirn
