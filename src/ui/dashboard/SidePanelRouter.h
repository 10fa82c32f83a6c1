#pragma once

#include "ui/components/SidePanelId.h"
#include "ui/components/ViewContext.h"

#include <functional>

class QWidget;

namespace lirn {

// Opens side panels through the shell's panel switch (every open panel closes first) with a
// dismissPanel that closes that very panel: a dismiss from a panel that has since been replaced
// under the same id leaves the newer one alone.
class SidePanelRouter
{
public:
    using Build = std::function<QWidget*(const ViewContext&)>;

    // afterDismiss runs after each dismiss, whether or not the panel was still open.
    static void open(const ViewContext& context, const SidePanelId& panel, const Build& build,
                     std::function<void()> afterDismiss = {});
    // Closes the panel with the shell's retract; nothing when it is not open.
    static void close(const ViewContext& context, const SidePanelId& panel);
    static bool isOpen(const ViewContext& context, const SidePanelId& panel);
    // Closes the panel when it is open, otherwise opens it.
    static void toggle(const ViewContext& context, const SidePanelId& panel, const Build& build,
                       std::function<void()> afterDismiss = {});
};

} // namespace lirn
