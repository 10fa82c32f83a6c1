#pragma once

#include "model/Goal.h"
#include "ui/components/PointerTracker.h"
#include "ui/components/ViewContext.h"

#include <QWidget>

class QMenu;

namespace lirn {

class CheckOffSequence;
class CheckBox;
class ProgressBar;
class RoundedFill;
class StyledLabel;
class SymbolView;

// One goal in the goals section: the check box in the goal's colour, the dot, the title, the due
// label and a chevron; the progress over the linked tasks; and, for a completed goal the user has
// expanded, when it was completed and when it is due. A click on an open goal edits it, on a
// completed one it expands or collapses the details. The row is kept for its goal and follows the
// goal and the task list in place.
class GoalRowView : public QWidget
{
    Q_OBJECT

public:
    // isDragging: the copy that follows the pointer, whose check mark is drawn at once.
    GoalRowView(const ViewContext& context, const Goal& goal, bool isDragging, QWidget* parent = nullptr);

    const Goal& goal() const { return m_goal; }
    // The stored goal changed; the row's own state (expanded, a running completion) stays.
    void setGoal(const Goal& goal);

    // The check box's click: completes an open goal through the check-off sequence, re-activates
    // a completed one at once. Ignored while a completion runs.
    void toggleCompletion();
    // A click elsewhere on the row.
    void handleClick();
    // The menu for the goal as it stands; the caller shows it.
    QMenu* buildContextMenu(QWidget* parent);

    bool looksCompleted() const { return m_goal.isCompleted || m_checkAnimating; }
    bool isExpanded() const { return m_expanded; }
    bool isCompletionRunning() const;
    double rowOpacity() const { return m_rowOpacity; }

    CheckBox* checkBox() const { return m_checkBox; }
    StyledLabel* titleLabel() const { return m_title; }
    StyledLabel* dueLabel() const { return m_due; }
    SymbolView* chevron() const { return m_chevron; }
    QWidget* progressLine() const { return m_progressLine; }
    ProgressBar* progressBar() const { return m_progressBar; }
    StyledLabel* countLabel() const { return m_count; }
    QWidget* detailsArea() const { return m_details; }
    StyledLabel* completedLabel() const { return m_completedLine; }
    StyledLabel* dueDateLabel() const { return m_dueLine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* buildHeaderLine();
    QWidget* buildProgressLine();
    QWidget* buildDetailsArea();

    void startCompletion();
    void reactivate();
    void deleteGoal();
    // Back to the normal look after a completion the store did not take.
    void restoreNormalLook();

    void setCheckAnimating(bool animating);
    void setRowOpacity(double opacity);
    void setExpanded(bool expanded);
    void refresh();
    void refreshLook();
    void refreshProgress();
    void refreshDetails();
    void drawCheckIn();
    void fadeInDetails();

    ViewContext m_context;
    Goal m_goal;
    bool m_isDragging;
    bool m_expanded = false;
    bool m_checkAnimating = false;
    double m_rowOpacity = 1;
    CheckOffSequence* m_sequence;
    PointerTracker m_pointer{this};

    QWidget* m_content = nullptr;
    CheckBox* m_checkBox = nullptr;
    RoundedFill* m_dot = nullptr;
    StyledLabel* m_title = nullptr;
    StyledLabel* m_due = nullptr;
    SymbolView* m_chevron = nullptr;
    QWidget* m_progressLine = nullptr;
    ProgressBar* m_progressBar = nullptr;
    StyledLabel* m_count = nullptr;
    QWidget* m_details = nullptr;
    QWidget* m_completedRow = nullptr;
    StyledLabel* m_completedLine = nullptr;
    QWidget* m_dueRow = nullptr;
    StyledLabel* m_dueLine = nullptr;
};

} // namespace lirn
