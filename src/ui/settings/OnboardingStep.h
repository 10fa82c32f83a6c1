#pragma once

#include "model/AdaptiveColor.h"

#include <QList>
#include <QString>

namespace lirn {

// One step of the first-run explainer. A simple step shows its icon, title and body; the momentum
// and the shortcut steps have content of their own.
struct OnboardingStep
{
    enum class Kind
    {
        simple,
        momentum,
        accessibility,
    };

    Kind kind = Kind::simple;
    QString icon;
    AdaptiveColor iconColor;
    QString title;
    QString body;

    // The eight steps, in order; built once.
    static const QList<OnboardingStep>& steps();
};

} // namespace lirn
