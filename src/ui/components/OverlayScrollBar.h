#pragma once

#include <QPointer>
#include <QScrollBar>

class QAbstractScrollArea;

namespace lirn {

// The kit's scroll bar: a thin rounded thumb over the right edge of a scroll area's viewport, taking
// no width from the content, shown whenever the content is taller than the area so that a user
// sees there is more. It follows and drives the area's own vertical bar, which stays hidden.
class OverlayScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // The strip it takes at the viewport's right edge; the thumb is drawn inside it.
    static constexpr int kWidth = 12;
    static constexpr int kThumbWidth = 6;
    static constexpr int kTopInset = 4;
    // Every panel's bottom corners are rounded (radius 30): the track ends above the curve.
    static constexpr int kBottomInset = 18;

    // Gives an area its kit scroll bar (once) and returns it.
    static OverlayScrollBar* attach(QAbstractScrollArea* area);
    static OverlayScrollBar* of(const QAbstractScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayScrollBar(QAbstractScrollArea* area);

    void followRange(int minimum, int maximum);
    void followSteps();
    void place();
    void restyle();

    QPointer<QAbstractScrollArea> m_area;
};

} // namespace lirn
