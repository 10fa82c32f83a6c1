#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QTimer>

class QAbstractScrollArea;

namespace lirn {

// The kit's scroll bar, as overlay bars behave on Linux desktops: hidden at rest, shown while the
// area scrolls or the pointer moves over it, flashed when the area shows or its content grows past
// its height, and faded out a moment after. A thin thumb, wide while the pointer is on or near its
// strip (and kept there), where it can be dragged or the track pressed to page. It lies in a strip at the
// right edge: the area's right margin where the area keeps one free (PlainScrollArea::reserveBarStrip), else
// over the viewport's edge, in the content's own padding. It follows and drives the area's own vertical bar,
// which stays hidden.
class OverlayScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // The strip it takes; the thumb keeps a gap to the strip's right edge.
    static constexpr int kWidth = 10;
    static constexpr int kThinThumb = 3;
    static constexpr int kWideThumb = 6;
    static constexpr int kEdgeGap = 2;
    // The track keeps this much from the area's top and bottom.
    static constexpr int kEndInset = 6;
    // A window's bottom corners are rounded with a radius of up to 30 (the panels'). Two px from
    // the edge that curve begins 30 px above the window's bottom: a track that comes nearer ends
    // there, which keeps the thumb inside the shape.
    static constexpr int kCornerClearance = 30;
    // How far left of its strip the pointer still counts as reaching for the bar.
    static constexpr int kNearReach = 8;
    // How long it stays after the last scroll or move of the pointer, and after a flash.
    static constexpr int kRestDelayMs = 1000;
    static constexpr int kFlashMs = 1500;
    static constexpr int kFadeMs = 250;

    // Gives an area its kit scroll bar (once) and returns it.
    static OverlayScrollBar* attach(QAbstractScrollArea* area);
    static OverlayScrollBar* of(const QAbstractScrollArea* area);

    // Shows the bar while there is more to scroll to, and fades it out once it has been left alone
    // for the time given.
    void reveal(int restAfterMs = kRestDelayMs);
    // Hides it at once, as it is once faded: a picture of the area at rest.
    void rest();
    // The thumb's rectangle as painted: thin, or wide while the pointer is near or it is dragged.
    QRect thumbRect() const;
    // The pointer moved to a point of the screen over the area: shows the bar, wide when the point
    // is on or near its strip.
    void followPointer(const QPointF& globalPosition);

    // Whether it lies in a strip the area keeps free beside its viewport (which the area's viewport
    // margins make), rather than over the viewport's edge.
    void setBesideViewport(bool beside);
    bool liesBesideViewport() const { return m_besideViewport; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    explicit OverlayScrollBar(QAbstractScrollArea* area);

    bool hasMore() const;
    bool isWide() const;
    void setPointerNear(bool near);
    void followRange(int minimum, int maximum);
    void followSteps();
    void place();
    // How far above the viewport's bottom the track ends.
    int bottomInset(const QRect& viewport) const;
    void restWhenLeftAlone();
    void fadeOut();

    QPointer<QAbstractScrollArea> m_area;
    QTimer m_restTimer;
    qreal m_opacity = 0;
    qreal m_targetOpacity = 0;
    bool m_hovered = false;
    bool m_pointerNear = false;
    bool m_besideViewport = false;
};

} // namespace lirn
