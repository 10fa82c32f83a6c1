#pragma once

#include "model/Habit.h"
#include "ui/components/ViewContext.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace lirn {

class AppGroupEditorState;
class AppGroupSection;
class ChoiceChip;
class PanelHeader;
class QuickSelectSection;
class SidewaysRow;

// The side panel in which a focus session starts: its name (typed or from a preset), an optional
// habit link, an optional app group as its distraction filter, and "Start Session". Built fresh
// for every opening; it keeps nothing between openings.
class StartFocusSessionSheet : public QWidget
{
    Q_OBJECT

public:
    // What a press of "Start Session" hands the store and the distraction watch.
    struct StartRequest
    {
        QString title;
        std::optional<QUuid> habitId;
        std::optional<qint64> habitGoalSeconds;
        std::optional<QUuid> groupId;

        bool operator==(const StartRequest&) const = default;
    };

    // The name without the spaces and tabs around it; line breaks and inner spaces stay.
    static QString trimSpacesAndTabs(const QString& name);
    // Nothing for a name that trims to empty. The habit id is passed on as chosen, also when the
    // habit has left the list; goal seconds come only from a listed habit that completes itself
    // from focus time.
    static std::optional<StartRequest> startRequest(const QString& sessionName,
                                                    const std::optional<QUuid>& selectedHabitId,
                                                    const std::optional<QUuid>& selectedGroupId,
                                                    const QList<Habit>& habits);

    // context.actions.dismissPanel closes the panel; onSessionStart runs after a start.
    StartFocusSessionSheet(const ViewContext& context, std::function<void()> onSessionStart = {},
                           QWidget* parent = nullptr);

    // Starts the session and closes the panel. Does nothing for an empty name, and nothing while
    // another session is current (the store would refuse it; the panel stays open).
    void startSession();

    QLineEdit* nameField() const { return m_nameField; }
    const std::optional<QUuid>& selectedHabitId() const { return m_selectedHabitId; }
    void selectHabit(const std::optional<QUuid>& id);
    QWidget* habitSection() const { return m_habitSection; }
    QList<ChoiceChip*> habitChips() const { return m_habitChips; }
    SidewaysRow* habitRow() const { return m_habitScroll; }
    QuickSelectSection* quickSelect() const { return m_quickSelect; }
    AppGroupSection* appGroupSection() const { return m_groupSection; }
    AppGroupEditorState* groupState() const { return m_groupState; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* startButton() const { return m_start; }
    PanelHeader* header() const { return m_header; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildNameSection();
    QWidget* buildHabitSection();
    QWidget* buildButtonRow();
    void rebuildHabitChips();
    void refreshHabitSelection();
    void refreshStartButton();
    void dismiss();

    ViewContext m_context;
    std::function<void()> m_onSessionStart;
    std::optional<QUuid> m_selectedHabitId;
    bool m_shownOnce = false;
    AppGroupEditorState* m_groupState = nullptr;
    PanelHeader* m_header = nullptr;
    QLineEdit* m_nameField = nullptr;
    QuickSelectSection* m_quickSelect = nullptr;
    QWidget* m_habitSection = nullptr;
    SidewaysRow* m_habitScroll = nullptr;
    QWidget* m_habitRow = nullptr;
    ChoiceChip* m_noHabit = nullptr;
    QList<ChoiceChip*> m_habitChips;
    AppGroupSection* m_groupSection = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_start = nullptr;
};

} // namespace lirn
