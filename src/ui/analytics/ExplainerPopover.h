#pragma once

#include "ui/components/AnchoredPopup.h"

namespace lirn {

class MomentumExplainerView;

// The popover that shows the score explainer under the Today card's info button, its arrow
// pointing at the button (from above when the screen has no room below). As tall as the
// explainer up to the room on screen, which then scrolls. A click outside closes it; a click on
// the button closes it without reaching the button, which would open it again.
class ExplainerPopover : public AnchoredPopup
{
    Q_OBJECT

public:
    static constexpr int kArrowHeight = 9;
    static constexpr int kArrowWidth = 18;
    static constexpr int kGap = 2;
    static constexpr qreal kCornerRadius = 10;

    explicit ExplainerPopover(QWidget* parent = nullptr);

    MomentumExplainerView* explainer() const { return m_explainer; }
    void showAt(const QWidget* anchor);
    // True when it hangs below the anchor, its arrow at its top.
    bool opensBelow() const { return m_below; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MomentumExplainerView* m_explainer;
    bool m_below = true;
    int m_arrowX = 0;
};

} // namespace lirn
