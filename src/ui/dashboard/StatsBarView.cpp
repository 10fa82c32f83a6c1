#include "ui/dashboard/StatsBarView.h"

#include "core/Clock.h"
#include "core/DayChangeMonitor.h"
#include "stores/FocusSessionStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/StatTile.h"

#include <QHBoxLayout>

#include <cmath>

namespace lirn {

QString formatHoursMinutes(qint64 seconds)
{
    const qint64 minutes = (seconds % 3600) / 60;
    if (seconds < 3600) {
        return QString::number(minutes) + QLatin1Char('m');
    }
    return QString::number(seconds / 3600) + QLatin1String("h ") + QString::number(minutes) +
           QLatin1Char('m');
}

StatsBarView::StatsBarView(const ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_focus(new StatTile(QString(), tr("Focus"), StatTile::Look::figureCard(), this))
    , m_tasks(new StatTile(QString(), tr("Tasks"), StatTile::Look::figureCard(), this))
    , m_habits(new StatTile(QString(), tr("Habits"), StatTile::Look::figureCard(), this))
{
    auto* layout = BoxLayouts::row(this, {}, 12);
    for (StatTile* card : {m_focus, m_tasks, m_habits}) {
        layout->addWidget(card, 1);
    }

    if (m_context.focusSessionStore) {
        connect(m_context.focusSessionStore, &FocusSessionStore::sessionsChanged, this,
                &StatsBarView::refresh);
    }
    if (m_context.taskStore) {
        connect(m_context.taskStore, &TaskStore::tasksChanged, this, &StatsBarView::refresh);
    }
    if (m_context.habitStore) {
        connect(m_context.habitStore, &HabitStore::habitsChanged, this, &StatsBarView::refresh);
        connect(m_context.habitStore, &HabitStore::completionVersionChanged, this, &StatsBarView::refresh);
    }
    if (m_context.dayChange) {
        connect(m_context.dayChange, &DayChangeMonitor::dayChanged, this, &StatsBarView::refresh);
    }
    refresh();
}

StatsBarView::Figures StatsBarView::figures(const ViewContext& context)
{
    Figures figures;
    const double focusSeconds =
        context.focusSessionStore ? context.focusSessionStore->todayFocusSeconds() : 0;
    figures.focus =
        formatHoursMinutes(std::isfinite(focusSeconds) && focusSeconds > 0 ? qint64(focusSeconds) : 0);
    figures.tasks = QString::number(context.taskStore ? context.taskStore->incompleteTasks().size() : 0);
    qsizetype done = 0;
    qsizetype all = 0;
    if (context.habitStore) {
        const QDateTime now = Clock::now();
        const QList<Habit>& habits = context.habitStore->habits();
        all = habits.size();
        for (const Habit& habit : habits) {
            done += context.habitStore->isCompleted(habit, now) ? 1 : 0;
        }
    }
    figures.habits = QString::number(done) + QLatin1Char('/') + QString::number(all);
    return figures;
}

void StatsBarView::refresh()
{
    const Figures now = figures(m_context);
    m_focus->setValue(now.focus);
    m_tasks->setValue(now.tasks);
    m_habits->setValue(now.habits);
}

} // namespace lirn
