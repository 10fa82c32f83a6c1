#include "ui/dashboard/DashboardView.h"

#include "DashboardFixture.h"
#include "core/Clock.h"
#include "stores/FocusSessionStore.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/PanelBackgroundView.h"
#include "ui/components/PanelHeader.h"
#include "ui/components/RoundedCorners.h"
#include "ui/components/SidePanelFrame.h"
#include "ui/dashboard/AccessibilityBanner.h"
#include "ui/dashboard/ContentView.h"
#include "ui/dashboard/FocusControlsView.h"
#include "ui/dashboard/HeaderView.h"
#include "ui/dashboard/MainColumnView.h"
#include "ui/dashboard/OnboardingTipCallout.h"

#include <QPushButton>
#include <QSignalSpy>

namespace lirn::test {
namespace {

using Mode = DashboardView::Mode;

TEST(DashboardModes, FirstMatchWins)
{
    struct Case
    {
        bool seenExplainer, restoring, signedIn, settings;
        Mode expected;
    };
    const Case cases[] = {
        {false, true, true, true, Mode::explainer},  {true, true, true, true, Mode::restoring},
        {true, true, false, false, Mode::restoring}, {true, false, false, true, Mode::signInGate},
        {true, false, true, true, Mode::settings},   {true, false, true, false, Mode::mainColumn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DashboardView::modeFor(c.seenExplainer, c.restoring, c.signedIn, c.settings), c.expected)
            << c.seenExplainer << c.restoring << c.signedIn << c.settings;
    }
}

class DashboardViewTest : public DashboardFixture
{
protected:
    DashboardView& dashboard() { return *root->dashboard(); }
    MainColumnView* column() { return dashboard().mainColumn(); }

    void build()
    {
        root = std::make_unique<ContentView>(context());
        root->resize(376, 800);
        root->show();
    }

    std::unique_ptr<ContentView> root;
};

TEST_F(DashboardViewTest, FirstRunShowsTheExplainerThenTheGateWithoutThePlaceholder)
{
    build();
    ASSERT_EQ(dashboard().mode(), Mode::explainer);
    QSignalSpy modes(&dashboard(), &DashboardView::modeChanged);

    auto* getStarted = dashboard().modeView()->findChild<QPushButton*>();
    ASSERT_NE(getStarted, nullptr);
    getStarted->click();
    EXPECT_TRUE(Settings::instance().boolValue(QStringLiteral("hasSeenAccessibilityExplainer"), false));
    ASSERT_TRUE(eventually([&] { return !auth.isRestoringSession(); }));
    EXPECT_EQ(dashboard().mode(), Mode::signInGate);
    for (const QList<QVariant>& change : modes) {
        EXPECT_NE(change.at(0).value<Mode>(), Mode::restoring);
    }
}

TEST_F(DashboardViewTest, TheRestoringPlaceholderHasItsTopRightCornerSquare)
{
    setFlag(AppDelegate::kHasSeenExplainerKey, true);
    setFlag(WindowManager::kShowHandleKey, false);
    auth.setIsRestoringSession(true);
    build();
    ASSERT_EQ(dashboard().mode(), Mode::restoring);
    auto* placeholder = qobject_cast<PanelBackgroundView*>(dashboard().modeView());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->corners(), 13);
}

TEST_F(DashboardViewTest, TheMainColumnsCornersFollowTheHandleSetting)
{
    signIn();
    build();
    ASSERT_NE(column(), nullptr);
    EXPECT_EQ(column()->corners(), 13) << "the handle shows when the key is absent";
    setFlag(WindowManager::kShowHandleKey, false);
    EXPECT_EQ(column()->corners(), 15);
    setFlag(WindowManager::kShowHandleKey, true);
    EXPECT_EQ(column()->corners(), 13);
}

TEST_F(DashboardViewTest, LeavingTheSettingsRebuildsTheSectionsAsTheyStart)
{
    signIn();
    build();
    const auto expandedFlags = [this] {
        QList<bool> flags;
        for (CollapsibleSection* section : column()->sections()) {
            flags.append(section->isExpanded());
        }
        return flags;
    };
    const QList<bool> initial{true, true, false, false};
    ASSERT_EQ(expandedFlags(), initial);
    column()->sections()[0]->toggle();
    column()->sections()[2]->toggle();

    column()->header()->settingsButton()->click();
    ASSERT_EQ(dashboard().mode(), Mode::settings);
    QPushButton* back = nullptr;
    for (QPushButton* button : dashboard().modeView()->findChildren<QPushButton*>()) {
        back = button->text() == QStringLiteral("Back") ? button : back;
    }
    ASSERT_NE(back, nullptr);
    back->click();
    ASSERT_EQ(dashboard().mode(), Mode::mainColumn);
    EXPECT_EQ(expandedFlags(), initial);
}

TEST_F(DashboardViewTest, TheHeaderButtonsRunTheirActions)
{
    signIn();
    build();
    column()->header()->analyticsButton()->click();
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("analytics")});
    column()->header()->quitButton()->click();
    EXPECT_EQ(quits, 1);
    column()->header()->settingsButton()->click();
    EXPECT_EQ(dashboard().mode(), Mode::settings);
}

TEST_F(DashboardViewTest, TheHeaderDateFollowsTheDayChange)
{
    signIn();
    build();
    EXPECT_EQ(column()->header()->dateText(), QStringLiteral("Tuesday, February 10"));
    auto& clock = dynamic_cast<FakeClock&>(Clock::instance());
    clock.advanceSeconds(24 * 3600);
    emit dayChange.dayChanged();
    EXPECT_EQ(column()->header()->dateText(), QStringLiteral("Wednesday, February 11"));
    clock.set(UiTestEnvironment::now());
}

TEST_F(DashboardViewTest, AddGoalOpensAndClosesItsPanel)
{
    signIn();
    build();
    dashboard().toggleAddGoalPanel();
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("addGoal")});
    dashboard().toggleAddGoalPanel();
    EXPECT_TRUE(openPanels().isEmpty());

    root->showAnalytics();
    dashboard().toggleAddGoalPanel();
    ASSERT_TRUE(settled());
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("addGoal")});
}

// MARK: - Shortcut banner

class DashboardBannerTest : public DashboardViewTest
{
protected:
    bool bannerShown()
    {
        return column() && column()->isBannerShown() && column()->banner()->isVisibleTo(column());
    }
};

TEST_F(DashboardBannerTest, X11WithTheGrabRunningShowsNoBannerAndStartsAMissingGrab)
{
    signIn();
    build();
    EXPECT_TRUE(shortcut.isRunning()) << "the check starts the grab";
    EXPECT_FALSE(bannerShown());
    EXPECT_FALSE(dashboard().showAccessibilityBanner());
}

TEST_F(DashboardBannerTest, ARefusedGrabShowsTheTakenText)
{
    shortcut.nextResult = platform::GlobalShortcut::StartResult::Conflict;
    signIn();
    build();
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(column()->banner()->text(),
              QStringLiteral("Super+\\ is taken by another program; choose another in Settings."));

    // Freed later: the next check starts it and the banner goes.
    shortcut.nextResult = platform::GlobalShortcut::StartResult::Ok;
    dashboard().checkAccessibility();
    EXPECT_FALSE(bannerShown());
}

TEST_F(DashboardBannerTest, WaylandShowsItsTextAndOpenSettingsOpensLirnsSettings)
{
    display.wayland = true;
    signIn();
    build();
    ASSERT_TRUE(bannerShown());
    EXPECT_EQ(column()->banner()->text(),
              QStringLiteral("On Wayland, Super+\\ works only while Lirn has the keyboard."));
    column()->banner()->openSettingsButton()->click();
    EXPECT_EQ(dashboard().mode(), Mode::settings);
}

TEST_F(DashboardBannerTest, NotBeforeTheExplainerAndNeverAfterItWasClosed)
{
    display.wayland = true;
    build();
    ASSERT_EQ(dashboard().mode(), Mode::explainer);
    dashboard().checkAccessibility();
    EXPECT_FALSE(dashboard().showAccessibilityBanner());

    signIn();
    ASSERT_EQ(dashboard().mode(), Mode::mainColumn);
    ASSERT_TRUE(bannerShown());
    column()->banner()->closeButton()->click();
    EXPECT_FALSE(bannerShown());
    EXPECT_TRUE(
        Settings::instance().boolValue(QString::fromLatin1(DashboardView::kHasDismissedBannerKey), false));

    build();
    dashboard().checkAccessibility();
    EXPECT_FALSE(bannerShown());
}

// MARK: - Controls tip

TEST_F(DashboardViewTest, TheControlsTipShowsUntilClosedAndStaysClosed)
{
    signIn();
    build();
    OnboardingTipCallout* tip = column()->controlsTip();
    ASSERT_TRUE(tip->isTipVisible());
    EXPECT_FALSE(tip->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Right-aligned under the header's buttons.
    QWidget* anchor = column()->header()->tipAnchor();
    const QRect anchorRect(anchor->mapTo(column(), QPoint(0, 0)), anchor->size());
    EXPECT_NEAR(tip->bubbleRect().right(), anchorRect.right() + 1, 1.0);
    EXPECT_NEAR(tip->bubbleRect().top(), anchorRect.bottom() + 1 + 8, 1.0);

    QTest::mouseClick(tip, Qt::LeftButton, {}, tip->closeButtonRect().center().toPoint());
    EXPECT_TRUE(
        Settings::instance().boolValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), false));
    EXPECT_FALSE(tip->isTipVisible());
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks go through while hidden";

    build();
    EXPECT_FALSE(column()->controlsTip()->isTipVisible());
}

// MARK: - Focus controls and the stopped session

TEST(FocusControlsState, FollowsTheSessionAndTheFloatingTimer)
{
    FocusSession running;
    FocusSession paused;
    paused.isPaused = true;
    struct Case
    {
        std::optional<FocusSession> current;
        bool overlay;
        FocusControlsView::State expected;
    };
    const Case cases[] = {
        {std::nullopt, true, FocusControlsView::State::start},
        {std::nullopt, false, FocusControlsView::State::start},
        {running, true, FocusControlsView::State::sessionInProgress},
        {running, false, FocusControlsView::State::running},
        {paused, false, FocusControlsView::State::paused},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusControlsView::stateFor(c.current, c.overlay), c.expected);
    }
}

class DashboardFocusTest : public DashboardViewTest
{
protected:
    void SetUp() override
    {
        DashboardViewTest::SetUp();
        signIn();
        build();
    }

    FocusControlsView& controls() { return *column()->focusControls(); }
    FocusSessionStore& store() { return session->focusSessionStore(); }
};

TEST_F(DashboardFocusTest, PauseResumeAndStopWhileTheFloatingTimerIsOff)
{
    setFlag(FocusControlsView::kShowTimerOverlayKey, false);
    store().startSession(QStringLiteral("Deep work"));
    ASSERT_EQ(controls().state(), FocusControlsView::State::running);
    EXPECT_EQ(controls().pauseResumeButton()->text(), QStringLiteral("Pause"));
    controls().pauseResumeButton()->click();
    EXPECT_TRUE(store().currentSession()->isPaused);
    EXPECT_EQ(controls().pauseResumeButton()->text(), QStringLiteral("Resume"));
    controls().pauseResumeButton()->click();
    EXPECT_FALSE(store().currentSession()->isPaused);
    controls().stopButton()->click();
    EXPECT_FALSE(store().currentSession().has_value());
    EXPECT_EQ(controls().state(), FocusControlsView::State::start);
}

TEST_F(DashboardFocusTest, WithTheFloatingTimerOnlyADisabledButtonShows)
{
    store().startSession(QStringLiteral("Deep work"));
    EXPECT_EQ(controls().state(), FocusControlsView::State::sessionInProgress);
    EXPECT_FALSE(controls().startButton()->isEnabled());
    EXPECT_EQ(controls().startButton()->text(), QStringLiteral("Session in Progress"));
    EXPECT_FALSE(controls().pauseResumeButton()->isVisibleTo(&controls()));
}

TEST_F(DashboardFocusTest, StartTogglesItsPanel)
{
    controls().startButton()->click();
    EXPECT_EQ(openPanels(), QStringList{QStringLiteral("startFocusSession")});
    controls().startButton()->click();
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(DashboardFocusTest, StoppedWhileExpandedTheSummaryOpensAfterTheFallback)
{
    store().startSession(QStringLiteral("Deep work"));
    root->showAnalytics();
    ASSERT_EQ(openPanels(), QStringList{QStringLiteral("analytics")});
    store().stopSession();
    EXPECT_TRUE(openPanels().isEmpty()) << "side panels close at once";
    QTest::qWait(DashboardView::kSummaryFallbackMs / 2);
    EXPECT_TRUE(openPanels().isEmpty());
    ASSERT_TRUE(eventually([this] { return openPanels() == QStringList{QStringLiteral("sessionSummary")}; }));
    EXPECT_FALSE(windows.hasOnExpandCompleted());

    // Clearing the store's flag closes the summary.
    store().setShowSessionSummary(false);
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(DashboardFocusTest, StoppedWhileCollapsedTheSummaryOpensOnceTheExpandEnds)
{
    store().startSession(QStringLiteral("Deep work"));
    windows.setPanelState(PanelState::collapsed);
    ASSERT_TRUE(settled());
    store().stopSession();
    ASSERT_TRUE(eventually([this] { return openPanels() == QStringList{QStringLiteral("sessionSummary")}; }));
    EXPECT_EQ(windows.currentState(), PanelState::expanded);
    QTest::qWait(DashboardView::kSummaryFallbackMs + 100);
    EXPECT_EQ(log.lines().filter(QStringLiteral("✅ Opened panel: sessionSummary")).size(), 1);

    // Its close clears the store's flag.
    auto* frame = sidePanels.activeWindow(QStringLiteral("sessionSummary"))->findChild<SidePanelFrame*>();
    ASSERT_NE(frame, nullptr);
    frame->header()->closeButton()->click();
    EXPECT_FALSE(store().showSessionSummary());
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(DashboardFocusTest, AStopAfterTheDashboardIsGoneOpensNothing)
{
    store().startSession(QStringLiteral("Deep work"));
    root.reset();
    store().stopSession();
    QTest::qWait(DashboardView::kSummaryFallbackMs + 100);
    EXPECT_TRUE(openPanels().isEmpty());
}

} // namespace
} // namespace lirn::test
