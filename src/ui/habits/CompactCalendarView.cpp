/*
 * Shows one month of a habit's completions. The header with the chevrons and title, and the
 * weekday letters, are laid out as widgets; the grid of day squares is painted below them.
 * refresh() rebuilds the day list (leading blanks, then dates) and reads the month's completed
 * days from the store. It also retitles the month, disables the next chevron in the current month
 * and fixes the height. It runs on construction, on a month change and on the store's
 * completionVersionChanged. Painting and click hit-testing both place squares through cellRect, so
 * a click lands on the square drawn under it. A click only asks the store to toggle; the grid
 * redraws when the store signals.
 */
#include "ui/habits/CompactCalendarView.h"

#include "core/DayCalendar.h"
#include "model/Appearance.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/IconButton.h"
#include "ui/components/PaintedMarks.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/habits/HabitChevron.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

namespace {

constexpr int kPadding = 12;
constexpr int kSpacing = 6;
constexpr int kButtonSide = 24;
constexpr qreal kCellRadius = 3;
constexpr qreal kRingWidth = 1.5;
constexpr qreal kFutureOpacity = 0.4;
constexpr qreal kDisabledChevronOpacity = 0.25;
constexpr qreal kCardRadius = 12;

// Both month chevrons share the button side and the faded look used when disabled.
IconButton* chevron(const QString& symbol, const QString& toolTip, QWidget* parent)
{
    return habitChevron(symbol, toolTip, kButtonSide, 11, kDisabledChevronOpacity, parent);
}

QColor dayColor(CompactCalendarView::DayFill fill, const QColor& habitColor)
{
    // notDone falls through to full grey; future days use the same grey at 0.4 opacity.
    switch (fill) {
    case CompactCalendarView::DayFill::future:
        return Theme::resolve(Theme::kCellGrey, kFutureOpacity);
    case CompactCalendarView::DayFill::done:
        return habitColor;
    case CompactCalendarView::DayFill::notDone:
        break;
    }
    return Theme::resolve(Theme::kCellGrey);
}

} // namespace

CompactCalendarView::CompactCalendarView(QPointer<HabitStore> habitStore, const Habit& habit, QWidget* parent)
    : QWidget(parent)
    , m_store(std::move(habitStore))
    , m_habit(habit)
{
    const QDate today = DayCalendar::today();
    // m_month is always the 1st. Stepping months from day 1 never clamps the day, and refresh
    // compares only year and month.
    m_month = QDate(today.year(), today.month(), 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* layout = BoxLayouts::column(this, {kPadding, kPadding, kPadding, kPadding}, kSpacing);
    auto* header = new QHBoxLayout;
    m_previous = chevron(QStringLiteral("chevron.left"), tr("Previous month"), this);
    m_next = chevron(QStringLiteral("chevron.right"), tr("Next month"), this);
    m_title = new StyledLabel(QString(), TextStyles::caption().withWeight(QFont::DemiBold), this);
    header->addWidget(m_previous);
    header->addStretch(1);
    header->addWidget(m_title);
    header->addStretch(1);
    header->addWidget(m_next);
    layout->addLayout(header);

    m_letters = new QWidget(this);
    // The letters use the same gap as the grid's columns, and each letter takes an equal share of
    // the width.
    auto* letters = BoxLayouts::row(m_letters, {}, kGap);
    // Fixed, Sunday first, as the grid below.
    for (const QString& letter : {tr("S"), tr("M"), tr("T"), tr("W"), tr("T"), tr("F"), tr("S")}) {
        auto* label = new StyledLabel(
            letter, TextStyles::plain(9, QFont::Medium).withColor(Theme::kSecondaryText), m_letters);
        label->setAlignment(Qt::AlignCenter);
        letters->addWidget(label, 1);
    }
    layout->addWidget(m_letters);
    // The stretch takes the remaining height, which is where paintEvent draws the grid.
    layout->addStretch(1);

    connect(m_previous, &QAbstractButton::clicked, this, [this] { changeMonth(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { changeMonth(1); });
    if (m_store) {
        connect(m_store, &HabitStore::completionVersionChanged, this, &CompactCalendarView::refresh);
    }
    Theme::repaintOnAppearanceChange(this);
    refresh();
}

QList<std::optional<QDate>> CompactCalendarView::daysInMonth(const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    if (!first.isValid()) {
        return {};
    }
    // One blank per weekday before the 1st. With a Sunday-first grid, a month starting on
    // Wednesday gets 3 blanks. A 31-day month then has 34 entries. An invalid month gives an empty
    // list.
    QList<std::optional<QDate>> days(DayCalendar::weekdayNumber(first) - 1, std::nullopt);
    for (int day = 0; day < first.daysInMonth(); ++day) {
        days.append(first.addDays(day));
    }
    return days;
}

CompactCalendarView::DayFill CompactCalendarView::fillFor(const QDate& day, const QDate& today,
                                                          const QSet<QDate>& completed)
{
    // The future check comes first, so a completion recorded after today still shows as future.
    if (day > today) {
        return DayFill::future;
    }
    return completed.contains(day) ? DayFill::done : DayFill::notDone;
}

void CompactCalendarView::changeMonth(int months)
{
    const QDate moved = m_month.addMonths(months);
    // A month outside QDate's range is ignored. This method does not stop at the current month;
    // only the disabled next chevron does.
    if (!moved.isValid()) {
        return;
    }
    m_month = moved;
    refresh();
}

void CompactCalendarView::toggleDay(const QDate& day)
{
    // Nothing happens without a store, or for a day after today. Today itself can be toggled.
    if (!m_store || day > DayCalendar::today()) {
        return;
    }
    // The store's version change redraws the grid.
    m_store->toggleCompletion(m_habit, DayCalendar::startOfDay(day));
}

void CompactCalendarView::refresh()
{
    m_days = daysInMonth(m_month);
    m_completed =
        m_store ? m_store->completedDaysInMonth(m_habit, DayCalendar::startOfDay(m_month)) : QSet<QDate>();
    m_title->setText(DateText::monthYear(m_month));
    const QDate today = DayCalendar::today();
    // Year and month are compared because m_month is pinned to the 1st and would not equal today's
    // date.
    const bool currentMonth = m_month.year() == today.year() && m_month.month() == today.month();
    m_next->setEnabled(!currentMonth);
    // The height follows the row count, which varies with the month, so the widget resizes on each
    // refresh.
    setFixedHeight(contentHeight());
    update();
}

int CompactCalendarView::gridTop() const
{
    // geometry().bottom() is inclusive, so +1 gives the first pixel below the letters. The result
    // is only correct once the layout has placed m_letters.
    return m_letters->geometry().bottom() + 1 + kSpacing;
}

QRectF CompactCalendarView::gridRect() const
{
    // Rows are rounded up: 34 entries give (34 + 6) / 7 = 5 rows.
    const int rows = int((m_days.size() + kColumns - 1) / kColumns);
    return QRectF(kPadding, gridTop(), width() - 2 * kPadding,
                  rows * kCellHeight + std::max(0, rows - 1) * kGap);
}

QRectF CompactCalendarView::cellRect(int index) const
{
    const QRectF grid = gridRect();
    // Six gaps are shared among seven columns. For example, at width 260 the grid is 236 wide, so
    // each cell is (236 − 18) / 7 ≈ 31.1.
    const qreal cellWidth = (grid.width() - (kColumns - 1) * kGap) / kColumns;
    const int row = index / kColumns;
    const int column = index % kColumns;
    return QRectF(grid.left() + column * (cellWidth + kGap), grid.top() + row * (kCellHeight + kGap),
                  cellWidth, kCellHeight);
}

QRectF CompactCalendarView::dayRect(const QDate& day) const
{
    // Only dates in m_days are found; a date from another month gives an empty rect.
    const qsizetype index = m_days.indexOf(std::optional<QDate>(day));
    return index < 0 ? QRectF() : cellRect(int(index));
}

int CompactCalendarView::contentHeight() const
{
    const int rows = int((m_days.size() + kColumns - 1) / kColumns);
    const int header = std::max(kButtonSide, m_title->sizeHint().height());
    const int grid = rows * kCellHeight + std::max(0, rows - 1) * kGap;
    // This follows the column layout from top to bottom: padding, header, spacing, letters,
    // spacing, grid, padding. It matches where gridTop puts the grid.
    return kPadding + header + kSpacing + m_letters->sizeHint().height() + kSpacing + grid + kPadding;
}

QSize CompactCalendarView::sizeHint() const
{
    return QSize(260, contentHeight());
}

void CompactCalendarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), kCardRadius, Theme::resolve(Theme::kTileFill));

    const QDate today = DayCalendar::today();
    const QColor habitColor = Theme::habitColor(m_habit.color);
    for (int i = 0; i < m_days.size(); ++i) {
        if (!m_days[i]) {
            continue;
        }
        const QDate day = *m_days[i];
        const QRectF cell = cellRect(i);
        const DayFill fill = fillFor(day, today, m_completed);
        fillRoundedRect(painter, cell, kCellRadius, dayColor(fill, habitColor));
        // Today is skipped here because it gets the ring below instead of the outline.
        if (fill == DayFill::notDone && day != today) {
            // The grey alone hardly stands out from the days to come or the card.
            const QColor edge = Theme::resolve(Theme::kControlOutline);
            strokeRoundedRect(painter, cell.adjusted(0.5, 0.5, -0.5, -0.5), kCellRadius - 0.5, QPen(edge, 1));
            PaintedMarks::record(painter, cell, edge, QStringLiteral("day not done"));
        } else if (fill == DayFill::done) {
            // A pale habit colour takes the outline's edge, to stand out from the card all the same.
            const std::optional<QColor> edge =
                Theme::edgeFor(habitColor, Theme::kCardFill, currentAppearance());
            // Without an edge, the done square is drawn as fill only, and the mark is recorded in
            // the habit colour.
            if (edge) {
                strokeRoundedRect(painter, cell.adjusted(0.5, 0.5, -0.5, -0.5), kCellRadius - 0.5,
                                  QPen(*edge, 1));
            }
            PaintedMarks::record(painter, cell, edge.value_or(habitColor), QStringLiteral("day done"));
        }
        if (day == today) {
            // Half the ring width is inset so the ring stays inside the square.
            const qreal inset = kRingWidth / 2;
            strokeRoundedRect(painter, cell.adjusted(inset, inset, -inset, -inset), kCellRadius,
                              QPen(habitColor, kRingWidth));
        }
    }
}

void CompactCalendarView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    for (int i = 0; i < m_days.size(); ++i) {
        // Blanks are skipped. A left click that hits no square is consumed without reaching the
        // base class.
        if (m_days[i] && cellRect(i).contains(event->position())) {
            toggleDay(*m_days[i]);
            return;
        }
    }
}

} // namespace lirn
