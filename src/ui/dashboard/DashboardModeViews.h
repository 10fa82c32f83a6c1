#pragma once

#include "ui/components/ViewContext.h"

#include <functional>

class QWidget;

namespace lirn {

// The views the dashboard shows in place of its main column: the first-run explainer, the sign-in
// gate and the settings. Until their areas register them, the explainer and the settings are small
// stand-ins with the one step that leads on.
struct DashboardModeViews
{
    // onDismiss: run once the explainer has stored that it was seen.
    std::function<QWidget*(const ViewContext&, std::function<void()> onDismiss)> explainer;
    std::function<QWidget*(const ViewContext&)> signInGate;
    // onBack: leaves the settings.
    std::function<QWidget*(const ViewContext&, std::function<void()> onBack)> settings;

    static DashboardModeViews stubs();
};

} // namespace lirn
