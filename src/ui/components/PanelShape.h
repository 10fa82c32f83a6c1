#pragma once

#include "ui/components/RoundedCorners.h"

#include <QPainterPath>
#include <QRegion>
#include <QSize>

class QWidget;

namespace lirn {

// A rectangle with a chosen set of rounded corners: the outline the shell's windows draw and,
// as a window mask, the shape they take on screen (X11 without a compositor has no
// transparent windows, so corners are cut out instead).
class PanelShape
{
public:
    enum Corner
    {
        TopLeft = RoundedCorners::topLeft,
        TopRight = RoundedCorners::topRight,
        BottomLeft = RoundedCorners::bottomLeft,
        BottomRight = RoundedCorners::bottomRight,
        RightCorners = TopRight | BottomRight,
        AllCorners = TopLeft | TopRight | BottomLeft | BottomRight,
    };

    static QPainterPath path(const QSizeF& size, qreal radius, int corners);
    // The window mask; an empty region (no mask) when nothing is rounded.
    static QRegion region(const QSize& size, qreal radius, int corners);
    // Masks the widget to the rounded rectangle of its size from now on, all four corners cut by
    // whole pixels. A mask costs nothing per paint and needs no graphics effect, which Qt cannot
    // draw inside another one (a view that fades).
    static void keepRoundedMask(QWidget* widget, qreal radius);
};

} // namespace lirn
