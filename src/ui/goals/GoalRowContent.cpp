/*
 * Computes what a goal row shows from plain inputs: the goal, the task list and the current
 * instant. None of these functions keeps state, so callers rerun them on each refresh. progress
 * builds on linkedTasks. The date texts turn instants into local calendar days through DayCalendar
 * before comparing or formatting them.
 */
#include "ui/goals/GoalRowContent.h"

#include "core/DayCalendar.h"
#include "model/DueStatus.h"
#include "ui/components/DateText.h"
#include "ui/components/Theme.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace lirn {

double GoalRowContent::Progress::fraction() const
{
    // With no tasks it returns 0 instead of dividing; for example, 2 of 5 gives 0.4.
    return total == 0 ? 0.0 : double(completed) / double(total);
}

QString GoalRowContent::Progress::countText() const
{
    // The text is translated under the "GoalRowView" context, next to the row's other strings.
    return QCoreApplication::translate("GoalRowView", "%1/%2").arg(completed).arg(total);
}

QList<AppTask> GoalRowContent::linkedTasks(const QList<AppTask>& tasks, const QUuid& goalId)
{
    QList<AppTask> linked;
    std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(linked),
                 [&goalId](const AppTask& task) { return task.goalId == goalId && !task.deletedAt; });
    return linked;
}

GoalRowContent::Progress GoalRowContent::progress(const QList<AppTask>& tasks, const QUuid& goalId)
{
    const QList<AppTask> linked = linkedTasks(tasks, goalId);
    const auto completed =
        std::count_if(linked.begin(), linked.end(), [](const AppTask& task) { return task.isCompleted; });
    // The count_if result is converted to qsizetype to match total.
    return Progress{qsizetype(completed), linked.size()};
}

std::optional<GoalRowContent::DueLabel> GoalRowContent::dueLabel(const Goal& goal, const QDateTime& now)
{
    // Completed and undated goals get no label at all, even when past due.
    if (goal.isCompleted || !goal.dueDate) {
        return std::nullopt;
    }
    const DueStatus status = dueStatus(goal.dueDate, false, now);
    // When the status has a label, that label wins in its accent colour; otherwise the month and
    // day show in muted grey.
    if (const std::optional<QString> label = status.label()) {
        return DueLabel{*label, status.accentColor()};
    }
    return DueLabel{DateText::monthDay(DayCalendar::localDay(*goal.dueDate)), Theme::kMutedText};
}

QString GoalRowContent::completionPhrase(const QDateTime& completedAt, const QDateTime& now)
{
    // The count is in local calendar days, not 24-hour spans: completing at 23:50 and viewing at
    // 00:10 gives 1, which reads "yesterday".
    const qint64 daysAgo =
        DayCalendar::daysBetween(DayCalendar::localDay(completedAt), DayCalendar::localDay(now));
    if (daysAgo == 0) {
        return QCoreApplication::translate("GoalRowView", "today");
    }
    if (daysAgo == 1) {
        return QCoreApplication::translate("GoalRowView", "yesterday");
    }
    // Any other count, including a negative one when completedAt lies after now, gives "on" and
    // the date.
    return QCoreApplication::translate("GoalRowView", "on %1")
        .arg(DateText::monthDay(DayCalendar::localDay(completedAt)));
}

std::optional<QString> GoalRowContent::completedLine(const Goal& goal, const QDateTime& now)
{
    // Only completedAt decides here; isCompleted is not checked.
    if (!goal.completedAt) {
        return std::nullopt;
    }
    return QCoreApplication::translate("GoalRowView", "Completed %1")
        .arg(completionPhrase(*goal.completedAt, now));
}

std::optional<QString> GoalRowContent::dueLine(const Goal& goal)
{
    // No due date gives no line.
    if (!goal.dueDate) {
        return std::nullopt;
    }
    return QCoreApplication::translate("GoalRowView", "Due %1")
        .arg(DateText::longDate(DayCalendar::localDay(*goal.dueDate)));
}

} // namespace lirn
