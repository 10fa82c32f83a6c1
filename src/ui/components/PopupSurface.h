#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QRegion>

class QPainter;

namespace lirn {

// The kit's popup look: a rounded body on the card fill, an outline that shows in both
// appearances, and a soft shadow below. A popup is a window of its own and X11 without a
// compositor has no transparent windows, so the window takes the body and its shadow as its mask
// and the shadow is painted as it falls on the panel colour that popups open over.
class PopupSurface
{
public:
    static constexpr qreal kCornerRadius = 10;
    static constexpr int kShadowDepth = 4;
    static constexpr int kOutlineWidth = 1;

    // The room the shadow takes around the body.
    static QMargins shadowMargins();
    // The room around what the popup holds: the shadow and the body's outline, which the content
    // then never covers.
    static QMargins contentMargins();
    // The body inside a popup window of that rectangle.
    static QRect bodyRect(const QRect& window);
    static void paint(QPainter& painter, const QRect& window);
    // The colour of the body's outline.
    static QColor outline();
    // The window's mask: the body and its shadow.
    static QRegion shape(const QSize& window);
};

} // namespace lirn
