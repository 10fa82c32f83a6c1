#pragma once

#include <QHash>
#include <QUuid>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace lirn {

class FocusSessionTimerOverlay;
class SessionTaskRow;
class StyledLabel;

// The card's open tasks: "Tasks · N" and the rows by priority, or "No tasks remaining". Rows are
// kept by task id while their task stays listed, so a tick-off in progress survives a refresh;
// beyond five rows the list scrolls, its overlay bar in a strip the card gives from its padding, and
// an edge beyond which more rows lie fades into the card.
class TimerTaskSection : public QWidget
{
    Q_OBJECT

public:
    TimerTaskSection(FocusSessionTimerOverlay* overlay, QWidget* parent);

    // Follows the task store: adds, updates, re-orders and drops rows.
    void refresh();

    StyledLabel* countLabel() const { return m_count; }
    StyledLabel* emptyLabel() const { return m_empty; }
    // The rows in list order.
    QList<SessionTaskRow*> rows() const;
    SessionTaskRow* rowFor(const QUuid& taskId) const { return m_rows.value(taskId); }
    // Whether more rows lie above or below what the list shows.
    bool hasMoreAbove() const;
    bool hasMoreBelow() const;

    // How deep an edge with more rows beyond it fades.
    static constexpr int kFadeDepth = 24;

private:
    FocusSessionTimerOverlay* m_overlay;
    StyledLabel* m_count = nullptr;
    QWidget* m_separatorDot = nullptr;
    StyledLabel* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QHash<QUuid, SessionTaskRow*> m_rows;
};

} // namespace lirn
