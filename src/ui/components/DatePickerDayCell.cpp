#include "ui/components/DatePickerDayCell.h"

#include "core/DayCalendar.h"
#include "ui/components/Fonts.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Theme.h"

#include <QPainter>

namespace lirn {

namespace {

constexpr qreal kDatePickerDayCellCornerRadius = 5;
constexpr qreal kNumberSize = 11;

} // namespace

DatePickerDayCell::Look DatePickerDayCell::look(bool isCurrentMonth, bool isSelected, bool isToday)
{
    Look look;
    look.filled = isSelected;
    look.ringed = !isSelected && isToday;
    look.bold = isSelected;
    if (isSelected) {
        look.textColor = Theme::kOnGreen;
    } else if (!isCurrentMonth) {
        // Another month's days can be picked too, so they read; they stand back by a grey where the
        // month's own days take the ink.
        look.textColor = Theme::kMutedText;
    } else if (isToday) {
        look.textColor = Theme::kGreenText;
    } else {
        look.textColor = Theme::kPrimaryText;
    }
    return look;
}

DatePickerDayCell::DatePickerDayCell(const CalendarEntry& entry, const std::optional<QDateTime>& selectedDate,
                                     QWidget* parent)
    : QAbstractButton(parent)
    , m_entry(entry)
    , m_selectedDate(selectedDate)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setAccessibleName(QLocale().toString(entry.date, QLocale::LongFormat));
    Theme::repaintOnAppearanceChange(this);
}

bool DatePickerDayCell::isSelected() const
{
    return m_selectedDate && DayCalendar::localDay(*m_selectedDate) == m_entry.date;
}

bool DatePickerDayCell::isToday() const
{
    return m_entry.date == DayCalendar::today();
}

QColor DatePickerDayCell::textColor() const
{
    const Look cell = look(m_entry.isCurrentMonth, isSelected(), isToday());
    return Theme::resolve(cell.textColor, cell.textOpacity);
}

QSize DatePickerDayCell::sizeHint() const
{
    return QSize(kHeight, kHeight);
}

QSize DatePickerDayCell::minimumSizeHint() const
{
    return QSize(10, kHeight);
}

void DatePickerDayCell::paintEvent(QPaintEvent*)
{
    const Look cell = look(m_entry.isCurrentMonth, isSelected(), isToday());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cell.filled) {
        fillRoundedRect(painter, QRectF(rect()), kDatePickerDayCellCornerRadius,
                        Theme::resolve(Theme::kGreen));
    } else if (cell.ringed) {
        painter.setPen(QPen(Theme::resolve(Theme::kGreen, 0.55), 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDatePickerDayCellCornerRadius,
                                kDatePickerDayCellCornerRadius);
    }
    painter.setFont(Fonts::font(kNumberSize, cell.bold ? QFont::DemiBold : QFont::Normal));
    painter.setPen(Theme::resolve(cell.textColor, cell.textOpacity));
    painter.drawText(rect(), Qt::AlignCenter, QLocale().toString(m_entry.date.day()));
}

} // namespace lirn
