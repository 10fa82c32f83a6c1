#include "ui/components/OpacityFade.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>

namespace lirn {

namespace {

bool hasEffectOn(const QWidget* widget)
{
    return widget->graphicsEffect() != nullptr && widget->graphicsEffect()->isEnabled();
}

// Whether an ancestor in the widget's window, or a shown descendant, has an effect on.
bool wouldNest(const QWidget* widget)
{
    for (const QWidget* inner = widget; !inner->isWindow() && inner->parentWidget();
         inner = inner->parentWidget()) {
        if (hasEffectOn(inner->parentWidget())) {
            return true;
        }
    }
    const QList<QWidget*> descendants = widget->findChildren<QWidget*>();
    return std::any_of(descendants.cbegin(), descendants.cend(), [widget](const QWidget* descendant) {
        return !descendant->isWindow() && hasEffectOn(descendant) && descendant->isVisibleTo(widget);
    });
}

} // namespace

void OpacityFade::apply(QWidget* widget, qreal opacity)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // Whether the fade may nest is decided when it starts: while this widget's effect is on, no
    // ancestor or descendant can turn one on, and an animation calls this on every frame.
    const bool fading = effect && effect->isEnabled();
    if (opacity >= 1 || (!fading && wouldNest(widget))) {
        if (effect) {
            effect->setEnabled(false);
        }
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::max(opacity, 0.0));
    effect->setEnabled(true);
}

qreal OpacityFade::opacity(const QWidget* widget)
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect && effect->isEnabled() ? effect->opacity() : 1.0;
}

} // namespace lirn
