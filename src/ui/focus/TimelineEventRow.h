#pragma once

#include "model/FocusSessionEvent.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace lirn {

class StyledLabel;

// One event of a session's timeline: a tinted badge with the type's symbol, a connector down to
// the next row's badge (not under the last row), the type's title, the time of day and, for a
// distraction or a completed task, one line of detail.
class TimelineEventRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBadgeSize = 24;
    static constexpr int kColumnHeight = 64;
    static constexpr int kConnectorWidth = 2;

    struct Detail
    {
        QString text;
        // An application's name wraps; a task title stays on one line.
        bool wraps = false;

        bool operator==(const Detail&) const = default;
    };

    TimelineEventRow(const FocusSessionEvent& event, bool isLast, QWidget* parent = nullptr);

    static QString symbolFor(FocusSessionEvent::EventType type);
    static QColor colorFor(FocusSessionEvent::EventType type);
    // The "app" of a distraction, else the "title" of a task; nothing for any other metadata.
    static std::optional<Detail> detailFor(const FocusSessionEvent& event);

    const FocusSessionEvent& event() const { return m_event; }
    bool isLast() const { return m_isLast; }
    QWidget* iconColumn() const { return m_iconColumn; }
    StyledLabel* titleLabel() const { return m_title; }
    StyledLabel* timeLabel() const { return m_time; }
    // Null without a detail line.
    StyledLabel* detailLabel() const { return m_detail; }

private:
    FocusSessionEvent m_event;
    bool m_isLast;
    QWidget* m_iconColumn;
    StyledLabel* m_title;
    StyledLabel* m_time;
    StyledLabel* m_detail = nullptr;
};

} // namespace lirn
