#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"
#include "model/Goal.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lirn {

// What a goal row shows, worked out from the goal, the task list and the current instant.
class GoalRowContent
{
public:
    struct Progress
    {
        qsizetype completed = 0;
        qsizetype total = 0;

        // 0 without linked tasks.
        double fraction() const;
        // "2/5"
        QString countText() const;

        bool operator==(const Progress&) const = default;
    };

    struct DueLabel
    {
        QString text;
        AdaptiveColor color;

        bool operator==(const DueLabel&) const = default;
    };

    // The tasks naming the goal that are not deleted, open and completed, in list order.
    static QList<AppTask> linkedTasks(const QList<AppTask>& tasks, const QUuid& goalId);
    static Progress progress(const QList<AppTask>& tasks, const QUuid& goalId);

    // The header's due text for a goal stored as open: the status label in its accent colour, or
    // else the abbreviated due date in the secondary grey. Nothing for a completed goal or one
    // without a due date.
    static std::optional<DueLabel> dueLabel(const Goal& goal, const QDateTime& now);

    // "today", "yesterday" or "on Mar 3", by the local calendar.
    static QString completionPhrase(const QDateTime& completedAt, const QDateTime& now);
    // The details of a completed goal: "Completed today", "Due January 5, 2025".
    static std::optional<QString> completedLine(const Goal& goal, const QDateTime& now);
    static std::optional<QString> dueLine(const Goal& goal);
};

} // namespace lirn
