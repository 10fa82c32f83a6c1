/*
 * Builds the edit variant of the shared habit sheet from a form filled with the habit. On submit
 * it writes the changes through the store and hands over to the habit's detail panel.
 */
#include "ui/habits/EditHabitSheet.h"

#include "stores/HabitStore.h"
#include "stores/RecordList.h"
#include "ui/habits/HabitPanels.h"

namespace lirn {

namespace {

HabitSheet::Look editLook()
{
    HabitSheet::Look look;
    look.title = QObject::tr("Edit Habit");
    look.kind = HabitFormView::Kind::edit;
    look.submitText = QObject::tr("Save");
    look.disabledFillOpacity = 1;
    look.divider = true;
    return look;
}

} // namespace

EditHabitSheet::EditHabitSheet(const ViewContext& context, const Habit& habit, QWidget* parent)
    : HabitSheet(editLook(), HabitForm::forHabit(habit), context.actions.dismissPanel, parent)
    , m_context(context)
    , m_habit(habit)
{}

void EditHabitSheet::write(const HabitForm& form)
{
    HabitStore* store = m_context.habitStore;
    // The habit is looked up by id, not used as captured, so a missing store and a habit deleted
    // meanwhile both give a negative index and the message.
    const qsizetype index = store ? RecordList::indexOf(store->habits(), m_habit.id) : -1;
    if (index < 0) {
        showFailure(tr("This habit no longer exists."));
        return;
    }
    const Habit edited = form.appliedTo(store->habits()[index]);
    if (!store->saveHabit(edited)) {
        showFailure(tr("The habit could not be saved. Please try again."));
        return;
    }
    // Looked up again after saving so the detail panel shows the record as the store now holds it;
    // the locally edited copy is only the fallback.
    const qsizetype saved = RecordList::indexOf(store->habits(), m_habit.id);
    HabitPanels::openHabitDetail(m_context, saved >= 0 ? store->habits()[saved] : edited);
}

} // namespace lirn
