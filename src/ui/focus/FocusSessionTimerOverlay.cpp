/*
 * Shows the current focus session as a floating timer in one of three pages, a small dot, a
 * compact pill or an expanded card, and paints its own round or rounded background beneath them.
 * Two flags, m_isExpanded and m_isCollapsedToDot, decide the state; setFlags is where they change,
 * and it animates the background, switches the page and emits displayStateChanged. The session
 * store's session, tick, distraction and habit-goal signals drive repaints and state changes. Each
 * state or size change posts a window resize through NotificationCenter, with the size worked out
 * by the static helpers. Idle time counted from the last interaction shrinks the pill to a dot on
 * a tick; hovering, tapping, a distraction or any control action brings it back.
 */
#include "ui/focus/FocusSessionTimerOverlay.h"

#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "stores/FocusSessionStore.h"
#include "stores/TaskStore.h"
#include "ui/components/Animations.h"
#include "ui/components/PointerTracker.h"
#include "ui/components/Theme.h"
#include "ui/focus/SessionTaskRow.h"
#include "ui/focus/TimerCardView.h"
#include "ui/focus/TimerCompactViews.h"

#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>

#include <algorithm>

namespace lirn {

namespace {

// The dot and the pill have fixed sizes; the card has a fixed width and a height from
// expandedHeight.
constexpr QSize kDotSize{28, 28};
constexpr QSize kCompactSize{180, 44};
constexpr int kExpandedWidth = 230;

// Chooses one of three colours by distraction kind; a kind outside the switch falls through to
// clear.
AdaptiveColor byDistraction(const DistractionState& distraction, const AdaptiveColor& warning,
                            const AdaptiveColor& distracted, const AdaptiveColor& clear)
{
    switch (distraction.kind) {
    case DistractionState::Kind::warning:
        return warning;
    case DistractionState::Kind::distracted:
        return distracted;
    case DistractionState::Kind::clear:
        break;
    }
    return clear;
}

// The pill and the card appear with this spring; the dot has its own.
Motion cardSpring()
{
    return Motion::withSpring(0.35, 0.78);
}

Motion dotSpring()
{
    return Motion::withSpring(0.4, 0.8);
}

} // namespace

// The task count and the extras matter only to the expanded state.
QSize FocusSessionTimerOverlay::windowSize(DisplayState state, int taskCount, const CardExtras& extras)
{
    switch (state) {
    case DisplayState::dot:
        return kDotSize;
    case DisplayState::compact:
        return kCompactSize;
    case DisplayState::expanded:
        return {kExpandedWidth, expandedHeight(taskCount, extras)};
    }
    return kCompactSize;
}

int FocusSessionTimerOverlay::expandedHeight(int taskCount, const CardExtras& extras)
{
    // Above the rows the card takes 174 px: its 38 px time stands on a 51 px line.
    const int rows = taskCount <= 0 ? 202 : 174 + SessionTaskRow::kHeight * std::min(taskCount, 5);
    // Each banner and the paused line add their own room, so a paused card with a reached goal
    // adds kBannerRoom + kPausedLineRoom.
    return rows + (extras.goalBanner ? TimerCardView::kBannerRoom : 0) +
           (extras.distractionBanner ? TimerCardView::kBannerRoom : 0) +
           (extras.pausedLine ? TimerCardView::kPausedLineRoom : 0);
}

FocusSessionTimerOverlay::CardExtras
FocusSessionTimerOverlay::cardExtras(const std::optional<FocusSession>& session,
                                     const DistractionState& distraction, bool habitGoalReached)
{
    // The distraction banner shows for both warning and distracted; the paused line needs a
    // session that is paused.
    return {.goalBanner = habitGoalReached,
            .distractionBanner = distraction.kind != DistractionState::Kind::clear,
            .pausedLine = session && session->isPaused};
}

// A distraction outranks a pause here: a paused session with a warning is amber, a distracted one
// red; without a distraction a paused session is amber and a running one green.
AdaptiveColor FocusSessionTimerOverlay::statusColor(const std::optional<FocusSession>& session,
                                                    const DistractionState& distraction)
{
    if (!session) {
        return Theme::kGreen;
    }
    return byDistraction(distraction, Theme::kAmber, Theme::kDangerRed,
                         session->isPaused ? Theme::kAmber : Theme::kGreen);
}

// Unlike statusColor, a pause outranks any distraction: a paused session's dot is always red.
AdaptiveColor FocusSessionTimerOverlay::dotColor(const std::optional<FocusSession>& session,
                                                 const DistractionState& distraction)
{
    if (!session) {
        return Theme::kGreen;
    }
    if (session->isPaused) {
        return Theme::kDangerRed;
    }
    return byDistraction(distraction, Theme::kAmber, Theme::kDangerRed, Theme::kGreen);
}

AdaptiveColor FocusSessionTimerOverlay::backgroundColor(const DistractionState& distraction)
{
    return byDistraction(distraction, Theme::kAmberTint, Theme::kDangerTint, Theme::kPanelBackground);
}

AdaptiveColor FocusSessionTimerOverlay::borderColor(const DistractionState& distraction)
{
    // Without a distraction the border takes the primary text colour, drawn faintly by paintEvent.
    return byDistraction(distraction, Theme::kAmber, Theme::kDangerRed, Theme::kPrimaryText);
}

AdaptiveColor FocusSessionTimerOverlay::distractionTextColor(const DistractionState& distraction)
{
    return byDistraction(distraction, Theme::kOrangeText, Theme::kDangerText, Theme::kPrimaryText);
}

// High ranks 0, medium 1, low 2; no priority ranks 3, after low.
int FocusSessionTimerOverlay::taskPriorityRank(const std::optional<AppTask::Priority>& priority)
{
    if (!priority) {
        return 3;
    }
    switch (*priority) {
    case AppTask::Priority::high:
        return 0;
    case AppTask::Priority::medium:
        return 1;
    case AppTask::Priority::low:
        return 2;
    }
    return 3;
}

// Reorders only and drops nothing; stable_sort keeps the store's order within one priority, so
// [low A, none B, high C, low D] becomes [C, A, D, B]. The five-row cap lives in expandedHeight.
QList<AppTask> FocusSessionTimerOverlay::visibleTasks(const QList<AppTask>& incompleteTasks)
{
    QList<AppTask> tasks = incompleteTasks;
    std::stable_sort(tasks.begin(), tasks.end(), [](const AppTask& a, const AppTask& b) {
        return taskPriorityRank(a.priority) < taskPriorityRank(b.priority);
    });
    return tasks;
}

FocusSessionTimerOverlay::FocusSessionTimerOverlay(QPointer<FocusSessionStore> focusSessionStore,
                                                   QPointer<TaskStore> taskStore, QWidget* parent)
    : QWidget(parent)
    , m_focusSessionStore(std::move(focusSessionStore))
    , m_taskStore(std::move(taskStore))
    , m_lastInteraction(Clock::now())
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Lets the widget receive hover events.
    setAttribute(Qt::WA_Hover);
    // Without a session the overlay is empty: the pointer passing over it changes nothing.
    m_pointer.setHoverCondition([this] { return hasSession(); });
    // Clicks count only with a session and only inside the widget's rect.
    m_pointer.takeClicks(
        [this](const QPoint& position) { return hasSession() && rect().contains(position); });
    connect(&m_pointer, &PointerTracker::hoveredChanged, this, &FocusSessionTimerOverlay::followHover);
    connect(&m_pointer, &PointerTracker::clicked, this, &FocusSessionTimerOverlay::handleTap);
    Theme::repaintOnAppearanceChange(this);
    // The card is not created here; showState builds it when the card opens and adds it to this
    // stack.
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_empty = new QWidget(this);
    m_dot = new TimerDotView(this);
    m_pill = new TimerPillView(this);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_dot);
    m_pages->addWidget(m_pill);

    // The session id, distraction and extras are read here without signals so that the follow
    // methods compare their first change against the real starting values.
    if (m_focusSessionStore) {
        const std::optional<FocusSession>& session = m_focusSessionStore->currentSession();
        m_sessionId = session ? std::optional(session->id) : std::nullopt;
        m_distraction = m_focusSessionStore->distractionState();
        m_cardExtras = cardExtras();
        connect(m_focusSessionStore, &FocusSessionStore::currentSessionChanged, this,
                &FocusSessionTimerOverlay::followSession);
        connect(m_focusSessionStore, &FocusSessionStore::timerTickChanged, this,
                &FocusSessionTimerOverlay::followTick);
        connect(m_focusSessionStore, &FocusSessionStore::distractionStateChanged, this,
                &FocusSessionTimerOverlay::followDistraction);
        const auto repaintMarks = [this] {
            m_pill->refresh();
            m_dot->update();
        };
        connect(m_focusSessionStore, &FocusSessionStore::habitGoalReachedChanged, this, repaintMarks);
        // A reached habit goal both repaints the marks and may resize an open card for its banner.
        connect(m_focusSessionStore, &FocusSessionStore::habitGoalReachedChanged, this,
                &FocusSessionTimerOverlay::followCardExtras);
        connect(m_focusSessionStore, &FocusSessionStore::showHabitGoalCelebrationChanged, this, repaintMarks);
    }
    if (m_taskStore) {
        // Seeded so handleTaskCountChange only reacts to real changes.
        m_taskCount = int(visibleTasks().size());
        connect(m_taskStore, &TaskStore::tasksChanged, this,
                &FocusSessionTimerOverlay::handleTaskCountChange);
    }
    showState();
}

FocusSessionTimerOverlay::DisplayState FocusSessionTimerOverlay::displayState() const
{
    // The dot flag wins over the expanded flag.
    if (m_isCollapsedToDot) {
        return DisplayState::dot;
    }
    return m_isExpanded ? DisplayState::expanded : DisplayState::compact;
}

FocusSessionStore* FocusSessionTimerOverlay::focusSessionStore() const
{
    return m_focusSessionStore;
}

TaskStore* FocusSessionTimerOverlay::taskStore() const
{
    return m_taskStore;
}

TimerCardView* FocusSessionTimerOverlay::cardView() const
{
    return m_card;
}

bool FocusSessionTimerOverlay::hasSession() const
{
    // False without a store as well as without a session.
    return m_focusSessionStore && m_focusSessionStore->currentSession();
}

QList<AppTask> FocusSessionTimerOverlay::visibleTasks() const
{
    return m_taskStore ? visibleTasks(m_taskStore->incompleteTasks()) : QList<AppTask>();
}

FocusSessionTimerOverlay::CardExtras FocusSessionTimerOverlay::cardExtras() const
{
    if (!m_focusSessionStore) {
        return {};
    }
    return cardExtras(m_focusSessionStore->currentSession(), m_focusSessionStore->distractionState(),
                      m_focusSessionStore->habitGoalReached());
}

void FocusSessionTimerOverlay::postWindowResize(DisplayState state)
{
    const bool expanded = state == DisplayState::expanded;
    // Tasks and extras are read fresh from the stores, and only for the expanded state.
    const int taskCount = expanded ? int(visibleTasks().size()) : 0;
    const QSize size = windowSize(state, taskCount, expanded ? cardExtras() : CardExtras());
    NotificationCenter::instance().postTimerWindowResize(expanded, size.width(), size.height());
}

void FocusSessionTimerOverlay::registerInteraction()
{
    // Restarts the idle clock that collapseIfIdle measures.
    m_lastInteraction = Clock::now();
    // Waking from the dot keeps the expanded flag and clears only the dot flag.
    if (m_isCollapsedToDot) {
        setFlags(m_isExpanded, false);
        postWindowResize(DisplayState::compact);
    }
}

bool FocusSessionTimerOverlay::isHovered() const
{
    return m_pointer.isHovered();
}

void FocusSessionTimerOverlay::handleHover(bool inside)
{
    // The tracker reports back through hoveredChanged, which reaches followHover.
    m_pointer.setHovered(inside);
}

void FocusSessionTimerOverlay::followHover(bool inside)
{
    // Runs before the session check because the target opacity depends on hover.
    animateBackground();
    // The pointer leaving once the session has ended only settles the look.
    if (!hasSession()) {
        return;
    }
    if (m_isCollapsedToDot && inside) {
        setFlags(m_isExpanded, false);
        postWindowResize(DisplayState::compact);
    }
    // Entering and leaving both restart the idle clock.
    registerInteraction();
}

void FocusSessionTimerOverlay::handleTap()
{
    // Without the dot, a tap toggles between pill and card.
    if (m_isCollapsedToDot) {
        // A tap on the dot opens the card directly.
        setFlags(true, false);
        postWindowResize(DisplayState::expanded);
    } else {
        const bool wasExpanded = m_isExpanded;
        setFlags(!wasExpanded, false);
        postWindowResize(wasExpanded ? DisplayState::compact : DisplayState::expanded);
    }
    // Runs after setFlags, so the dot flag is already cleared and this only restamps the time
    // instead of posting a compact size over the resize just sent.
    registerInteraction();
}

// Used when one session replaces another: any card or dot goes back to the pill.
void FocusSessionTimerOverlay::resetToCompact()
{
    setFlags(false, false);
    registerInteraction();
    postWindowResize(DisplayState::compact);
}

void FocusSessionTimerOverlay::collapseIfIdle()
{
    const double idleSeconds = m_lastInteraction.msecsTo(Clock::now()) / 1000.0;
    // Not while the pointer rests on the pill: the window would shrink from under it, the leave
    // would wake it at once, and it would flicker every few seconds.
    if (!m_isExpanded && !m_isCollapsedToDot && !isHovered() && idleSeconds >= kIdleSecondsToDot) {
        setFlags(false, true);
        postWindowResize(DisplayState::dot);
    }
}

void FocusSessionTimerOverlay::handleDistractionChange(const DistractionState&,
                                                       const DistractionState& newState)
{
    // Only a new warning or distraction wakes the dot, back to the pill; a return to clear changes
    // no state.
    if (newState.kind == DistractionState::Kind::clear || !m_isCollapsedToDot) {
        return;
    }
    setFlags(m_isExpanded, false);
    postWindowResize(DisplayState::compact);
    registerInteraction();
}

void FocusSessionTimerOverlay::handleTaskCountChange()
{
    const int count = int(visibleTasks().size());
    // A count equal to the last one posts nothing, so task edits that keep the count cause no
    // resize.
    if (count == m_taskCount) {
        return;
    }
    m_taskCount = count;
    if (m_isExpanded && hasSession()) {
        postWindowResize(DisplayState::expanded);
    }
}

void FocusSessionTimerOverlay::followCardExtras()
{
    const CardExtras extras = cardExtras();
    // Same pattern as the task count: the window is resized only while the card is open and the
    // extras differ.
    if (extras == m_cardExtras) {
        return;
    }
    m_cardExtras = extras;
    if (m_isExpanded && hasSession()) {
        postWindowResize(DisplayState::expanded);
    }
}

void FocusSessionTimerOverlay::collapseCard()
{
    // Closes the card to the pill and leaves the dot flag as it was.
    setFlags(false, m_isCollapsedToDot);
    postWindowResize(DisplayState::compact);
    registerInteraction();
}

void FocusSessionTimerOverlay::togglePause()
{
    if (!hasSession()) {
        return;
    }
    // hasSession has already proved the store and its current session exist.
    if (m_focusSessionStore->currentSession()->isPaused) {
        m_focusSessionStore->resumeSession();
    } else {
        m_focusSessionStore->pauseSession();
    }
    registerInteraction();
}

void FocusSessionTimerOverlay::stopSession()
{
    if (m_focusSessionStore) {
        m_focusSessionStore->stopSession();
    }
    // The interaction is registered even when there is no store.
    registerInteraction();
}

bool FocusSessionTimerOverlay::completeTask(const AppTask& task, const QUuid& sessionId)
{
    // After a sign-out or a user switch the stores are gone and the late step does nothing.
    if (!m_taskStore) {
        return false;
    }
    const bool completed = m_taskStore->completeTask(task, sessionId);
    // The session records the task only when the task store reports it completed.
    if (completed && m_focusSessionStore) {
        m_focusSessionStore->recordTaskCompleted(task.title);
    }
    registerInteraction();
    return completed;
}

void FocusSessionTimerOverlay::setFlags(bool expanded, bool collapsedToDot)
{
    // Unchanged flags do nothing: no animation, page switch or signal.
    if (m_isExpanded == expanded && m_isCollapsedToDot == collapsedToDot) {
        return;
    }
    m_isExpanded = expanded;
    m_isCollapsedToDot = collapsedToDot;
    animateBackground();
    showState();
    emit displayStateChanged();
}

void FocusSessionTimerOverlay::showState()
{
    // Without a session the card is deleted and the empty page shown; paintEvent then draws
    // nothing.
    if (!hasSession()) {
        delete m_card.data();
        m_pages->setCurrentWidget(m_empty);
        update();
        return;
    }
    const DisplayState state = displayState();
    // The card exists only while expanded, so every time the card opens it is built anew.
    if (state != DisplayState::expanded && m_card) {
        // A card opened again starts afresh, its rows included.
        delete m_card.data();
    }
    QWidget* page = nullptr;
    switch (state) {
    case DisplayState::dot:
        m_dot->appear(dotSpring());
        page = m_dot;
        break;
    case DisplayState::compact:
        m_pill->refresh();
        m_pill->appear(cardSpring());
        page = m_pill;
        break;
    case DisplayState::expanded:
        if (!m_card) {
            // The QPointer clears itself when the card is deleted, so the next expansion builds a
            // new one here.
            m_card = new TimerCardView(this, this);
            m_pages->addWidget(m_card);
        }
        m_card->appear(cardSpring());
        page = m_card;
        break;
    }
    m_pages->setCurrentWidget(page);
    update();
}

void FocusSessionTimerOverlay::followSession()
{
    const std::optional<FocusSession>& session =
        m_focusSessionStore ? m_focusSessionStore->currentSession() : std::optional<FocusSession>();
    const std::optional<QUuid> id = session ? std::optional(session->id) : std::nullopt;
    // Sorts the change into one of three transitions: id A to id B is a replacement, none to A an
    // appearance, A to none an end; the same id on both sides, as with pause and resume, only
    // refreshes.
    const bool replaced = m_sessionId && id && *m_sessionId != *id;
    const bool appeared = !m_sessionId && id;
    const bool ended = m_sessionId && !id;
    m_sessionId = id;
    if (replaced) {
        resetToCompact();
    }
    if (appeared || ended) {
        showState();
    }
    // Pause and resume change the colours and the card's controls.
    followCardExtras();
    m_pill->refresh();
    m_dot->update();
    if (m_card) {
        m_card->refresh();
    }
    update();
}

void FocusSessionTimerOverlay::followTick()
{
    // Checked first, so a collapse on this tick skips the time refresh below.
    collapseIfIdle();
    // Only the time texts change with a tick.
    if (m_isCollapsedToDot) {
        return;
    }
    if (m_isExpanded) {
        if (m_card) {
            m_card->refreshTime();
        }
    } else {
        m_pill->refreshTime();
    }
}

void FocusSessionTimerOverlay::followDistraction()
{
    // The earlier state is kept for handleDistractionChange before the store's new one replaces
    // it.
    const DistractionState old = m_distraction;
    m_distraction = m_focusSessionStore ? m_focusSessionStore->distractionState() : DistractionState();
    handleDistractionChange(old, m_distraction);
    followCardExtras();
    m_pill->refresh();
    m_dot->update();
    if (m_card) {
        m_card->refresh();
    }
    update();
}

qreal FocusSessionTimerOverlay::targetBackgroundOpacity() const
{
    // A hovered pill or dot is nearly opaque; the card stays at 0.82 whether hovered or not.
    return isHovered() && !m_isExpanded ? 0.96 : 0.82;
}

void FocusSessionTimerOverlay::animateBackground()
{
    // Animations::animateProperty drives the "backgroundOpacity" property, whose setter is
    // setBackgroundOpacity.
    Animations::animateProperty(this, "backgroundOpacity", targetBackgroundOpacity(),
                                Motion::withCurve(Motion::Curve::easeInOut, 0.12));
}

void FocusSessionTimerOverlay::setBackgroundOpacity(qreal opacity)
{
    m_backgroundOpacity = opacity;
    // Repaints each animation step so the surface follows the opacity.
    update();
}

QColor FocusSessionTimerOverlay::surfaceColor() const
{
    // The distraction tint is used for the pill and the card; the dot uses a fixed panel fill.
    return Theme::resolve(backgroundColor(m_distraction), m_backgroundOpacity);
}

void FocusSessionTimerOverlay::paintEvent(QPaintEvent*)
{
    // With no session the translucent widget paints nothing at all.
    if (!hasSession()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    QPainterPath shape;
    double borderOpacity = 0.25;
    QColor fill;
    if (m_isCollapsedToDot) {
        // The dot is a circle on the smaller side, centred in the bounds.
        const qreal side = std::min(bounds.width(), bounds.height());
        shape.addEllipse(QRectF(bounds.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
        fill = Theme::resolve(Theme::kPanelBackground, 0.85);
        borderOpacity = 0.2;
    } else {
        // The pill's 22 px radius is half its 44 px height, so its ends are fully round; the card
        // uses 16, and either is capped at half the smaller side.
        const qreal radius =
            std::min(m_isExpanded ? 16.0 : 22.0, std::min(bounds.width(), bounds.height()) / 2);
        shape.addRoundedRect(bounds, radius, radius);
        fill = surfaceColor();
    }
    painter.fillPath(shape, fill);
    // The 0.5 px border lies inside the shape.
    painter.setClipPath(shape);
    painter.setPen(QPen(Theme::resolve(borderColor(m_distraction), borderOpacity), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace lirn
