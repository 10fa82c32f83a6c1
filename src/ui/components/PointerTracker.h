#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QColor;
class QMouseEvent;
class QWidget;

namespace lirn {

// What the kit's rows and buttons share about the pointer: whether it is over the widget, a hover
// progress that springs between 0 and 1 for what fades in under it, and, for a widget that is no
// button, a left press and release inside it as one click. It sits on the widget as an event
// filter and lets every event on to the widget's own handlers, except the presses and releases it
// takes: a button still clicks, a context menu still opens. A widget keeps it as a member, so that
// it goes before the widget itself: Qt tells a widget under the pointer that the pointer left while
// the QWidget part is destroyed, when the row's own members are gone already.
class PointerTracker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal hoverProgress READ hoverProgress WRITE setHoverProgress)

public:
    // Where a press is taken and where its release clicks, in the widget's coordinates.
    using Area = std::function<bool(const QPoint&)>;

    enum class DoubleClick
    {
        // The second press of a double click is a press like the first: a second click.
        pressesAgain,
        // The second press does nothing, so the first click's action is not undone.
        swallowed,
    };

    // Repaints the widget as the hover progress moves.
    explicit PointerTracker(QWidget* widget);

    bool isHovered() const { return m_hovered; }
    // Springs the progress towards 1 or 0; hoveredChanged follows only a change.
    void setHovered(bool hovered);
    // 0 at rest, 1 hovered; in between while it springs, and a hair past either end as it settles.
    qreal hoverProgress() const { return m_hoverProgress; }
    void setHoverProgress(qreal progress);
    // The hover fill at opacity, scaled by the progress: the wash a row lays under the pointer.
    QColor hoverWash(qreal opacity) const;
    // The pointer coming counts only while canHover answers true; its leaving always counts.
    void setHoverCondition(std::function<bool()> canHover);

    // From now on a left press in area and the left release that follows, again in area, make a
    // click; a press outside area and the other buttons go on to the parent. Without an area, the
    // whole widget.
    void takeClicks(Area area = {}, DoubleClick doubleClick = DoubleClick::pressesAgain);

signals:
    void hoveredChanged(bool hovered);
    void clicked(const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inArea(const QPoint& position) const;
    bool takePress(QMouseEvent& press);
    bool takeDoubleClick(QMouseEvent& press);
    bool takeRelease(QMouseEvent& release);

    QWidget* m_widget;
    std::function<bool()> m_canHover;
    bool m_hovered = false;
    qreal m_hoverProgress = 0;
    bool m_takesClicks = false;
    Area m_area;
    DoubleClick m_doubleClick = DoubleClick::pressesAgain;
    bool m_pressed = false;
};

} // namespace lirn
