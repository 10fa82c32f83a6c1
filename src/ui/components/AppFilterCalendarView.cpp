#include "ui/components/AppFilterCalendarView.h"

#include "core/DayCalendar.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/DateText.h"
#include "ui/components/Fonts.h"
#include "ui/components/IconButton.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kGridSpacing = 3;
constexpr int kCellCount = 42;
constexpr qreal kDotSize = 4;
constexpr int kCellHeight = AppFilterCalendarDayCell::kNumberHeight + 2 + int(kDotSize);
const AdaptiveColor kCalendarFill = Theme::kTileFill;
const AdaptiveColor kDimGrey = Theme::kSecondaryText;

IconButton* chevronButton(const QString& symbol, const QString& toolTip, QWidget* parent)
{
    return new IconButton(symbol, toolTip,
                          IconButton::Look::bare(24, 11, QFont::DemiBold, kDimGrey, kDimGrey), parent);
}

} // namespace

// MARK: - Day cell

AppFilterCalendarDayCell::AppFilterCalendarDayCell(const QDate& date, bool isSelected, bool isToday,
                                                   bool hasData, const AdaptiveColor& accentColor,
                                                   QWidget* parent)
    : SelectionButton(isSelected, Motion::withSpring(0.22, 0.85), parent)
    , m_date(date)
    , m_today(isToday)
    , m_hasData(hasData)
    , m_accent(accentColor)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(DateText::longDate(date));
    setCursor(Qt::PointingHandCursor);
    Theme::repaintOnAppearanceChange(this);
}

QColor AppFilterCalendarDayCell::textColor(bool isSelected, bool isToday, const AdaptiveColor& accent)
{
    if (isSelected) {
        // Both calendars choose in green.
        return Theme::resolve(Theme::kOnGreen);
    }
    if (!isToday) {
        return Theme::resolve(kDimGrey);
    }
    // Today's number is small text on the grey cell: the green takes its text shade to read there.
    return Theme::resolve(accent == Theme::kGreen ? Theme::kGreenText : accent);
}

QColor AppFilterCalendarDayCell::backgroundColor(bool isSelected, bool hasData, const AdaptiveColor& accent)
{
    if (isSelected) {
        return Theme::resolve(accent, 0.85);
    }
    return Theme::resolve(hasData ? Theme::kGreenTint : Theme::kCellGrey);
}

QSize AppFilterCalendarDayCell::sizeHint() const
{
    return QSize(28, kCellHeight);
}

QSize AppFilterCalendarDayCell::minimumSizeHint() const
{
    return QSize(10, kCellHeight);
}

void AppFilterCalendarDayCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), kNumberHeight);
    fillRoundedRect(painter, box, 6,
                    Theme::blend(backgroundColor(false, m_hasData, m_accent),
                                 backgroundColor(true, m_hasData, m_accent), selection()));
    if (m_today && !isSelected()) {
        strokeRoundedRect(painter, box, 6, QPen(Theme::resolve(m_accent), 1.5));
    }
    painter.setFont(Fonts::font(12, m_today ? QFont::Bold : QFont::Normal));
    painter.setPen(
        Theme::blend(textColor(false, m_today, m_accent), textColor(true, m_today, m_accent), selection()));
    painter.drawText(box, Qt::AlignCenter, QString::number(m_date.day()));
    if (m_hasData && !isSelected()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::resolve(m_accent));
        painter.drawEllipse(QRectF(box.center().x() - kDotSize / 2, kNumberHeight + 2, kDotSize, kDotSize));
    }
}

// MARK: - Calendar

AppFilterCalendarView::AppFilterCalendarView(std::optional<QDate> selectedDate, const QDate& displayedMonth,
                                             const AdaptiveColor& accentColor, DateHasData dateHasData,
                                             Qt::DayOfWeek firstWeekday, const QStringList& daysOfWeek,
                                             QWidget* parent)
    : QWidget(parent)
    , m_selectedDate(selectedDate)
    , m_displayedMonth(displayedMonth)
    , m_accent(accentColor)
    , m_dateHasData(std::move(dateHasData))
    , m_firstWeekday(firstWeekday)
{
    Theme::repaintOnAppearanceChange(this);

    m_previous = chevronButton(QStringLiteral("chevron.left"), tr("Previous month"), this);
    m_next = chevronButton(QStringLiteral("chevron.right"), tr("Next month"), this);
    connect(m_previous, &QAbstractButton::clicked, this,
            [this] { setDisplayedMonth(changeMonth(m_displayedMonth, -1)); });
    connect(m_next, &QAbstractButton::clicked, this,
            [this] { setDisplayedMonth(changeMonth(m_displayedMonth, 1)); });
    m_title = new StyledLabel(QString(), TextStyles::caption().withWeight(QFont::DemiBold), this);
    m_title->setAlignment(Qt::AlignCenter);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(m_previous);
    header->addWidget(m_title, 1);
    header->addWidget(m_next);

    auto* weekdays = new QHBoxLayout;
    weekdays->setSpacing(kGridSpacing);
    for (const QString& day : daysOfWeek) {
        auto* label = new StyledLabel(day, TextStyles::plain(10, QFont::Medium).withColor(kDimGrey), this);
        label->setAlignment(Qt::AlignCenter);
        weekdays->addWidget(label, 1);
    }

    m_grid = new QGridLayout;
    m_grid->setSpacing(kGridSpacing);
    for (int column = 0; column < 7; ++column) {
        m_grid->setColumnStretch(column, 1);
        m_grid->setColumnMinimumWidth(column, 10);
    }

    auto* column = BoxLayouts::column(this, {12, 12, 12, 12}, 8);
    column->addLayout(header);
    column->addLayout(weekdays);
    column->addLayout(m_grid);
    rebuildGrid();
}

QList<std::optional<QDate>> AppFilterCalendarView::monthDays(const QDate& displayedMonth,
                                                             Qt::DayOfWeek firstWeekday)
{
    QList<std::optional<QDate>> cells;
    if (!displayedMonth.isValid()) {
        return cells;
    }
    const QDate first(displayedMonth.year(), displayedMonth.month(), 1);
    QDate day = DayCalendar::startOfWeek(first, firstWeekday);
    for (int i = 0; i < kCellCount; ++i, day = day.addDays(1)) {
        const bool inMonth = day.year() == first.year() && day.month() == first.month();
        cells.append(inMonth ? std::optional<QDate>(day) : std::nullopt);
    }
    return cells;
}

QDate AppFilterCalendarView::changeMonth(const QDate& displayedMonth, int months)
{
    const QDate moved = displayedMonth.addMonths(months);
    return moved.isValid() ? moved : displayedMonth;
}

void AppFilterCalendarView::setSelectedDate(std::optional<QDate> date)
{
    if (date == m_selectedDate) {
        return;
    }
    m_selectedDate = date;
    for (QWidget* widget : std::as_const(m_cells)) {
        if (auto* cell = qobject_cast<AppFilterCalendarDayCell*>(widget)) {
            cell->setSelected(date && *date == cell->date());
        }
    }
    emit selectedDateChanged(date);
}

void AppFilterCalendarView::setDisplayedMonth(const QDate& month)
{
    if (month == m_displayedMonth) {
        return;
    }
    m_displayedMonth = month;
    rebuildGrid();
    emit displayedMonthChanged(month);
}

void AppFilterCalendarView::selectDate(const QDate& date)
{
    setSelectedDate(m_selectedDate == date ? std::nullopt : std::optional<QDate>(date));
}

QString AppFilterCalendarView::monthTitle() const
{
    return DateText::monthYear(m_displayedMonth);
}

AppFilterCalendarDayCell* AppFilterCalendarView::cellFor(const QDate& date) const
{
    for (QWidget* widget : m_cells) {
        auto* cell = qobject_cast<AppFilterCalendarDayCell*>(widget);
        if (cell && cell->date() == date) {
            return cell;
        }
    }
    return nullptr;
}

void AppFilterCalendarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    fillRoundedRect(painter, QRectF(rect()), 12, Theme::resolve(kCalendarFill));
}

void AppFilterCalendarView::rebuildGrid()
{
    m_title->setText(monthTitle());
    qDeleteAll(m_cells);
    m_cells.clear();
    const QDate today = DayCalendar::today();
    const QList<std::optional<QDate>> days = monthDays(m_displayedMonth, m_firstWeekday);
    for (int i = 0; i < days.size(); ++i) {
        QWidget* cell = nullptr;
        if (const std::optional<QDate> day = days[i]) {
            const bool hasData = m_dateHasData && m_dateHasData(*day);
            auto* dayCell = new AppFilterCalendarDayCell(*day, m_selectedDate == *day, *day == today, hasData,
                                                         m_accent, this);
            connect(dayCell, &QAbstractButton::clicked, this, [this, date = *day] { selectDate(date); });
            cell = dayCell;
        } else {
            cell = new QWidget(this);
            cell->setFixedHeight(AppFilterCalendarDayCell::kNumberHeight);
        }
        m_grid->addWidget(cell, i / 7, i % 7, Qt::AlignTop);
        m_cells.append(cell);
    }
}

} // namespace lirn
