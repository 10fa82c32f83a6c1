#pragma once

#include "model/Goal.h"
#include "ui/components/IconButton.h"
#include "ui/components/ViewContext.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace lirn {

class DraggableList;
class GoalCardView;
class StyledLabel;
class SymbolView;

// The body of the dashboard's goals section: the active or the completed goals as cards the user
// re-orders by dragging, with a button that switches between the two lists. The cards are kept by
// goal id while their goal stays listed, so a row's own state survives changes to the stores.
class GoalsSectionView : public QWidget
{
    Q_OBJECT

public:
    explicit GoalsSectionView(const ViewContext& context, QWidget* parent = nullptr);

    // The goals of the store whose completion equals showCompleted, in store order.
    static QList<Goal> visibleGoals(const QList<Goal>& goals, bool showCompleted);

    bool showsCompleted() const { return m_showCompleted; }
    void setShowCompleted(bool showCompleted);

    StyledLabel* statusLabel() const { return m_status; }
    QAbstractButton* switchButton() const { return m_switch; }
    QWidget* emptyState() const { return m_empty; }
    StyledLabel* emptyLabel() const { return m_emptyLabel; }
    SymbolView* emptySymbol() const { return m_emptySymbol; }
    DraggableList* list() const { return m_list; }
    // The card shown for a goal; null when the goal is not listed.
    GoalCardView* card(const QUuid& goalId) const;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    QWidget* rowFor(int index, bool isDragging);
    void reorder(const QStringList& keys);
    void refresh();
    void refreshHeader();

    ViewContext m_context;
    bool m_showCompleted = false;
    QList<Goal> m_visible;
    QHash<QString, QPointer<GoalCardView>> m_cards;
    // Holds the kept cards while the list rebuilds its rows.
    QWidget* m_stash = nullptr;
    StyledLabel* m_status = nullptr;
    IconButton* m_switch = nullptr;
    QWidget* m_empty = nullptr;
    SymbolView* m_emptySymbol = nullptr;
    StyledLabel* m_emptyLabel = nullptr;
    DraggableList* m_list = nullptr;
};

} // namespace lirn
