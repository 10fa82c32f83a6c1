#pragma once

#include "ui/components/ViewContext.h"
#include "ui/dashboard/DashboardModeViews.h"
#include "ui/dashboard/DashboardSectionViews.h"
#include "ui/dashboard/SidePanelViews.h"

#include <QPointer>
#include <QWidget>

namespace lirn {

struct FocusSession;
class MainColumnView;

// The whole main panel under the root: the first-run explainer, the placeholder while the saved
// sign-in is restored, the sign-in gate, the settings, or the main column, the first that applies.
class DashboardView : public QWidget
{
    Q_OBJECT

public:
    enum class Mode
    {
        explainer,
        restoring,
        signInGate,
        settings,
        mainColumn,
    };
    Q_ENUM(Mode)

    static constexpr char kHasDismissedBannerKey[] = "hasDismissedAccessibilityBanner";
    // How long the summary of a stopped session waits for the panel's expand before it opens anyway.
    static constexpr int kSummaryFallbackMs = 600;

    static Mode modeFor(bool hasSeenExplainer, bool isRestoring, bool hasSession, bool showSettings);

    DashboardView(const ViewContext& context, const SidePanelViews& panels, DashboardModeViews modes,
                  DashboardSectionViews sections = {}, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    QWidget* modeView() const { return m_modeView; }
    // The main column while it shows; null otherwise.
    MainColumnView* mainColumn() const;

    bool showSettings() const { return m_showSettings; }
    void setShowSettings(bool show);
    bool showAccessibilityBanner() const { return m_showAccessibilityBanner; }

    // Whether the panel's shortcut works system-wide: starts the grab when it can and none runs,
    // then shows or hides the banner.
    void checkAccessibility();
    void dismissAccessibilityBanner();
    void dismissControlsTip();

    void toggleAddGoalPanel();
    void toggleStartFocusSessionPanel();
    // A focus session stopped: every side panel closes at once and the summary opens when the
    // main panel has finished expanding, or after kSummaryFallbackMs, once.
    void handleSessionStopped(const FocusSession& session);
    void openSessionSummaryPanel(const FocusSession& session);
    void dismissSessionSummary();

signals:
    void modeChanged(DashboardView::Mode mode);

private:
    void refresh();
    void showMode(Mode mode);
    QWidget* buildModeView(Mode mode);
    MainColumnView* buildMainColumn();
    void mainColumnShown();
    void installSessionStoppedHandler();
    void restoreAfterExplainer();
    void setBannerShown(bool shown, bool animated);
    QString bannerText() const;

    ViewContext m_context;
    SidePanelViews m_panels;
    DashboardModeViews m_modes;
    DashboardSectionViews m_sections;
    Mode m_mode = Mode::restoring;
    bool m_hasMode = false;
    QPointer<QWidget> m_modeView;
    bool m_showSettings = false;
    bool m_showAccessibilityBanner = false;
    int m_bannerReason = 0;
};

} // namespace lirn
