#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"
#include "model/FocusSession.h"
#include "stores/DistractionState.h"
#include "ui/components/PointerTracker.h"

#include <QDateTime>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace lirn {

class FocusSessionStore;
class TaskStore;
class TimerCardView;
class TimerDotView;
class TimerPillView;

// What the timer's card shows between its header and its controls besides the time: each takes
// room of its own, so that the task rows keep theirs.
struct TimerCardExtras
{
    bool goalBanner = false;
    bool distractionBanner = false;
    bool pausedLine = false;

    bool operator==(const TimerCardExtras&) const = default;
};

// The floating timer's content for the running focus session: a 28 px dot after 5 s without
// interaction, the 180 × 44 pill every session starts in, and the 230 px card with the controls
// and the open tasks. Hover and tap belong to the whole overlay (labels pass clicks on, buttons
// keep theirs). It never sizes its window: it asks the shell with "TimerWindowResize". Without a
// current session it is empty and posts nothing.
class FocusSessionTimerOverlay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)

public:
    enum class DisplayState
    {
        dot,
        compact,
        expanded,
    };

    static constexpr double kIdleSecondsToDot = 5.0;

    using CardExtras = TimerCardExtras;

    // The window size asked for in a state, with taskCount listed tasks for the card.
    static QSize windowSize(DisplayState state, int taskCount, const CardExtras& extras = {});
    // 202 without tasks, else 174 + 32 per task up to five (the list scrolls beyond), plus the
    // room of the banners and the paused line shown.
    static int expandedHeight(int taskCount, const CardExtras& extras = {});
    static CardExtras cardExtras(const std::optional<FocusSession>& session,
                                 const DistractionState& distraction, bool habitGoalReached);
    static AdaptiveColor statusColor(const std::optional<FocusSession>& session,
                                     const DistractionState& distraction);
    // Unlike statusColor, a paused session is red here, tested before the distraction.
    static AdaptiveColor dotColor(const std::optional<FocusSession>& session,
                                  const DistractionState& distraction);
    static AdaptiveColor backgroundColor(const DistractionState& distraction);
    static AdaptiveColor borderColor(const DistractionState& distraction);
    // The distraction's texts (the app's name, the countdown) on the background above.
    static AdaptiveColor distractionTextColor(const DistractionState& distraction);
    // High, medium, low, then none; equal ranks keep the store's order.
    static int taskPriorityRank(const std::optional<AppTask::Priority>& priority);
    static QList<AppTask> visibleTasks(const QList<AppTask>& incompleteTasks);

    FocusSessionTimerOverlay(QPointer<FocusSessionStore> focusSessionStore, QPointer<TaskStore> taskStore,
                             QWidget* parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    bool isHovered() const;
    bool isCollapsedToDot() const { return m_isCollapsedToDot; }
    const QDateTime& lastInteraction() const { return m_lastInteraction; }
    DisplayState displayState() const;
    bool hasSession() const;
    QList<AppTask> visibleTasks() const;
    CardExtras cardExtras() const;
    FocusSessionStore* focusSessionStore() const;
    TaskStore* taskStore() const;

    void postWindowResize(DisplayState state);
    void registerInteraction();
    void handleHover(bool inside);
    void handleTap();
    void resetToCompact();
    void collapseIfIdle();
    void handleDistractionChange(const DistractionState& oldState, const DistractionState& newState);
    void handleTaskCountChange();
    // The card's controls.
    void collapseCard();
    void togglePause();
    void stopSession();
    // A task ticked off in the card: true when the store stored it as completed, and only then
    // is the completion recorded in the session's events.
    bool completeTask(const AppTask& task, const QUuid& sessionId);

    TimerDotView* dotView() const { return m_dot; }
    TimerPillView* pillView() const { return m_pill; }
    // Present only while the card shows.
    TimerCardView* cardView() const;

    qreal backgroundOpacity() const { return m_backgroundOpacity; }
    // The pill's or card's fill as painted now, its opacity included.
    QColor surfaceColor() const;
    void setBackgroundOpacity(qreal opacity);

signals:
    void displayStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followHover(bool inside);
    void setFlags(bool expanded, bool collapsedToDot);
    void showState();
    void followSession();
    void followTick();
    void followDistraction();
    // The card's height follows its banners and paused line while it shows.
    void followCardExtras();
    void animateBackground();
    qreal targetBackgroundOpacity() const;

    QPointer<FocusSessionStore> m_focusSessionStore;
    QPointer<TaskStore> m_taskStore;
    PointerTracker m_pointer{this};
    bool m_isExpanded = false;
    bool m_isCollapsedToDot = false;
    QDateTime m_lastInteraction;
    std::optional<QUuid> m_sessionId;
    DistractionState m_distraction;
    int m_taskCount = 0;
    CardExtras m_cardExtras;
    qreal m_backgroundOpacity = 0.82;

    QStackedLayout* m_pages = nullptr;
    QWidget* m_empty = nullptr;
    TimerDotView* m_dot = nullptr;
    TimerPillView* m_pill = nullptr;
    QPointer<TimerCardView> m_card;
};

} // namespace lirn
