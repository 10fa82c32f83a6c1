/*
 * Builds the add-goal panel on the shared sheet frame with an empty form. Its action reads the
 * form, asks the goal store to create the goal, and either closes the panel or shows a failure
 * with the edits kept.
 */
#include "ui/goals/AddGoalSheet.h"

#include "stores/GoalStore.h"
#include "ui/components/FilledButton.h"
#include "ui/goals/GoalFormView.h"

namespace lirn {

AddGoalSheet::AddGoalSheet(const ViewContext& context, QWidget* parent)
    : GoalSheetFrame(QStringLiteral("New Goal"), tr("Add Goal"), GoalFormInput{},
                     context.actions.dismissPanel, parent)
    , m_context(context)
{
    connect(actionButton(), &QAbstractButton::clicked, this, &AddGoalSheet::addGoal);
}

void AddGoalSheet::addGoal()
{
    const GoalFormInput& input = form()->input();
    if (input.isTitleBlank()) {
        return;
    }
    GoalStore* store = m_context.goalStore;
    // A missing goal store counts as a failed write, so the panel stays open with the message.
    if (!store ||
        !store->createGoal(input.trimmedTitle(), input.storedDescription(), input.color, input.dueDate)) {
        showFailure(tr("The goal could not be saved. Please try again."));
        return;
    }
    dismiss();
}

} // namespace lirn
