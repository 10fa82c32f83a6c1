#pragma once

#include "ui/components/AnchoredPopup.h"

namespace lirn {

class MomentumExplainerView;

// The popover that shows the score explainer under the Today card's info button, centred on it
// (above it when the screen has no room below). As tall as the explainer up to the room on
// screen, which then scrolls. A click outside closes it; a click on the button closes it without
// reaching the button, which would open it again.
class ExplainerPopover : public AnchoredPopup
{
    Q_OBJECT

public:
    // Keeps the explainer's square corners inside the body's rounded ones.
    static constexpr int kInset = 3;
    static constexpr int kMinimumHeight = 48;

    explicit ExplainerPopover(QWidget* parent = nullptr);

    MomentumExplainerView* explainer() const { return m_explainer; }
    void showAt(const QWidget* anchor);

private:
    MomentumExplainerView* m_explainer;
};

} // namespace lirn
