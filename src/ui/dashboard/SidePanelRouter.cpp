#include "ui/dashboard/SidePanelRouter.h"

#include "shell/SlidingPanelWindowManager.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace lirn {

void SidePanelRouter::open(const ViewContext& context, const SidePanelId& panel, const Build& build,
                           std::function<void()> afterDismiss)
{
    SlidingPanelWindowManager* sidePanels = context.sidePanels;
    if (!sidePanels) {
        return;
    }
    const QString id = panel.name();
    // Filled once the content exists, so the dismiss can tell its own window from a later one.
    auto built = std::make_shared<QPointer<QWidget>>();
    ViewContext panelContext = context;
    panelContext.actions.dismissPanel = [sidePanels = QPointer<SlidingPanelWindowManager>(sidePanels), id,
                                         built, afterDismiss = std::move(afterDismiss)] {
        if (sidePanels && *built) {
            SlidingPanelWindow* window = sidePanels->activeWindow(id);
            if (window && window->isAncestorOf(*built)) {
                sidePanels->closePanel(id, true);
            }
        }
        if (afterDismiss) {
            afterDismiss();
        }
    };
    sidePanels->showPanel(id, panel.width, [build, panelContext, built] {
        QWidget* content = build(panelContext);
        *built = content;
        return content;
    });
}

void SidePanelRouter::close(const ViewContext& context, const SidePanelId& panel)
{
    if (context.sidePanels) {
        context.sidePanels->closePanel(panel.name(), true);
    }
}

bool SidePanelRouter::isOpen(const ViewContext& context, const SidePanelId& panel)
{
    return context.sidePanels && context.sidePanels->activeWindow(panel.name()) != nullptr;
}

void SidePanelRouter::toggle(const ViewContext& context, const SidePanelId& panel, const Build& build,
                             std::function<void()> afterDismiss)
{
    if (isOpen(context, panel)) {
        close(context, panel);
        return;
    }
    open(context, panel, build, std::move(afterDismiss));
}

} // namespace lirn
