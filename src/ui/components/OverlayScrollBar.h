#pragma once

#include <QPointer>
#include <QScrollBar>
#include <QTimer>

class QAbstractScrollArea;

namespace lirn {

// The kit's scroll bar, as overlay bars behave on Linux desktops: hidden at rest, shown while the
// area scrolls or the pointer comes over it, flashed when the area shows or its content grows past
// its height, and faded out a moment after. A thin thumb, wider under the pointer, where it can be
// dragged. It lies in a strip at the right edge: the area's right margin where the area keeps one
// free (PlainScrollArea::reserveBarStrip), else over the viewport's edge, in the content's own
// padding. It follows and drives the area's own vertical bar, which stays hidden.
class OverlayScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // The strip it takes; the thumb keeps a gap to the strip's right edge.
    static constexpr int kWidth = 10;
    static constexpr int kThinThumb = 3;
    static constexpr int kWideThumb = 6;
    static constexpr int kEdgeGap = 2;
    static constexpr int kTopInset = 6;
    // Every panel's bottom corners are rounded (radius 30): the track ends above the curve.
    static constexpr int kBottomInset = 18;
    // How long it stays after the last scroll or entry of the pointer, and after a flash.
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
    // The thumb's rectangle as painted: thin, or wide while hovered or dragged.
    QRect thumbRect() const;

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
    void followRange(int minimum, int maximum);
    void followSteps();
    void place();
    void restWhenLeftAlone();
    void fadeOut();

    QPointer<QAbstractScrollArea> m_area;
    QTimer m_restTimer;
    qreal m_opacity = 0;
    bool m_hovered = false;
    bool m_besideViewport = false;
};

} // namespace lirn
