#pragma once

#include "ui/components/SidePanelFrame.h"
#include "ui/components/ViewContext.h"

#include <QDate>
#include <QDateTime>

#include <optional>

class QVBoxLayout;

namespace lirn {

class AppFilterCalendarView;
class FilledButton;
class QuickFilterButton;
class StyledLabel;

// The side panel that narrows the session list to one day: "Today", "Yesterday" and "All", a card
// for the chosen day with its count and total, and a month calendar that marks the days on which
// sessions ended. The day lives in the focus-session store, so the list follows every change.
class FocusSessionFilterPanel : public SidePanelFrame
{
    Q_OBJECT

public:
    enum class QuickFilter
    {
        today,
        yesterday,
        all,
    };

    // What the quick filter sets: now, now less one calendar day, or no day.
    static std::optional<QDateTime> dateFor(QuickFilter filter, const QDateTime& now);
    // Whether the day in force is the quick filter's (by local day).
    static bool isSelected(QuickFilter filter, const std::optional<QDateTime>& selected,
                           const QDateTime& now);
    // "3 session(s) • 1h 5m"
    static QString countText(qsizetype sessions, const QString& totalText);
    // The weekday labels over the calendar's columns, which begin on Sunday.
    static QStringList daysOfWeek();

    FocusSessionFilterPanel(const ViewContext& context, const QDate& displayedMonth,
                            QWidget* parent = nullptr);

    // A session of the store ended on the day.
    bool dateHasSessions(const QDate& day) const;

    QuickFilterButton* quickFilterButton(QuickFilter filter) const;
    // Visible while a day is chosen.
    FilledButton* clearButton() const { return m_clear; }
    // The card's texts in order: the chosen day and, when it has sessions, the count; or "Showing all
    // dates".
    QStringList cardTexts() const;
    AppFilterCalendarView* calendar() const { return m_calendar; }

private:
    QWidget* buildContent(const QDate& displayedMonth);
    QWidget* buildQuickFilters();
    void choose(QuickFilter filter);
    void setSelectedDay(const std::optional<QDate>& day);
    void refresh();
    void rebuildCard();

    ViewContext m_context;
    QuickFilterButton* m_quickFilters[3] = {};
    FilledButton* m_clear = nullptr;
    QWidget* m_card = nullptr;
    QVBoxLayout* m_cardHolder = nullptr;
    AppFilterCalendarView* m_calendar = nullptr;
};

} // namespace lirn
