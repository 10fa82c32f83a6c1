#pragma once

#include "ui/components/ViewContext.h"
#include "ui/habits/HabitSheet.h"

namespace lirn {

// The side panel in which the user defines a new habit. A new panel starts from the defaults
// (blue, 30 minutes, every day, auto-complete on).
class CreateHabitSheet : public HabitSheet
{
    Q_OBJECT

public:
    explicit CreateHabitSheet(const ViewContext& context, QWidget* parent = nullptr);

protected:
    void write(const HabitForm& form) override;

private:
    QPointer<HabitStore> m_habitStore;
};

} // namespace lirn
