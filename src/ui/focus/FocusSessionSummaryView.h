#pragma once

#include "model/AdaptiveColor.h"
#include "model/FocusSession.h"
#include "model/Habit.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/components/ViewContext.h"

#include <QList>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lirn {

class FilledButton;
class HabitResultBlock;
class SessionTimelineView;
class StatTile;
class StyledLabel;

// The side panel that presents one focus session: its figures as tiles, how its habit fared on
// the day it started, its timeline, and "Delete Session" (after a confirmation) and "Done".
// Shown for the session just stopped and for a session picked from the list.
class FocusSessionSummaryView : public SidePanelFrame
{
    Q_OBJECT

public:
    struct Tile
    {
        QString icon;
        QString value;
        QString label;
        AdaptiveColor color;

        bool operator==(const Tile&) const = default;
    };

    // Total time, milestones, tasks done (only some), pauses and distractions (only some).
    static QList<Tile> tiles(const FocusSession& session);
    // When the session reached its habit's goal: the first habit-goal event's time of day.
    static std::optional<QString> goalTime(const FocusSession& session);
    static QString deleteMessage(const FocusSession& session);

    FocusSessionSummaryView(const FocusSession& session, const ViewContext& context,
                            QWidget* parent = nullptr);

    const FocusSession& session() const { return m_session; }
    // Absent until the habit has been checked (and without a habit).
    std::optional<bool> habitCompleted() const { return m_habitCompleted; }
    // Asks the habit store whether the session's habit was completed on the session's start day.
    void checkHabitCompletion();

    QList<StatTile*> statCards() const;
    // Null while the session has no habit in the store.
    HabitResultBlock* habitBlock() const { return m_habitBlock; }
    SessionTimelineView* timeline() const { return m_timeline; }
    FilledButton* deleteButton() const { return m_deleteButton; }
    FilledButton* doneButton() const { return m_doneButton; }
    // The confirmation under the buttons while "Delete Session" waits for an answer.
    QWidget* deleteConfirmation() const { return m_confirmation; }
    FilledButton* confirmDeleteButton() const { return m_confirmDelete; }
    FilledButton* cancelDeleteButton() const { return m_cancelDelete; }
    // Shown when the store could not delete the session.
    StyledLabel* failureLabel() const { return m_failure; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<Habit> linkedHabit() const;
    QWidget* buildContent();
    QWidget* buildTileRow();
    QWidget* buildButtons();
    QWidget* buildConfirmation();
    void followHabits();
    void showHabitResult();
    void setConfirming(bool confirming);
    void deleteSession();
    void dismiss();

    FocusSession m_session;
    ViewContext m_context;
    std::optional<bool> m_habitCompleted;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QWidget* m_tileRow = nullptr;
    HabitResultBlock* m_habitBlock = nullptr;
    SessionTimelineView* m_timeline = nullptr;
    FilledButton* m_deleteButton = nullptr;
    FilledButton* m_doneButton = nullptr;
    QWidget* m_confirmation = nullptr;
    FilledButton* m_confirmDelete = nullptr;
    FilledButton* m_cancelDelete = nullptr;
    StyledLabel* m_failure = nullptr;
};

} // namespace lirn
