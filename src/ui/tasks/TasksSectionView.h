#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"
#include "model/Goal.h"
#include "ui/components/ViewContext.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace lirn {

class DraggableList;
class EmptyTasksView;
class StyledLabel;
class TaskFilterState;
class TaskRowView;

// The body of the dashboard's tasks section: which filter is in force and the filter button over
// the first ten matching tasks in a re-orderable card, a caption for the rest, or a grey line when
// nothing matches. The section owns the filter; the filter panel edits it in place.
class TasksSectionView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxShownRows = 10;

    // What the header says about the filter: a symbol or a goal's dot, then a text.
    struct FilterLabel
    {
        QString symbol;
        // The goal's colour text, for its dot.
        std::optional<QString> dotColor;
        QString text;
        AdaptiveColor color;

        bool operator==(const FilterLabel&) const = default;
    };

    // The open or the completed tasks, in the store's order, narrowed by the day (the due day, or
    // the creation day of a task without a due date, in local time), the goal and the tag (exact).
    static QList<AppTask> filteredTasks(const QList<AppTask>& tasks, const TaskFilterState& filter);
    // The first case that applies: the day, a goal that exists, the tag, else the status word.
    static FilterLabel filterLabel(const TaskFilterState& filter, const QList<Goal>& goals);
    static bool isAnyFilterActive(const TaskFilterState& filter);
    // "n more" for the tasks past the first ten; none when all are shown.
    static std::optional<QString> moreCaption(qsizetype matching);

    explicit TasksSectionView(const ViewContext& context, QWidget* parent = nullptr);

    TaskFilterState* filter() const { return m_filter; }
    // Reads the stores and the filter again; called on every change of them.
    void refresh();

    // What is on screen now.
    QList<TaskRowView*> rows() const;
    const FilterLabel& shownFilterLabel() const { return m_label; }
    QAbstractButton* filterButton() const;
    DraggableList* list() const { return m_list; }
    // The caption's text; empty while it is hidden.
    QString captionText() const;
    EmptyTasksView* emptyView() const { return m_empty; }
    // The separators under the shown rows, in order (the last row has none).
    QList<bool> separators() const;

private:
    QWidget* rowContent(int index, bool isDragging, bool isLast);
    TaskRowView* buildRow(const AppTask& task);
    std::optional<Goal> goalOf(const AppTask& task) const;
    void reorder(const QStringList& keys);

    ViewContext m_context;
    TaskFilterState* m_filter;
    QWidget* m_header;
    QWidget* m_card;
    DraggableList* m_list;
    StyledLabel* m_caption;
    QWidget* m_captionBox;
    EmptyTasksView* m_empty;
    // Rows out of the list while it rebuilds or drags one.
    QWidget* m_parking;
    QList<AppTask> m_shown;
    QHash<QUuid, QPointer<TaskRowView>> m_rows;
    FilterLabel m_label;
};

} // namespace lirn
