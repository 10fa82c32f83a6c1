#pragma once

#include "model/Habit.h"
#include "ui/components/ViewContext.h"

#include <QList>
#include <QWidget>

class QAbstractButton;

namespace lirn {

class DraggableList;
class StyledLabel;

// The dashboard's habits: up to five rows in a card that re-orders by dragging, "+ N more" under
// it from the sixth habit on, and an empty state with "Create Habit" while there is none.
class HabitsSectionView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kVisibleRows = 5;

    explicit HabitsSectionView(const ViewContext& context, QWidget* parent = nullptr);

    // The first five of the store's habits.
    static QList<Habit> visibleHabits(const QList<Habit>& habits);
    // "+ 1 more" from six habits on; empty below.
    static QString hiddenCaption(qsizetype habitCount);

    const QList<Habit>& shownHabits() const { return m_visible; }
    QWidget* emptyState() const { return m_empty; }
    QWidget* listCard() const { return m_card; }
    DraggableList* list() const { return m_list; }
    StyledLabel* moreCaption() const { return m_more; }
    QAbstractButton* createButton() const { return m_create; }

    // The list's drop: the shown habits' ids in their new order to the store.
    void reorder(const QStringList& newOrder);

private:
    QWidget* buildEmptyState();
    QWidget* buildList();
    QWidget* buildRow(int index, bool isDragging, bool isLast);
    void refresh();

    ViewContext m_context;
    QList<Habit> m_visible;
    QWidget* m_empty = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_card = nullptr;
    DraggableList* m_list = nullptr;
    StyledLabel* m_more = nullptr;
    QAbstractButton* m_create = nullptr;
};

} // namespace lirn
