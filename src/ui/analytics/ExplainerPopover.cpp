/*
 * Sizes the explainer popup and places it beside its button: the height is the explainer's ideal
 * height plus both margins, capped by the screen room on the side chosen.
 */
#include "ui/analytics/ExplainerPopover.h"

#include "ui/analytics/MomentumExplainerView.h"
#include "ui/components/BoxLayouts.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lirn {

ExplainerPopover::ExplainerPopover(QWidget* parent)
    : AnchoredPopup(parent)
    , m_explainer(new MomentumExplainerView)
{
    BoxLayouts::column(this, {kInset, kInset, kInset, kInset}, 0)->addWidget(m_explainer);
}

void ExplainerPopover::showAt(const QWidget* anchor)
{
    const QRect button = globalRect(anchor);
    const QRect screen = screenRoom(anchor);
    const QMargins around = contentsMargins() + layout()->contentsMargins();
    const int wanted = m_explainer->idealHeight() + around.top() + around.bottom();
    int height = wanted;
    // Without a valid screen the popup takes its full wanted height.
    if (screen.isValid()) {
        const int below = roomBelow(button, screen);
        const int above = roomAbove(button, screen);
        // Below is used when it fits or has at least as much room as above: wanted 400, below 300,
        // above 500 chooses above and keeps 400.
        height = std::min(wanted, below >= wanted || below >= above ? below : above);
    }
    setFixedSize(MomentumExplainerView::kWidth + around.left() + around.right(),
                 std::max(kMinimumHeight, height));
    showBeside(anchor, Alignment::centre);
}

} // namespace lirn
