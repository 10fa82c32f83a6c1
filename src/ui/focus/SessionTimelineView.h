#pragma once

#include "model/FocusSessionEvent.h"

#include <QList>
#include <QWidget>

namespace lirn {

class StyledLabel;
class TimelineEventRow;

// The summary's timeline: "Timeline" with the number of events, then one row per event in the
// order they were recorded.
class SessionTimelineView : public QWidget
{
    Q_OBJECT

public:
    explicit SessionTimelineView(const QList<FocusSessionEvent>& events, QWidget* parent = nullptr);

    // "N events" for every N, one included.
    static QString countText(qsizetype count);

    StyledLabel* countLabel() const { return m_count; }
    const QList<TimelineEventRow*>& rows() const { return m_rows; }

private:
    StyledLabel* m_count;
    QList<TimelineEventRow*> m_rows;
};

} // namespace lirn
