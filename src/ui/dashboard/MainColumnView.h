#pragma once

#include "ui/components/PanelBackgroundView.h"
#include "ui/components/ViewContext.h"
#include "ui/dashboard/DashboardSectionViews.h"

#include <functional>

class QScrollArea;

namespace lirn {

class AccessibilityBanner;
class CollapsibleSection;
class FocusControlsView;
class HeaderView;
class OnboardingTipCallout;
class StatsBarView;

// The dashboard's main mode: the shortcut banner, the header, the stats, the four sections in a
// scroll area, the focus controls, and the one-time controls tip over them. Built anew each time
// the mode is entered, so the sections start as they always do.
class MainColumnView : public PanelBackgroundView
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onSettings = [] {};
        std::function<void()> onAddGoal = [] {};
        std::function<void()> onStartFocusSession = [] {};
        std::function<void()> onDismissBanner = [] {};
        std::function<void()> onDismissTip = [] {};
    };

    // "hasSeenOnboardingTip.controls": the controls tip was closed.
    static constexpr char kHasSeenControlsTipKey[] = "hasSeenOnboardingTip.controls";

    MainColumnView(const ViewContext& context, const DashboardSectionViews& sections, Actions actions,
                   QWidget* parent = nullptr);

    // Shows the banner with its text, or hides it; with the banner's spring when animated.
    void setBanner(bool shown, const QString& text, bool animated);
    bool isBannerShown() const { return m_bannerShown; }

    AccessibilityBanner* banner() const { return m_banner; }
    HeaderView* header() const { return m_header; }
    StatsBarView* statsBar() const { return m_stats; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QList<CollapsibleSection*> sections() const { return m_sections; }
    FocusControlsView* focusControls() const { return m_focusControls; }
    OnboardingTipCallout* controlsTip() const { return m_tip; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSections(const ViewContext& context, const DashboardSectionViews& sections,
                       const Actions& actions);
    void placeTip();
    void refreshTipVisibility();

    AccessibilityBanner* m_banner = nullptr;
    bool m_bannerShown = false;
    HeaderView* m_header = nullptr;
    StatsBarView* m_stats = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<CollapsibleSection*> m_sections;
    FocusControlsView* m_focusControls = nullptr;
    OnboardingTipCallout* m_tip = nullptr;
};

} // namespace lirn
