#pragma once

#include "model/AdaptiveColor.h"
#include "model/AppTask.h"
#include "ui/components/PointerTracker.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lirn {

class CheckOffSequence;

// An open task in the timer's card: a check box, the title cut to one line and a priority
// badge, with a wash while hovered. Ticking the box draws the tick in, fades the row out and then
// completes the task; a click beside the box is not the row's (it reaches the overlay).
class SessionTaskRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 32;

    // complete runs 0.42 s after the tick, with commitContext as its context (it still runs once
    // the row has gone); it answers whether the task was completed. When not, the row comes back.
    SessionTaskRow(const AppTask& task, std::function<bool(const AppTask&)> complete, QObject* commitContext,
                   QWidget* parent = nullptr);

    const AppTask& task() const { return m_task; }
    // A newer copy of the same task (a rename, a new priority).
    void setTask(const AppTask& task);
    void setLast(bool isLast);
    bool isLast() const { return m_isLast; }

    bool checkAnimating() const { return m_checkAnimating; }
    qreal checkProgress() const { return m_checkProgress; }
    qreal rowOpacity() const { return m_rowOpacity; }
    QRect checkboxRect() const;
    // What the title shows at the current width.
    QString shownTitle() const;

    // The click on the box.
    void handleCheckTap();
    // Back to open and opaque after a completion the store refused.
    void restore();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF titleRect() const;

    AppTask m_task;
    std::function<bool(const AppTask&)> m_complete;
    QPointer<QObject> m_commitContext;
    CheckOffSequence* m_sequence = nullptr;
    PointerTracker m_pointer{this};
    bool m_isLast = false;
    bool m_checkAnimating = false;
    qreal m_checkProgress = 0;
    qreal m_rowOpacity = 1;
};

} // namespace lirn
