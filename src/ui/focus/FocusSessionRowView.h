#pragma once

#include "model/FocusSession.h"
#include "ui/components/PointerTracker.h"

#include <QAbstractButton>
#include <QTimer>

#include <functional>

namespace lirn {

// One row of the session list: the title and start time on the left, the duration and a state
// mark on the right. A finished session's row washes under the pointer and opens the session's
// detail on click; a session still running is tinted green, marked "Active" and not clickable.
// Painted in one piece, so that a long list stays cheap.
class FocusSessionRowView : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mark
    {
        active,  // running, paused or not
        paused,  // ended while still marked paused
        chevron, // ended
    };

    FocusSessionRowView(const FocusSession& session, std::function<void(const FocusSession&)> showDetail,
                        QWidget* parent = nullptr);

    // The height every row has, from the fonts.
    static int rowHeight();
    static Mark mark(const FocusSession& session);
    // "Active" or "Paused"; empty for the chevron.
    static QString markText(Mark mark);
    // "12:34" below an hour, "1:02:05" from an hour on; live while the session runs.
    static QString durationText(const FocusSession& session);
    // The start time of day, "9:41 AM"; with withDay, a start on another day than today also
    // names its day, "Jan 5, 9:41 AM" ("Dec 30, 2025, 9:41 AM" in another year).
    static QString startTimeText(const FocusSession& session, bool withDay = false);

    // Rows of a list of many days name the day of a session that did not start today.
    void setShowsDay(bool showsDay);
    bool showsDay() const { return m_showsDay; }

    const FocusSession& session() const { return m_session; }
    bool isHovered() const { return m_pointer.isHovered(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isRunning() const { return !m_session.endTime.has_value(); }
    void paintBackground(QPainter& painter) const;
    void paintMark(QPainter& painter, const QRectF& line) const;

    FocusSession m_session;
    bool m_showsDay = false;
    std::function<void(const FocusSession&)> m_showDetail;
    PointerTracker m_pointer{this};
    // Moves a running session's time on each second.
    QTimer m_tick;
};

} // namespace lirn
