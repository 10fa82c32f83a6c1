#pragma once

#include "model/AdaptiveColor.h"
#include "model/Habit.h"

#include <QWidget>

#include <optional>

namespace lirn {

// The summary's line for the session's habit: its colour dot and name, and whether the habit was
// completed on the day the session started ("Checking…" until that is known).
class HabitResultBlock : public QWidget
{
    Q_OBJECT

public:
    struct Status
    {
        QString text;
        QString symbol;
        AdaptiveColor color;
        // "Goal reached at 9:41 AM" under a completed habit whose session reached the goal.
        std::optional<QString> goalLine;
        // The green tint instead of the tile fill.
        bool tinted = false;

        bool operator==(const Status&) const = default;
    };

    // completed absent: not checked yet.
    static Status status(std::optional<bool> completed, const std::optional<QString>& goalTime);

    explicit HabitResultBlock(const Habit& habit, QWidget* parent = nullptr);

    void setResult(std::optional<bool> completed, const std::optional<QString>& goalTime);
    const Status& currentStatus() const { return m_status; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Habit m_habit;
    Status m_status;
};

} // namespace lirn
