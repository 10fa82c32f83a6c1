#pragma once

#include "model/Goal.h"
#include "ui/tasks/GoalPickerView.h"

#include <QAbstractButton>
#include <QPointer>
#include <QUuid>

#include <optional>

namespace lirn {

// The compact goal chooser of the task forms: the chosen goal's dot and title, or "No Goal", and a
// popup list to choose from. The owner keeps the value; a goal that is not offered reads "No Goal"
// and stays chosen until the user picks a row.
class GoalPickerButton : public QAbstractButton
{
    Q_OBJECT

public:
    GoalPickerButton(const std::optional<QUuid>& selectedGoalId, const QList<Goal>& goals,
                     QWidget* parent = nullptr);

    // The first offered goal with the chosen id.
    static std::optional<Goal> shownGoal(const std::optional<QUuid>& selectedGoalId,
                                         const QList<Goal>& goals);

    const std::optional<QUuid>& selectedGoalId() const { return m_selected; }
    void setGoals(const QList<Goal>& goals);
    const QList<Goal>& goals() const { return m_goals; }
    // What the button reads.
    QString shownText() const;

    bool isPresented() const { return m_picker != nullptr; }
    GoalPickerView* picker() const { return m_picker; }
    void togglePicker();

    QSize sizeHint() const override;

signals:
    // A choice made in the list, also of the goal already chosen.
    void selectedGoalIdChanged(const std::optional<QUuid>& goalId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const std::optional<QUuid>& goalId);

    std::optional<QUuid> m_selected;
    QList<Goal> m_goals;
    QPointer<GoalPickerView> m_picker;
};

} // namespace lirn
