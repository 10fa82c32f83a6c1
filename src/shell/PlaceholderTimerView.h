#pragma once

#include "model/FocusSession.h"

#include <QTimer>
#include <QWidget>

namespace lirn {

// A plain view for the timer window until the focus timer overlay exists: the running time of a
// session started when it was built, as a compact pill that a click turns into the expanded card and back.
// Like the overlay it only asks for its size ("TimerWindowResize") and never sizes its window itself.
class PlaceholderTimerView : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderTimerView(QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FocusSession m_session;
    bool m_expanded = false;
    QTimer m_tick;
};

} // namespace lirn
