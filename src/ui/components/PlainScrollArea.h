#pragma once

#include <QScrollArea>

namespace lirn {

// A scroll view without frame, stock scroll bars or background of its own: what lies behind it
// shows through. Its content takes the full width; the kit's overlay scroll bar shows at the right
// edge while it scrolls.
class PlainScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    PlainScrollArea(QWidget* content, QWidget* parent = nullptr);

    // The same for a scroll area built elsewhere (one that scrolls sideways, say).
    static void makePlain(QScrollArea* scroll, QWidget* content);

    // Keeps a strip at the right edge free of content, where the scroll bar lies: for content that
    // reaches the area's edge (cards, a grid), which the bar must never cover. A view whose padding
    // lies beside the area can give the strip from that padding, so the content keeps its width.
    void reserveBarStrip();

    // Keeps what scrolls inside a rounded rectangle of the area's size. A mask rather than a
    // graphics effect: these lists sit in views that fade with an effect of their own, and Qt does
    // not draw an effect inside another one.
    static void clipToRoundedRect(QScrollArea* scroll, qreal radius);
};

} // namespace lirn
