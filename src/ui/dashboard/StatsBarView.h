#pragma once

#include "ui/components/ViewContext.h"

#include <QString>
#include <QWidget>

namespace lirn {

class StatTile;

// Whole seconds as hours and minutes: "0m", "59m", "1h 0m", "1h 30m". Seconds below a minute are
// dropped, never rounded.
QString formatHoursMinutes(qint64 seconds);

// The three figure cards under the header: today's focus time, open tasks, and today's completed
// habits out of all. Recomputed when the stores change, never while painting.
class StatsBarView : public QWidget
{
    Q_OBJECT

public:
    struct Figures
    {
        QString focus;
        QString tasks;
        QString habits;
        bool operator==(const Figures&) const = default;
    };

    explicit StatsBarView(const ViewContext& context, QWidget* parent = nullptr);

    // The figures from the stores now; zeros for a store that is gone.
    static Figures figures(const ViewContext& context);

    StatTile* focusCard() const { return m_focus; }
    StatTile* tasksCard() const { return m_tasks; }
    StatTile* habitsCard() const { return m_habits; }

private:
    void refresh();

    ViewContext m_context;
    StatTile* m_focus;
    StatTile* m_tasks;
    StatTile* m_habits;
};

} // namespace lirn
