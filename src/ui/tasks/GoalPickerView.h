#pragma once

#include "model/Goal.h"
#include "ui/components/AnchoredPopup.h"

#include <QUuid>

#include <functional>
#include <optional>

class QAbstractButton;

namespace lirn {

// The goal picker's popup list: "No Goal", then one row per offered goal, dividers between the
// rows and a checkmark on the chosen one. A choice writes through choose and closes the list; a
// click on the button that opened it only closes it.
class GoalPickerView : public AnchoredPopup
{
    Q_OBJECT

public:
    static constexpr int kWidth = 230;
    static constexpr int kMaxHeight = 320;

    GoalPickerView(const std::optional<QUuid>& selectedGoalId, const QList<Goal>& goals,
                   std::function<void(const std::optional<QUuid>&)> choose, QWidget* parent = nullptr);

    // The rows top to bottom: "No Goal" first.
    QList<QAbstractButton*> rows() const { return m_rows; }
    // Which row carries the checkmark; none when the chosen goal is not offered.
    std::optional<int> checkedRow() const;
    int dividerCount() const { return m_dividers; }

    // Opens the list as a popup under the anchor, lined up with its leading edge (above it when
    // the screen has no room below), within the screen.
    void showBelow(const QWidget* anchor);

private:
    QList<QAbstractButton*> m_rows;
    std::optional<int> m_checked;
    int m_dividers = 0;
};

} // namespace lirn
