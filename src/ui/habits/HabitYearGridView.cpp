/*
 * Lays out one year of a habit as columns of seven-day weeks, reads that year's completed days
 * from the store, and paints them through a child canvas in a scroll area whose bars are hidden.
 * load() is the single place that rebuilds the weeks, re-reads completions, refreshes the year
 * label and both buttons, and resizes and repaints the canvas. The constructor, setYear and the
 * store's completion signal all go through it. The canvas holds a reference to this view and reads
 * weeks, completed days and year from it on each paint, so the two cannot disagree.
 */
#include "ui/habits/HabitYearGridView.h"

#include "core/DayCalendar.h"
#include "model/Appearance.h"
#include "stores/HabitStore.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Fonts.h"
#include "ui/components/IconButton.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/habits/HabitChevron.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kHabitYearGridViewDaysPerWeek = 7;
constexpr int kHabitYearGridViewButtonSide = 22;
constexpr qreal kHabitYearGridViewCellRadius = 2;
constexpr qreal kHabitYearGridViewFutureOpacity = 0.08;

IconButton* habitYearGridViewChevron(const QString& symbol, const QString& toolTip, QWidget* parent)
{
    // Both header chevrons share one look; only the symbol and the tool tip differ.
    return habitChevron(symbol, toolTip, kHabitYearGridViewButtonSide, 10, 0.3, parent);
}

int currentYear()
{
    // This is read again on every call, so the forward limit follows the calendar if the year
    // turns while the view is open.
    return DayCalendar::today().year();
}

} // namespace

HabitYearGridView::HabitYearGridView(QPointer<HabitStore> habitStore, const Habit& habit, QWidget* parent)
    : QWidget(parent)
    , m_store(std::move(habitStore))
    , m_habit(habit)
    , m_year(currentYear())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = BoxLayouts::column(this, {}, 8);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    m_back = habitYearGridViewChevron(QStringLiteral("chevron.left"), tr("Previous year"), this);
    m_forward = habitYearGridViewChevron(QStringLiteral("chevron.right"), tr("Next year"), this);
    m_yearLabel = new StyledLabel(QString(), TextStyles::plain(12, QFont::DemiBold), this);
    m_yearLabel->setMinimumWidth(36);
    m_yearLabel->setAlignment(Qt::AlignCenter);
    header->addWidget(m_back);
    header->addWidget(m_yearLabel);
    header->addWidget(m_forward);
    header->addStretch(1);
    layout->addLayout(header);

    // The canvas is created without a parent; setWidget hands it to the scroll area, which takes
    // ownership of it.
    m_canvas = new YearGridCanvas(*this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    // The scroll area fills its widget's background; the panel's shows through instead.
    m_canvas->setAutoFillBackground(false);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The canvas height comes only from constants (10 + 4 + 7 × 9 + 6 × 2 = 89), so it never
    // changes with the year and can be fixed once. Only the width follows the week count.
    m_scroll->setFixedHeight(m_canvas->sizeHint().height());
    layout->addWidget(m_scroll);

    connect(m_back, &QAbstractButton::clicked, this, [this] {
        // The limits are checked again here, so a click that arrives anyway never steps past the
        // creation year or the current year.
        if (canGoBack()) {
            setYear(m_year - 1);
        }
    });
    connect(m_forward, &QAbstractButton::clicked, this, [this] {
        if (canGoForward()) {
            setYear(m_year + 1);
        }
    });
    // Without a store there is no connection, and every shown year has no completed days.
    if (m_store) {
        connect(m_store, &HabitStore::completionVersionChanged, this, &HabitYearGridView::load);
    }
    // Runs once here so the label, the button states and the canvas size are in place before the
    // first show.
    load();
}

QList<HabitYearGridView::Week> HabitYearGridView::buildWeeks(int year)
{
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    // A year outside QDate's range gives no columns, and the canvas width then comes out as 0.
    if (!first.isValid() || !last.isValid()) {
        return {};
    }
    // Moves back weekdayNumber − 1 days. With Sunday numbered 1, a January 1 numbered 4 starts the
    // grid three days earlier.
    const QDate start = first.addDays(-(DayCalendar::weekdayNumber(first) - 1));
    // Moves forward 7 − weekdayNumber days. A December 31 numbered 3 extends the grid by four
    // days.
    const QDate end = last.addDays(kHabitYearGridViewDaysPerWeek - DayCalendar::weekdayNumber(last));
    QList<Week> weeks;
    // Each pass adds one full week. The padding days make 53 or 54 columns; a leap year that
    // starts on a Saturday reaches 6 + 366 + 6 = 378 days, which is 54 weeks.
    for (QDate day = start; day <= end; day = day.addDays(kHabitYearGridViewDaysPerWeek)) {
        Week week;
        for (int offset = 0; offset < kHabitYearGridViewDaysPerWeek; ++offset) {
            week.append(day.addDays(offset));
        }
        weeks.append(week);
    }
    return weeks;
}

std::optional<QString> HabitYearGridView::monthLabel(const Week& week, int year)
{
    for (const std::optional<QDate>& day : week) {
        // Only a 1st of this year counts, so the next year's January 1 in the last column gets no
        // label.
        if (day && day->year() == year && day->day() == 1) {
            return QString::number(day->month());
        }
    }
    return std::nullopt;
}

HabitYearGridView::CellFill HabitYearGridView::cellFill(const QDate& day, int year, const QDate& today,
                                                        const QSet<QDate>& completed)
{
    // Padding days from the neighbouring years in the first and last columns are neither filled
    // nor outlined.
    if (day.year() != year) {
        return CellFill::clear;
    }
    // Completion is tested before the future check, so a completion stored for a later date still
    // paints as done.
    if (completed.contains(day)) {
        return CellFill::done;
    }
    // Today without a completion counts as empty, with the outline, not as a faint future day.
    return day > today ? CellFill::future : CellFill::empty;
}

void HabitYearGridView::setYear(int year)
{
    // Stepping to the same year returns before the store is read again.
    if (year == m_year) {
        return;
    }
    m_year = year;
    load();
}

bool HabitYearGridView::canGoBack() const
{
    const QDate created = DayCalendar::localDay(m_habit.createdAt);
    // An invalid creation day disables stepping back; otherwise the earliest year reachable is the
    // year of creation, in local time.
    return created.isValid() && created.year() < m_year;
}

bool HabitYearGridView::canGoForward() const
{
    return m_year < currentYear();
}

void HabitYearGridView::load()
{
    m_weeks = buildWeeks(m_year);
    // Without a store every past day falls through to empty.
    m_completed = m_store ? m_store->completedDaysInYear(m_habit, m_year) : QSet<QDate>();
    m_yearLabel->setText(QString::number(m_year));
    m_back->setEnabled(canGoBack());
    m_forward->setEnabled(canGoForward());
    // The scroll area keeps its widget at whatever size it is given, so the width (53 columns: 53
    // × 9 + 52 × 2 = 581; 54 columns: 592) is set again on each load.
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
}

std::optional<AdaptiveColor> HabitYearGridView::cellEdge(CellFill fill)
{
    // Only an undone past day gets an edge; every other fill is painted flat.
    if (fill == CellFill::empty) {
        return Theme::kControlOutline;
    }
    return std::nullopt;
}

YearGridCanvas::YearGridCanvas(const HabitYearGridView& grid, QWidget* parent)
    : QWidget(parent)
    , m_grid(grid)
{
    // Colours are resolved inside paintEvent, so a repaint alone picks up a new appearance.
    Theme::repaintOnAppearanceChange(this);
}

QSize YearGridCanvas::sizeHint() const
{
    const int columns = int(m_grid.weeks().size());
    // The gaps sit only between columns, so n columns take n × 11 − 2 pixels, and none take 0.
    const int width = columns * HabitYearGridView::kCell + std::max(0, columns - 1) * HabitYearGridView::kGap;
    const int height = HabitYearGridView::kMonthRowHeight + HabitYearGridView::kRowsGap +
                       kHabitYearGridViewDaysPerWeek * HabitYearGridView::kCell +
                       (kHabitYearGridViewDaysPerWeek - 1) * HabitYearGridView::kGap;
    return QSize(width, height);
}

QRect YearGridCanvas::cellRect(int week, int position)
{
    constexpr int step = HabitYearGridView::kCell + HabitYearGridView::kGap;
    const int top = HabitYearGridView::kMonthRowHeight + HabitYearGridView::kRowsGap;
    // Rows start below the month row and its gap. Week 2 at position 3 gives x = 22, y = 14 + 33 =
    // 47, and a 9 × 9 square.
    return QRect(week * step, top + position * step, HabitYearGridView::kCell, HabitYearGridView::kCell);
}

void YearGridCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(Fonts::font(8, QFont::Medium));
    // Read once: a year has hundreds of cells.
    const Appearance appearance = currentAppearance();
    const QColor labelColor = Theme::resolve(Theme::kMutedText, appearance);
    const QColor done = Theme::resolve(Theme::kGreen, appearance);
    const QColor future = Theme::resolve(Theme::kGreen, appearance, kHabitYearGridViewFutureOpacity);
    const QColor empty = Theme::resolve(Theme::kControlFill, appearance);
    // Today is read on each paint, so the border between empty and future days moves with the next
    // repaint.
    const QDate today = DayCalendar::today();
    const int year = m_grid.year();
    const QList<HabitYearGridView::Week>& weeks = m_grid.weeks();
    const QSet<QDate>& completed = m_grid.completedDays();
    // Only the columns that the scroll area shows.
    constexpr int step = HabitYearGridView::kCell + HabitYearGridView::kGap;
    // The exposed rect is mapped to columns of 11 pixels, and one more column is added on the
    // right for a partly covered week. A rect from 100 to 200 paints columns 9 to 19. With no
    // weeks, lastColumn is −1 and nothing is drawn.
    const int firstColumn = std::max(0, event->rect().left() / step);
    const int lastColumn = std::min(int(weeks.size()) - 1, event->rect().right() / step + 1);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const HabitYearGridView::Week& week = weeks[column];
        if (const std::optional<QString> label = HabitYearGridView::monthLabel(week, year)) {
            painter.setPen(labelColor);
            // At its natural width: it may run over the next columns.
            painter.drawText(QRect(column * step, 0, 40, HabitYearGridView::kMonthRowHeight),
                             Qt::AlignLeft | Qt::AlignTop, *label);
        }
        for (int position = 0; position < week.size(); ++position) {
            // Empty slots are skipped; buildWeeks itself fills every slot.
            if (!week[position]) {
                continue;
            }
            QColor fill;
            const HabitYearGridView::CellFill cellFill =
                HabitYearGridView::cellFill(*week[position], year, today, completed);
            switch (cellFill) {
            case HabitYearGridView::CellFill::clear:
                // Inside the switch, continue moves on to the next day, so a clear cell gets
                // neither a fill nor an edge.
                continue;
            case HabitYearGridView::CellFill::done:
                fill = done;
                break;
            case HabitYearGridView::CellFill::future:
                fill = future;
                break;
            case HabitYearGridView::CellFill::empty:
                fill = empty;
                break;
            }
            const QRectF cell(cellRect(column, position));
            fillRoundedRect(painter, cell, kHabitYearGridViewCellRadius, fill);
            if (const std::optional<AdaptiveColor> edge = HabitYearGridView::cellEdge(cellFill)) {
                // The half-pixel inset and the smaller radius keep the 1-pixel line inside the
                // square and sharp on the pixel grid.
                strokeRoundedRect(painter, cell.adjusted(0.5, 0.5, -0.5, -0.5),
                                  kHabitYearGridViewCellRadius - 0.5,
                                  QPen(Theme::resolve(*edge, appearance), 1));
            }
        }
    }
}

} // namespace lirn
