/*
 * Shows one habit row. Its display comes from a State snapshot read from the habit store on
 * construction and again on each completionVersionChanged. The check box toggles today's
 * completion through the store, and the row changes only when the store signals. Clicks elsewhere
 * go through the PointerTracker to the context's showHabitDetail. The tick animates in when the
 * habit becomes done, or is set at once for a drag copy.
 */
#include "ui/habits/CompactHabitRow.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/CheckBox.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/habits/WeekDotGrid.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr qreal kHoverOpacity = 0.3;
constexpr int kDaysPerWeek = 7;

} // namespace

// automatic is true only when done is. weekDays always holds seven entries, asked at the start of
// each day from Sunday. An invalid day makes all seven false. For example, on a Wednesday, index 3
// is today.
CompactHabitRow::State CompactHabitRow::State::read(const HabitStore& store, const Habit& habit,
                                                    const QDateTime& now)
{
    State state;
    state.done = store.isCompleted(habit, now);
    state.automatic = state.done && store.isAutoCompletedToday(habit);
    const QDate today = DayCalendar::localDay(now);
    const QDate sunday = today.isValid() ? DayCalendar::startOfWeek(today) : QDate();
    for (int i = 0; i < kDaysPerWeek; ++i) {
        state.weekDays.append(sunday.isValid() &&
                              store.isCompleted(habit, DayCalendar::startOfDay(sunday.addDays(i))));
    }
    // The count and goal come from the store's week progress, not from counting weekDays.
    const HabitStore::WeekProgress week = store.completedDaysInWeek(habit, now);
    state.weekCount = week.completedDays;
    state.weeklyGoal = week.weeklyFrequencyGoal;
    state.momentum = store.momentum(habit);
    return state;
}

QString CompactHabitRow::State::countText() const
{
    return QStringLiteral("%1/%2").arg(weekCount).arg(weeklyGoal);
}

CompactHabitRow::CompactHabitRow(const ViewContext& context, const Habit& habit, bool isDragging,
                                 QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_habit(habit)
    , m_isDragging(isDragging)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* layout = BoxLayouts::row(this, {0, 10, 0, 10}, 0);
    m_check = new CheckBox(CheckBox::Look::row, QString(), this);
    // The box and the week dots both take the habit's own colour.
    m_check->setTint(CheckBox::Tint::of(color(habit.color)));
    layout->addWidget(m_check);

    auto* info = BoxLayouts::row(nullptr, {10, 0, 16, 0}, 8);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    m_name = new StyledLabel(habit.name,
                             TextStyles::plain(12, QFont::Medium).withColor(Theme::kSecondaryText), this);
    m_bolt = new SymbolView(QStringLiteral("bolt.fill"), 9, Theme::kAmber, this);
    m_bolt->setToolTip(tr("Completed from focus time"));
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_bolt);
    nameRow->addStretch(1);
    text->addLayout(nameRow);
    // The dots and the badge start empty or at their default; refresh fills them from the store.
    m_dots = new WeekDotGrid({}, color(habit.color), this);
    text->addWidget(m_dots);
    info->addLayout(text, 1);
    info->addStretch(0);
    m_badge = new MomentumBadge(MomentumState::building, this);
    m_count = new StyledLabel(QString(), TextStyles::monoCaptionStyle(), this);
    info->addWidget(m_badge);
    info->addWidget(m_count);
    info->addWidget(new SymbolView(QStringLiteral("chevron.right"), 9, Theme::kMutedText, this));
    layout->addLayout(info, 1);

    connect(m_check, &QAbstractButton::clicked, this, &CompactHabitRow::toggleToday);
    // A single click opens the detail; the second press of a double click must not close it again.
    m_pointer.takeClicks({}, PointerTracker::DoubleClick::swallowed);
    connect(&m_pointer, &PointerTracker::clicked, this,
            [this] { m_context.actions.showHabitDetail(m_habit); });
    // Without a store, refresh returns at once and the row keeps its initial look.
    if (m_context.habitStore) {
        connect(m_context.habitStore, &HabitStore::completionVersionChanged, this, &CompactHabitRow::refresh);
    }
    Theme::repaintOnAppearanceChange(this);
    refresh();
}

void CompactHabitRow::toggleToday()
{
    HabitStore* store = m_context.habitStore;
    if (!store) {
        return;
    }
    // The choice is based on the store's answer for now, not on the row's cached state, which may
    // be stale.
    if (store->isCompleted(m_habit, Clock::now())) {
        store->uncompleteToday(m_habit);
    } else {
        store->completeToday(m_habit);
    }
}

void CompactHabitRow::refresh()
{
    if (!m_context.habitStore) {
        return;
    }
    // Both are captured before m_state is replaced. first is true only on the first read, because
    // read always fills seven week days.
    const bool wasDone = m_state.done;
    const bool first = m_state.weekDays.isEmpty();
    m_state = State::read(*m_context.habitStore, m_habit, Clock::now());
    m_check->setChecked(m_state.done);
    m_check->setToolTip(m_state.done ? tr("Mark incomplete") : tr("Mark complete"));
    m_check->setAccessibleName(m_check->toolTip());
    m_bolt->setVisible(m_state.automatic);
    m_dots->setWeekDays(m_state.weekDays);
    m_badge->setState(m_state.momentum);
    m_count->setText(m_state.countText());
    // The tick animates on the first read if the habit is already done, or when it goes from not
    // done to done. A habit that stays done does not replay the animation.
    if (m_state.done && (first || !wasDone)) {
        drawCheckIn();
    }
}

void CompactHabitRow::drawCheckIn()
{
    // A drag copy shows the finished tick at once instead of animating.
    if (m_isDragging) {
        m_check->setTickProgress(1);
        return;
    }
    m_check->drawTickIn();
}

void CompactHabitRow::paintEvent(QPaintEvent*)
{
    // Nothing is painted until hover has begun. After that, the tracker's wash is drawn at up to
    // 0.3 opacity.
    if (hoverProgress() <= 0) {
        return;
    }
    QPainter(this).fillRect(rect(), m_pointer.hoverWash(kHoverOpacity));
}

} // namespace lirn
