#pragma once

#include "model/AdaptiveColor.h"
#include "model/Habit.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace lirn {

class HabitStore;
class IconButton;
class StyledLabel;
class YearGridCanvas;

// One habit's year as a grid of small squares, a column per Sunday-to-Saturday week, the month
// numbers above the columns in which a month begins. The header steps through the years from the
// habit's creation to the current one. The days are read from the store at once on every change
// of year and of the completions, so a grid never shows another year's days.
class HabitYearGridView : public QWidget
{
    Q_OBJECT

public:
    using Week = QList<std::optional<QDate>>;

    enum class CellFill
    {
        clear,
        done,
        future,
        empty,
    };

    static constexpr int kCell = 9;
    static constexpr int kGap = 2;
    static constexpr int kMonthRowHeight = 10;
    static constexpr int kRowsGap = 4;

    HabitYearGridView(QPointer<HabitStore> habitStore, const Habit& habit, QWidget* parent = nullptr);

    // The grid's columns for the year: from the Sunday on or before January 1 to the Saturday on
    // or after December 31, seven days each.
    static QList<Week> buildWeeks(int year);
    // The month number ("1" to "12") of the month whose 1st lies in the week, when one does.
    static std::optional<QString> monthLabel(const Week& week, int year);
    static CellFill cellFill(const QDate& day, int year, const QDate& today, const QSet<QDate>& completed);
    // The edge of a past day left undone: the control outline, since the control grey alone fades
    // into the panel. Done days stand out by their green; days to come stay faint on purpose.
    static std::optional<AdaptiveColor> cellEdge(CellFill fill);

    int year() const { return m_year; }
    void setYear(int year);
    bool canGoBack() const;
    bool canGoForward() const;

    const QList<Week>& weeks() const { return m_weeks; }
    const QSet<QDate>& completedDays() const { return m_completed; }
    IconButton* backButton() const { return m_back; }
    IconButton* forwardButton() const { return m_forward; }
    StyledLabel* yearLabel() const { return m_yearLabel; }
    YearGridCanvas* canvas() const { return m_canvas; }
    QScrollArea* scrollArea() const { return m_scroll; }

private:
    void load();

    QPointer<HabitStore> m_store;
    Habit m_habit;
    int m_year;
    QList<Week> m_weeks;
    QSet<QDate> m_completed;
    IconButton* m_back = nullptr;
    IconButton* m_forward = nullptr;
    StyledLabel* m_yearLabel = nullptr;
    QScrollArea* m_scroll = nullptr;
    YearGridCanvas* m_canvas = nullptr;
};

// The month row and the squares of the year grid; paints only the columns it is asked to.
class YearGridCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit YearGridCanvas(const HabitYearGridView& grid, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The square of the day at a position of a week (0 Sunday).
    static QRect cellRect(int week, int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const HabitYearGridView& m_grid;
};

} // namespace lirn
