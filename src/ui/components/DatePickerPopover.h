#pragma once

#include "ui/components/AnchoredPopup.h"
#include "ui/components/DatePickerState.h"

#include <functional>

class QGridLayout;
class QLineEdit;

namespace lirn {

class FilledButton;
class DatePickerDayCell;
class GreenSwitchToggle;
class IconButton;
class StyledLabel;

// The date picker's popup: a month header with chevrons, the weekday letters, the day grid and,
// when the picker takes a time, the time section (a "Set time" switch and, while it is on, the
// hour, the minute and AM/PM). A click outside closes it, as any popup.
class DatePickerPopover : public AnchoredPopup
{
    Q_OBJECT
    Q_PROPERTY(qreal timeReveal READ timeReveal WRITE setTimeReveal)

public:
    static constexpr int kWidth = 242;

    // The popup reads and writes the picker's value through read and write; dismiss closes it.
    DatePickerPopover(DatePickerState::Read read, DatePickerState::Write write, bool showTime,
                      std::function<void()> dismiss, QWidget* parent = nullptr);

    const DatePickerState& state() const { return m_state; }
    // Opens below the anchor (above it when the screen has no room below), centred on it.
    void showBelow(const QWidget* anchor);

    StyledLabel* monthTitle() const { return m_monthTitle; }
    IconButton* previousMonthButton() const { return m_previous; }
    IconButton* nextMonthButton() const { return m_next; }
    QList<DatePickerDayCell*> dayCells() const;
    GreenSwitchToggle* timeSwitch() const { return m_switch; }
    QLineEdit* hourField() const { return m_hourField; }
    QLineEdit* minuteField() const { return m_minuteField; }
    FilledButton* amPmButton() const { return m_amPm; }
    QWidget* timeRow() const { return m_timeArea; }

    // 0 hidden, 1 shown: the time row's height share, opacity and slide from the top.
    qreal timeReveal() const { return m_timeReveal; }
    void setTimeReveal(qreal reveal);

private:
    QWidget* buildHeader();
    QWidget* buildWeekdayRow();
    QWidget* buildTimeSection();
    QWidget* buildTimeRow();
    QLineEdit* buildTimeField(const QString& placeholder);
    void styleTimeField(QLineEdit* field);
    void refresh();
    void rebuildGrid();
    void refreshTime();
    void selectDay(const CalendarEntry& entry);

    DatePickerState m_state;
    DatePickerState::Read m_read;
    std::function<void()> m_dismiss;
    StyledLabel* m_monthTitle = nullptr;
    IconButton* m_previous = nullptr;
    IconButton* m_next = nullptr;
    QWidget* m_grid = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    GreenSwitchToggle* m_switch = nullptr;
    QWidget* m_timeArea = nullptr;
    QWidget* m_timeContent = nullptr;
    QLineEdit* m_hourField = nullptr;
    QLineEdit* m_minuteField = nullptr;
    FilledButton* m_amPm = nullptr;
    qreal m_timeReveal = 0;
};

} // namespace lirn
