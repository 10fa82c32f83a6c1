#pragma once

#include <QtGlobal>

class QWidget;

namespace lirn {

// Fades a widget through an opacity effect that is on only while the widget is less than fully
// opaque, so at rest nothing is rendered offscreen. Qt draws no graphics effect inside another
// (the inner one paints nothing and the painter warns): a widget that sits inside, or around,
// another widget whose effect is on is shown unfaded instead.
class OpacityFade
{
public:
    static void apply(QWidget* widget, qreal opacity);
    // The opacity the widget is faded to; 1 when no fade is on.
    static qreal opacity(const QWidget* widget);
};

} // namespace lirn
