#pragma once

#include "model/AdaptiveColor.h"
#include "ui/components/SelectionButton.h"

#include <QAbstractButton>
#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace lirn {

class StyledLabel;

// One day of the filter calendar: its number, today's ring, the selection fill and the data dot.
class AppFilterCalendarDayCell : public SelectionButton
{
    Q_OBJECT

public:
    static constexpr int kNumberHeight = 28;

    AppFilterCalendarDayCell(const QDate& date, bool isSelected, bool isToday, bool hasData,
                             const AdaptiveColor& accentColor, QWidget* parent = nullptr);

    // White on the selection, the accent for today, dim grey otherwise.
    static QColor textColor(bool isSelected, bool isToday, const AdaptiveColor& accent);
    // The accent at 0.85 when selected, the data tint for a day with data, cell grey otherwise.
    static QColor backgroundColor(bool isSelected, bool hasData, const AdaptiveColor& accent);

    QDate date() const { return m_date; }
    bool isToday() const { return m_today; }
    bool hasData() const { return m_hasData; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDate m_date;
    bool m_today;
    bool m_hasData;
    AdaptiveColor m_accent;
};

// A compact month calendar for picking one day as a filter. It keeps nothing of its own: the
// selected day and the month on show belong to the caller, who sets them and hears their changes.
// Day clicks write the selection (a click on the selected day clears it); the chevrons move the
// month. Columns start at the first weekday given, so the caller's labels always match them.
class AppFilterCalendarView : public QWidget
{
    Q_OBJECT

public:
    using DateHasData = std::function<bool(const QDate&)>;

    AppFilterCalendarView(std::optional<QDate> selectedDate, const QDate& displayedMonth,
                          const AdaptiveColor& accentColor, DateHasData dateHasData,
                          Qt::DayOfWeek firstWeekday, const QStringList& daysOfWeek,
                          QWidget* parent = nullptr);

    // The 42 cells of the month's grid: its days in place, blanks before and after.
    static QList<std::optional<QDate>> monthDays(const QDate& displayedMonth, Qt::DayOfWeek firstWeekday);
    // The month n months away, the day clamped to that month's length.
    static QDate changeMonth(const QDate& displayedMonth, int months);

    std::optional<QDate> selectedDate() const { return m_selectedDate; }
    void setSelectedDate(std::optional<QDate> date);
    QDate displayedMonth() const { return m_displayedMonth; }
    void setDisplayedMonth(const QDate& month);

    // What a click on a day does: select it, or clear the selection when it is the selected day.
    void selectDate(const QDate& date);

    QAbstractButton* previousMonthButton() const { return m_previous; }
    QAbstractButton* nextMonthButton() const { return m_next; }
    QString monthTitle() const;
    // The day cell of a date of the month on show; null for other months.
    AppFilterCalendarDayCell* cellFor(const QDate& date) const;

signals:
    void selectedDateChanged(std::optional<QDate> date);
    void displayedMonthChanged(QDate month);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildGrid();

    std::optional<QDate> m_selectedDate;
    QDate m_displayedMonth;
    AdaptiveColor m_accent;
    DateHasData m_dateHasData;
    Qt::DayOfWeek m_firstWeekday;
    QAbstractButton* m_previous = nullptr;
    QAbstractButton* m_next = nullptr;
    StyledLabel* m_title = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QWidget*> m_cells;
};

} // namespace lirn
