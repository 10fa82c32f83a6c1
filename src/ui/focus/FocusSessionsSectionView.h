#pragma once

#include "ui/components/ViewContext.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace lirn {

class FocusSessionListView;
class IconButton;
class StyledLabel;

// The dashboard's list of finished focus sessions: a header saying what is listed (all sessions,
// or one day with its total) beside the filter button, then the rows or a one-line message.
// Follows the store's sessions and day filter.
class FocusSessionsSectionView : public QWidget
{
    Q_OBJECT

public:
    // What the header and the message say for a day filter.
    struct Display
    {
        // Absent: "All Sessions". Otherwise "Today" or the day as "Jan 5, 2026".
        std::optional<QString> dayLabel;
        QString totalText;
        // Shown when nothing is listed.
        QString emptyMessage;
        bool isFiltered = false;

        bool operator==(const Display&) const = default;
    };

    static Display display(const std::optional<QDateTime>& selectedDate, const QString& totalText,
                           const QDate& today);

    explicit FocusSessionsSectionView(const ViewContext& context, QWidget* parent = nullptr);

    const Display& currentDisplay() const { return m_display; }
    // The header's texts in order, as shown.
    QStringList headerTexts() const;
    IconButton* filterButton() const { return m_filterButton; }
    // Visible while nothing is listed.
    StyledLabel* emptyMessage() const { return m_message; }
    FocusSessionListView* list() const { return m_list; }

private:
    void refresh();
    void rebuildHeader();

    ViewContext m_context;
    Display m_display;
    QWidget* m_header = nullptr;
    QHBoxLayout* m_headerLayout = nullptr;
    IconButton* m_filterButton = nullptr;
    StyledLabel* m_message;
    // The message with its padding above and below, shown in the list's place.
    QWidget* m_messageBox = nullptr;
    FocusSessionListView* m_list;
};

} // namespace lirn
