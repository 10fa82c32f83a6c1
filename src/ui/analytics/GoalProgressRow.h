#pragma once

#include "model/AdaptiveColor.h"
#include "model/Goal.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace lirn {

// One open goal in the Goals card: its colour bar, title, due line and, when the due day is near
// or past, an urgency badge; urgent rows are tinted and outlined in red.
class GoalProgressRow : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QColor barColor;
        std::optional<QString> dueText;
        AdaptiveColor dueColor;
        std::optional<QString> badge;
        AdaptiveColor accent;
        AdaptiveColor background;
        // Of the alert-red outline; none for a row that is not urgent.
        std::optional<double> outlineOpacity;
    };

    // "Overdue", or "Due " and the long date; none without a due date.
    static std::optional<QString> dueText(const Goal& goal, const QDateTime& now);
    // The goal's row against the day of now.
    static Look look(const Goal& goal, const QDateTime& now);

    GoalProgressRow(const Goal& goal, const QDateTime& now, QWidget* parent = nullptr);

    const Goal& goal() const { return m_goal; }
    const Look& rowLook() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Goal m_goal;
    Look m_look;
};

} // namespace lirn
