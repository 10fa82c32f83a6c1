#pragma once

#include "model/Habit.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

namespace lirn {

class HabitStore;
class IconButton;
class StyledLabel;

// A month of one habit's completions: a square per day, in the habit's colour when done, grey
// when not, faded when still to come, today ringed. The header steps back through the months and
// forward up to the current one; a click on today or an earlier day toggles its completion.
class CompactCalendarView : public QWidget
{
    Q_OBJECT

public:
    enum class DayFill
    {
        future,
        done,
        notDone,
    };

    static constexpr int kColumns = 7;
    static constexpr int kCellHeight = 18;
    static constexpr int kGap = 3;

    CompactCalendarView(QPointer<HabitStore> habitStore, const Habit& habit, QWidget* parent = nullptr);

    // The grid's entries: a blank for each weekday before the 1st (the grid starts on Sunday),
    // then each day of the month.
    static QList<std::optional<QDate>> daysInMonth(const QDate& month);
    static DayFill fillFor(const QDate& day, const QDate& today, const QSet<QDate>& completed);

    QDate displayedMonth() const { return m_month; }
    void changeMonth(int months);
    // A click on the day's square: toggles it unless it is still to come.
    void toggleDay(const QDate& day);
    // The square of a day in this widget's coordinates (empty when the month does not show it).
    QRectF dayRect(const QDate& day) const;

    StyledLabel* monthTitle() const { return m_title; }
    IconButton* previousButton() const { return m_previous; }
    IconButton* nextButton() const { return m_next; }
    const QSet<QDate>& completedDays() const { return m_completed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();
    QRectF gridRect() const;
    QRectF cellRect(int index) const;
    int gridTop() const;
    // The header, the letters and as many rows as the month needs; the width only widens the cells.
    int contentHeight() const;

    QPointer<HabitStore> m_store;
    Habit m_habit;
    QDate m_month;
    QList<std::optional<QDate>> m_days;
    QSet<QDate> m_completed;
    StyledLabel* m_title = nullptr;
    IconButton* m_previous = nullptr;
    IconButton* m_next = nullptr;
    QWidget* m_letters = nullptr;
};

} // namespace lirn
