// The first-run explainer: its step table, the flags it stores, the shortcut step.
#include "SettingsFixture.h"

#include "shell/AppDelegate.h"
#include "ui/components/FilledButton.h"
#include "ui/components/QuitButton.h"
#include "ui/components/Theme.h"
#include "ui/settings/OnboardingStep.h"
#include "ui/settings/OnboardingStepIndicator.h"
#include "ui/settings/OnboardingStepViews.h"
#include "ui/settings/OnboardingView.h"

#include <QTest>

#include <memory>

using namespace lirn;
using lirn::test::SettingsFixture;

namespace {

constexpr const char* kSeenExplainer = AppDelegate::kHasSeenExplainerKey;
constexpr const char* kSeenAccessibility = OnboardingView::kHasSeenAccessibilityExplainerKey;
constexpr int kAccessibilityStep = 6;
constexpr int kLastStep = 7;

class OnboardingViewTest : public SettingsFixture
{
protected:
    std::unique_ptr<OnboardingView> makeView(std::function<void()> onDismiss = {})
    {
        auto view = std::make_unique<OnboardingView>(context(), std::move(onDismiss));
        view->resize(376, 760);
        return view;
    }

    static void walkTo(OnboardingView& view, int step)
    {
        while (view.currentStep() < step) {
            view.goNext();
        }
    }

    static void pressReturn(OnboardingView& view) { QTest::keyClick(&view, Qt::Key_Return); }
};

} // namespace

TEST_F(OnboardingViewTest, StepsFollowTheListWithTheirTitlesAndKinds)
{
    const QList<OnboardingStep>& steps = OnboardingStep::steps();
    ASSERT_EQ(steps.size(), 8);
    const QStringList titles{QStringLiteral("Welcome"),
                             QStringLiteral("Goals"),
                             QStringLiteral("Habits"),
                             QStringLiteral("Tasks"),
                             QStringLiteral("Focus Sessions"),
                             QStringLiteral("Momentum"),
                             QStringLiteral("Enable Global Shortcut"),
                             QStringLiteral("You're ready")};
    for (int i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].title, titles[i]) << i;
    }
    EXPECT_EQ(steps[5].kind, OnboardingStep::Kind::momentum);
    EXPECT_EQ(steps[kAccessibilityStep].kind, OnboardingStep::Kind::accessibility);
}

TEST_F(OnboardingViewTest, EachStepShowsItsControlsAndReturnDoesWhatTheTableSays)
{
    using Right = OnboardingView::RightControl;
    struct Case
    {
        int step;
        bool back;
        Right right;
        // Where Return leads; -1: it finishes.
        int afterReturn;
    };
    const Case cases[] = {
        {0, false, Right::next, 1}, {1, true, Right::next, 2},    {2, true, Right::next, 3},
        {3, true, Right::next, 4},  {4, true, Right::next, 5},    {5, true, Right::next, 6},
        {6, true, Right::skip, 6},  {7, true, Right::letsGo, -1},
    };
    for (const Case& c : cases) {
        Settings::instance().remove(QString::fromLatin1(kSeenExplainer));
        int dismissals = 0;
        auto view = makeView([&] { ++dismissals; });
        walkTo(*view, c.step);
        const std::string name = "step " + std::to_string(c.step);
        EXPECT_EQ(view->currentStep(), c.step) << name;
        EXPECT_EQ(!view->backButton()->isHidden(), c.back) << name;
        EXPECT_EQ(!view->placeholder()->isHidden(), !c.back) << name;
        EXPECT_EQ(!view->nextButton()->isHidden(), c.right == Right::next) << name;
        EXPECT_EQ(!view->skipButton()->isHidden(), c.right == Right::skip) << name;
        EXPECT_EQ(!view->letsGoButton()->isHidden(), c.right == Right::letsGo) << name;

        pressReturn(*view);
        if (c.afterReturn < 0) {
            EXPECT_EQ(dismissals, 1) << name;
            EXPECT_TRUE(flag(kSeenExplainer)) << name;
        } else {
            EXPECT_EQ(view->currentStep(), c.afterReturn) << name;
            EXPECT_EQ(dismissals, 0) << name;
        }
    }
}

TEST_F(OnboardingViewTest, NavigationStaysWithinTheStepsAndKnowsItsDirection)
{
    auto view = makeView();
    view->goBack();
    EXPECT_EQ(view->currentStep(), 0);

    view->goNext();
    EXPECT_TRUE(view->goingForward());
    view->goBack();
    EXPECT_FALSE(view->goingForward());
    EXPECT_EQ(view->currentStep(), 0);

    walkTo(*view, kLastStep);
    view->goNext();
    EXPECT_EQ(view->currentStep(), kLastStep);
    view->backButton()->click();
    EXPECT_EQ(view->currentStep(), kAccessibilityStep);
    EXPECT_NE(view->accessibilityStep(), nullptr) << "the step view follows the index";
}

TEST_F(OnboardingViewTest, ExactlyTheCurrentDotIsWideAndGreen)
{
    auto view = makeView();
    for (int step = 0; step <= kLastStep; ++step) {
        walkTo(*view, step);
        for (int dot = 0; dot <= kLastStep; ++dot) {
            const qreal expected =
                dot == step ? OnboardingStepIndicator::kCurrentWidth : OnboardingStepIndicator::kDotWidth;
            EXPECT_EQ(view->indicator()->capsuleRect(dot).width(), expected) << step << " " << dot;
        }
    }
    // The other steps' dots can be found on the panel: the track grey, not the faint control fill.
    const QImage image = view->indicator()->grab().toImage();
    const QPoint otherDot = view->indicator()->capsuleRect(0).center().toPoint();
    EXPECT_GE(Theme::contrastRatio(image.pixelColor(otherDot), Theme::resolve(Theme::kPanelBackground)), 3.0);
}

TEST_F(OnboardingViewTest, FinishingStoresBothFlagsBeforeHandingOverWhateverWasSkipped)
{
    bool flagsWhenDismissed = false;
    auto view = makeView([&] { flagsWhenDismissed = flag(kSeenExplainer) && flag(kSeenAccessibility); });
    walkTo(*view, kAccessibilityStep);
    view->skipButton()->click();
    EXPECT_EQ(view->currentStep(), kLastStep);
    EXPECT_FALSE(flag(kSeenAccessibility)) << "Skip writes nothing";
    EXPECT_FALSE(flag(kSeenExplainer));

    view->letsGoButton()->click();
    EXPECT_TRUE(flagsWhenDismissed);
    EXPECT_EQ(view->currentStep(), kLastStep);
}

TEST_F(OnboardingViewTest, WithoutAnOnDismissLetsGoStillStoresTheFlags)
{
    auto view = makeView();
    walkTo(*view, kLastStep);
    view->letsGoButton()->click();
    EXPECT_TRUE(flag(kSeenExplainer));
    EXPECT_TRUE(flag(kSeenAccessibility));
}

TEST_F(OnboardingViewTest, ConfirmingWithTheShortcutAvailableStartsItAndMovesOn)
{
    auto view = makeView();
    walkTo(*view, kAccessibilityStep);
    view->accessibilityStep()->grantedButton()->click();

    EXPECT_EQ(shortcut.starts, QList<GlobalHotkey>{GlobalHotkey{}});
    EXPECT_TRUE(hotkey.hasEventTap());
    EXPECT_TRUE(flag(kSeenAccessibility));
    EXPECT_FALSE(flag(kSeenExplainer)) << "only Let's go finishes";
    EXPECT_EQ(view->currentStep(), kLastStep);
}

TEST_F(OnboardingViewTest, ConfirmingWithoutAccessShowsTheMessageUntilTheStepChanges)
{
    shortcut.available = false;
    auto view = makeView();
    walkTo(*view, kAccessibilityStep);
    view->accessibilityStep()->grantedButton()->click();
    view->accessibilityStep()->grantedButton()->click();

    EXPECT_TRUE(view->showAccessibilityDenied());
    EXPECT_FALSE(view->accessibilityStep()->deniedMessage()->isHidden());
    EXPECT_EQ(view->currentStep(), kAccessibilityStep);
    EXPECT_TRUE(shortcut.starts.isEmpty());
    EXPECT_FALSE(flag(kSeenAccessibility));

    view->goBack();
    EXPECT_FALSE(view->showAccessibilityDenied());
    view->goNext();
    EXPECT_TRUE(view->accessibilityStep()->deniedMessage()->isHidden()) << "the step comes back without it";
}

TEST_F(OnboardingViewTest, TheShortcutStepNamesTheCurrentShortcutInBold)
{
    hotkey.setCurrentHotkey(
        GlobalHotkey{.keyCode = 40, .modifiers = GlobalHotkey::kControl | GlobalHotkey::kOption});
    auto view = makeView();
    walkTo(*view, kAccessibilityStep);
    const QString body = view->accessibilityStep()->bodyText();
    EXPECT_TRUE(body.contains(QStringLiteral("<b>Ctrl+Alt+K</b>"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("**")));
    EXPECT_TRUE(AccessibilityStepView::bodyHtml(GlobalHotkey{}.displayText())
                    .contains(QStringLiteral("<b>Super+\\</b>")));
}

TEST_F(OnboardingViewTest, OpenSystemSettingsExplainsThatNothingNeedsGranting)
{
    auto view = makeView();
    walkTo(*view, kAccessibilityStep);
    EXPECT_TRUE(view->accessibilityStep()->note()->isHidden());
    view->accessibilityStep()->openSettingsButton()->click();
    EXPECT_FALSE(view->accessibilityStep()->note()->isHidden());
    EXPECT_EQ(view->currentStep(), kAccessibilityStep);
    EXPECT_TRUE(urls.urls().isEmpty());
}

TEST_F(OnboardingViewTest, TheQuitButtonQuits)
{
    auto view = makeView();
    view->quitButton()->click();
    EXPECT_EQ(quits, 1);
}
