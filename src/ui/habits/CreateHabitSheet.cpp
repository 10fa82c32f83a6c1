/*
 * Builds the create variant of the shared habit sheet from a new-habit form. On submit it hands
 * the form's habit, made at the current time, to the store, and closes the panel only when the
 * store accepts it.
 */
#include "ui/habits/CreateHabitSheet.h"

#include "core/Clock.h"
#include "stores/HabitStore.h"

namespace lirn {

namespace {

HabitSheet::Look createLook()
{
    HabitSheet::Look look;
    look.title = QObject::tr("Create Habit");
    look.kind = HabitFormView::Kind::create;
    look.submitText = QObject::tr("Create Habit");
    look.disabledFillOpacity = 0.4;
    return look;
}

} // namespace

CreateHabitSheet::CreateHabitSheet(const ViewContext& context, QWidget* parent)
    : HabitSheet(createLook(), HabitForm::forNewHabit(), context.actions.dismissPanel, parent)
    , m_habitStore(context.habitStore)
{}

void CreateHabitSheet::write(const HabitForm& form)
{
    // A missing store counts as a failure too, so the panel stays open with the message rather
    // than closing on data that was never saved.
    if (!m_habitStore || !m_habitStore->createHabit(form.newHabit(Clock::now()))) {
        showFailure(tr("The habit could not be saved. Please try again."));
        return;
    }
    dismiss();
}

} // namespace lirn
