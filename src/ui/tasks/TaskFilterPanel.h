#pragma once

#include "model/AppTask.h"
#include "model/Goal.h"
#include "ui/components/ViewContext.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace lirn {

class AppFilterCalendarView;
class FilledButton;
class StyledLabel;
class TaskFilterState;

// The "Filter Tasks" panel: open or completed tasks, a day, a goal and a project tag. Every choice
// goes straight to the tasks section's filter, so its list follows while the panel is open; once
// the section is gone (settings, collapse, a new session) the choices do nothing.
class TaskFilterPanel : public QWidget
{
    Q_OBJECT

public:
    // Monday-first locales too: the columns always start on Sunday under these labels.
    static const QStringList kWeekdayLabels;

    // The goals to filter by: those not deleted, completed ones included, in the store's order.
    static QList<Goal> goalList(const QList<Goal>& goals);

    TaskFilterPanel(const ViewContext& context, QPointer<TaskFilterState> filter, QWidget* parent = nullptr);

    AppFilterCalendarView* calendar() const { return m_calendar; }
    // The two show options: "Incomplete", "Completed".
    QList<QAbstractButton*> showOptions() const { return m_showOptions; }
    // The rows of the goal and tag lists as shown now.
    QList<QAbstractButton*> goalRows() const;
    QList<QAbstractButton*> tagRows() const;
    // Which row carries the checkmark (by its text), if any.
    std::optional<QString> checkedGoalRow() const;
    std::optional<QString> checkedTagRow() const;
    // The "Clear" of the date, goal and tag sections; null while that value is unset.
    QAbstractButton* clearButton(const QString& section) const;
    bool isTagSectionShown() const;
    // What the date box says: the chosen day or "Showing all dates".
    QString dateBoxText() const;
    bool isNoGoalsBoxShown() const;
    FilledButton* doneButton() const { return m_done; }

    // Reads the filter and the stores again.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildShowSection(QWidget* parent);
    QWidget* buildDateSection(QWidget* parent);
    QWidget* buildHeaderRow(const QString& section, const QString& title, QWidget* parent);
    // Rebuild a list when its rows change, otherwise only move its checkmark.
    void refreshGoalList();
    void refreshTagList();
    QWidget* buildGoalList(const QList<Goal>& goals);
    QWidget* buildTagList(const QStringList& tags, const std::function<bool(const QString&)>& isChosen);
    // Writes to the section's filter while it exists.
    void write(const std::function<void(TaskFilterState&)>& change);

    ViewContext m_context;
    QPointer<TaskFilterState> m_filter;
    QList<QAbstractButton*> m_showOptions;
    QHash<QString, QAbstractButton*> m_clears;
    StyledLabel* m_chosenDay = nullptr;
    QWidget* m_chosenDayBox = nullptr;
    QWidget* m_allDatesBox = nullptr;
    AppFilterCalendarView* m_calendar = nullptr;
    QVBoxLayout* m_goalBody = nullptr;
    QWidget* m_goalList = nullptr;
    QList<Goal> m_shownGoals;
    QStringList m_shownTags;
    QWidget* m_tagSection = nullptr;
    QVBoxLayout* m_tagBody = nullptr;
    QWidget* m_tagList = nullptr;
    FilledButton* m_done = nullptr;
};

} // namespace lirn
