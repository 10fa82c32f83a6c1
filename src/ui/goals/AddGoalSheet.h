#pragma once

#include "ui/components/ViewContext.h"
#include "ui/goals/GoalSheetFrame.h"

namespace lirn {

// The "addGoal" side panel: a new goal from a title, an optional description, a colour and an
// optional due date. It closes once the goal is stored; a failed write keeps it open.
class AddGoalSheet : public GoalSheetFrame
{
    Q_OBJECT

public:
    explicit AddGoalSheet(const ViewContext& context, QWidget* parent = nullptr);

    // The Add Goal action; nothing while the title is blank.
    void addGoal();

private:
    ViewContext m_context;
};

} // namespace lirn
