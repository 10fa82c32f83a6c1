#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/CalendarEntry.h"

#include <QAbstractButton>
#include <QDateTime>

#include <optional>

namespace lirn {

// One day of the date picker's grid: its number, white on green when it is the picked day, in a
// green ring when it is today, faint grey when it belongs to another month.
class DatePickerDayCell : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kHeight = 30;

    struct Look
    {
        AdaptiveColor textColor;
        double textOpacity = 1;
        bool filled = false;
        bool ringed = false;
        bool bold = false;

        bool operator==(const Look&) const = default;
    };
    // The first rule that holds: picked, another month's day, today, any other day.
    static Look look(bool isCurrentMonth, bool isSelected, bool isToday);

    DatePickerDayCell(const CalendarEntry& entry, const std::optional<QDateTime>& selectedDate,
                      QWidget* parent = nullptr);

    const CalendarEntry& entry() const { return m_entry; }
    bool isSelected() const;
    bool isToday() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CalendarEntry m_entry;
    std::optional<QDateTime> m_selectedDate;
};

} // namespace lirn
