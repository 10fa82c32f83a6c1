#pragma once

#include "model/Habit.h"
#include "ui/components/ConfirmationDialog.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/components/ViewContext.h"

#include <QPointer>

class QAbstractButton;

namespace lirn {

class CompactCalendarView;
class HabitFiguresView;
class HabitYearGridView;
class StyledLabel;

// One habit in its side panel: the description, the figures, a month calendar, the year grid, and
// the buttons to edit and delete it. The figures are read again at every change of the
// completions; the calendar and the year grid stay on the month and year the user moved to.
class HabitDetailView : public SidePanelFrame
{
    Q_OBJECT

public:
    HabitDetailView(const ViewContext& context, const Habit& habit, QWidget* parent = nullptr);

    const Habit& habit() const { return m_habit; }
    HabitFiguresView* figuresView() const { return m_figures; }
    CompactCalendarView* calendar() const { return m_calendar; }
    HabitYearGridView* yearGrid() const { return m_yearGrid; }
    QWidget* descriptionBlock() const { return m_description; }
    QAbstractButton* editButton() const { return m_edit; }
    QAbstractButton* deleteButton() const { return m_delete; }
    StyledLabel* failureLabel() const { return m_failure; }
    // The open "Delete Habit" confirmation, if any.
    ConfirmationDialog* deleteConfirmation() const { return m_confirmation; }

    // "Edit habit": every panel closes, then the edit panel opens for the habit.
    void editHabit();
    // The "Delete Habit" confirmation (the open one while it waits).
    ConfirmationDialog* buildDeleteConfirmation();
    // "Delete habit": asks first.
    void askToDelete();
    // The confirmation's "Delete": the panel closes once the store has deleted the habit.
    void deleteHabit();

    // "This will permanently delete '…' and all its history."
    static QString deleteMessage(const QString& name);

private:
    QWidget* buildContent();
    QWidget* buildDescription(QWidget* parent);
    void refreshFigures();

    ViewContext m_context;
    Habit m_habit;
    QWidget* m_description = nullptr;
    HabitFiguresView* m_figures = nullptr;
    CompactCalendarView* m_calendar = nullptr;
    HabitYearGridView* m_yearGrid = nullptr;
    QAbstractButton* m_edit = nullptr;
    QAbstractButton* m_delete = nullptr;
    StyledLabel* m_failure = nullptr;
    QPointer<ConfirmationDialog> m_confirmation;
};

} // namespace lirn
