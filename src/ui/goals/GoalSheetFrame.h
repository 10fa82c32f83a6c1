#pragma once

#include "ui/components/SidePanelFrame.h"
#include "ui/goals/GoalFormInput.h"

#include <functional>

class QVBoxLayout;

namespace lirn {

class FilledButton;
class GoalFormView;
class StyledLabel;

// The frame of the add- and edit-goal panels: the header, the goal form in a scroll view, room
// for more buttons, the line that reports a failed write, and the action bar with Cancel and the
// panel's own action, which is disabled while the title is blank.
class GoalSheetFrame : public SidePanelFrame
{
    Q_OBJECT

public:
    GoalSheetFrame(const QString& title, const QString& actionText, const GoalFormInput& initial,
                   std::function<void()> dismissPanel, QWidget* parent = nullptr);

    GoalFormView* form() const { return m_form; }
    FilledButton* cancelButton() const { return m_cancel; }
    FilledButton* actionButton() const { return m_action; }
    StyledLabel* failureLabel() const { return m_failure; }

    // Shows why the last write failed; the panel stays open with what was entered.
    void showFailure(const QString& message);

protected:
    // Adds a full-width button between the form and the action bar.
    void addButton(FilledButton* button);
    void dismiss() const { m_dismissPanel(); }

private:
    void refreshAction();

    std::function<void()> m_dismissPanel;
    GoalFormView* m_form = nullptr;
    QVBoxLayout* m_buttons = nullptr;
    StyledLabel* m_failure = nullptr;
    FilledButton* m_cancel = nullptr;
    FilledButton* m_action = nullptr;
};

} // namespace lirn
