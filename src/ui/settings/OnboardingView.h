#pragma once

#include "ui/components/PanelBackgroundView.h"
#include "ui/components/ViewContext.h"

#include <QPointer>

#include <functional>

namespace lirn {

class AccessibilityStepView;
class FilledButton;
class OnboardingStepIndicator;
class QuitButton;

// The first-run explainer: eight steps, one at a time, that slide in the direction of travel. The
// shortcut step can start the global shortcut; the last one stores that the explainer was seen and
// hands over to the host.
class OnboardingView : public PanelBackgroundView
{
    Q_OBJECT

public:
    static constexpr char kHasSeenAccessibilityExplainerKey[] = "hasSeenAccessibilityExplainer";
    static constexpr int kCorners = 13;
    static constexpr double kStepSeconds = 0.28;

    // What the footer offers on a step.
    enum class RightControl
    {
        next,
        skip,
        letsGo,
    };
    struct Controls
    {
        bool back = false;
        RightControl right = RightControl::next;
        // Whether Return runs the right control.
        bool returnActs = true;
        bool operator==(const Controls&) const = default;
    };
    static Controls controlsFor(int step);

    // onDismiss: run once by finish(), after both flags are stored.
    OnboardingView(const ViewContext& context, std::function<void()> onDismiss, QWidget* parent = nullptr);

    int currentStep() const { return m_currentStep; }
    bool goingForward() const { return m_goingForward; }
    bool showAccessibilityDenied() const { return m_showAccessibilityDenied; }

    void goNext();
    void goBack();
    void finish();
    void openSystemSettings();
    void confirmAccessibilityGranted();

    QWidget* stepView() const { return m_stepView; }
    // The shortcut step's view while it shows; null on the other steps.
    AccessibilityStepView* accessibilityStep() const;
    OnboardingStepIndicator* indicator() const { return m_indicator; }
    FilledButton* backButton() const { return m_backButton; }
    QWidget* placeholder() const { return m_placeholder; }
    FilledButton* nextButton() const { return m_nextButton; }
    FilledButton* skipButton() const { return m_skipButton; }
    FilledButton* letsGoButton() const { return m_letsGoButton; }
    QuitButton* quitButton() const { return m_quitButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* footer();
    QWidget* buildStep(int index);
    void moveTo(int step);
    void slide(QWidget* outgoing, QWidget* incoming);
    void refreshControls();

    ViewContext m_context;
    std::function<void()> m_onDismiss;
    int m_currentStep = 0;
    bool m_goingForward = true;
    bool m_showAccessibilityDenied = false;

    QWidget* m_stepArea;
    QPointer<QWidget> m_stepView;
    OnboardingStepIndicator* m_indicator = nullptr;
    FilledButton* m_backButton = nullptr;
    QWidget* m_placeholder = nullptr;
    FilledButton* m_nextButton = nullptr;
    FilledButton* m_skipButton = nullptr;
    FilledButton* m_letsGoButton = nullptr;
    QuitButton* m_quitButton;
};

} // namespace lirn
