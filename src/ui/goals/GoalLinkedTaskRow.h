#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"

#include <QWidget>

namespace lirn {

class StyledLabel;

// One task in the edit-goal panel's list: a static check box, the title, the abbreviated due date
// and the priority badge (on completed tasks too). It takes no clicks and has no hover look.
class GoalLinkedTaskRow : public QWidget
{
    Q_OBJECT

public:
    explicit GoalLinkedTaskRow(const AppTask& task, QWidget* parent = nullptr);

    // Low grey, medium amber, high red: the linked list's own colours; the name is the kit's.
    static AdaptiveColor priorityColor(AppTask::Priority priority);

    const AppTask& task() const { return m_task; }
    StyledLabel* titleLabel() const { return m_title; }
    StyledLabel* dueLabel() const { return m_due; }
    QWidget* priorityBadge() const { return m_badge; }

private:
    AppTask m_task;
    StyledLabel* m_title = nullptr;
    StyledLabel* m_due = nullptr;
    QWidget* m_badge = nullptr;
};

} // namespace lirn
