#pragma once

#include "model/Habit.h"
#include "ui/components/ViewContext.h"
#include "ui/habits/HabitSheet.h"

namespace lirn {

// The side panel in which the user changes a habit. Save puts the edited fields on the habit as the
// store holds it then (a re-order or sync meanwhile stays), and on success hands over to the
// habit's detail panel.
class EditHabitSheet : public HabitSheet
{
    Q_OBJECT

public:
    EditHabitSheet(const ViewContext& context, const Habit& habit, QWidget* parent = nullptr);

    const Habit& habit() const { return m_habit; }

protected:
    void write(const HabitForm& form) override;

private:
    ViewContext m_context;
    Habit m_habit;
};

} // namespace lirn
