/*
 * Runs the first-run explainer. A step area holds one step view at a time, and a footer holds the
 * step indicator and the Back, Next, Skip and Let's go buttons. goNext and goBack record the
 * direction and call moveTo, which builds the new step, slides it in against the old one, moves
 * the indicator and shows the buttons that controlsFor names for that step. Return follows the
 * same controls. finish stores both seen flags and then calls the dismiss callback. The shortcut
 * step's check either starts the global shortcut and moves on, or shows the denied message.
 */
#include "ui/settings/OnboardingView.h"

#include "core/Settings.h"
#include "shell/AppDelegate.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/ShellPanel.h"
#include "ui/components/Animations.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/FilledButton.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/QuitButton.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"
#include "ui/settings/OnboardingStep.h"
#include "ui/settings/OnboardingStepIndicator.h"
#include "ui/settings/OnboardingStepViews.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kQuitPadding = 12;

// The last valid step index is stepCount() - 1.
int stepCount()
{
    return int(OnboardingStep::steps().size());
}

bool isAccessibilityStep(int step)
{
    return OnboardingStep::steps().at(step).kind == OnboardingStep::Kind::accessibility;
}

// Clips the sliding steps to itself; a step at rest fills it.
class StepArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Every direct child is a step view and is given the full area. slide only moves the children
    // sideways, and Qt clips them to this widget, so the part of a sliding step outside the area
    // is hidden.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            child->resize(size());
        }
    }
};

FilledButton* prominent(const QString& text, QWidget* parent)
{
    return new FilledButton(
        text,
        FilledButton::Look::filled(TextStyles::plain(13, QFont::DemiBold).withColor(Theme::kOnGreen),
                                   Theme::kGreen, QMargins(12, 5, 12, 5), 6),
        parent);
}

// Stores true under the given key in the shared settings.
void storeFlag(const char* key)
{
    Settings::instance().setValue(QString::fromLatin1(key), true);
}

} // namespace

OnboardingView::Controls OnboardingView::controlsFor(int step)
{
    // On the shortcut step Back shows, the right control is Skip, and Return does nothing, so
    // Return cannot pass that step.
    if (isAccessibilityStep(step)) {
        return Controls{true, RightControl::skip, false};
    }
    // Otherwise Back shows from step 1 on and the last step offers Let's go. Example with 8 steps:
    // step 0 gives {false, next, true} and step 7 gives {true, letsGo, true}.
    const bool last = step == stepCount() - 1;
    return Controls{step >= 1, last ? RightControl::letsGo : RightControl::next, true};
}

OnboardingView::OnboardingView(const ViewContext& context, std::function<void()> onDismiss, QWidget* parent)
    : PanelBackgroundView(kCorners, parent)
    , m_context(context)
    , m_onDismiss(std::move(onDismiss))
    , m_stepArea(new StepArea(this))
    , m_quitButton(new QuitButton(context.quit, this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = BoxLayouts::column(this, {kLeadingInset + 14, 16, 14, 16}, 0);
    layout->addWidget(m_stepArea, 1);
    layout->addWidget(footer());

    // Step 0 is placed directly, with no slide, and refreshControls sets the footer for it.
    m_stepView = buildStep(0);
    m_stepView->setParent(m_stepArea);
    m_stepView->show();
    refreshControls();
    // The quit button was created before the layout's widgets, so it is raised over them;
    // resizeEvent positions it and raises it again.
    m_quitButton->raise();
}

QWidget* OnboardingView::footer()
{
    auto* footer = new QWidget(this);
    auto* layout = BoxLayouts::column(footer, {0, 8, 0, 4}, 12);
    m_indicator = new OnboardingStepIndicator(stepCount(), footer);
    layout->addWidget(m_indicator, 0, Qt::AlignHCenter);

    auto* bar = new QHBoxLayout();
    m_backButton = new FilledButton(
        tr("Back"), FilledButton::Look::plain(TextStyles::body().withColor(Theme::kSecondaryText)), footer);
    // A 40-by-1 spacer holds Back's place while Back is hidden; refreshControls shows exactly one
    // of the two.
    m_placeholder = new QWidget(footer);
    m_placeholder->setFixedSize(40, 1);
    m_nextButton = prominent(tr("Next"), footer);
    m_skipButton = prominent(tr("Skip"), footer);
    m_letsGoButton = prominent(tr("Let's go"), footer);
    bar->addWidget(m_backButton);
    bar->addWidget(m_placeholder);
    bar->addStretch(1);
    // All three right-hand buttons sit in the bar, and refreshControls shows only the one that
    // controlsFor names.
    bar->addWidget(m_skipButton);
    bar->addWidget(m_nextButton);
    bar->addWidget(m_letsGoButton);
    layout->addLayout(bar);

    connect(m_backButton, &QAbstractButton::clicked, this, &OnboardingView::goBack);
    connect(m_nextButton, &QAbstractButton::clicked, this, &OnboardingView::goNext);
    // Skip and Next both call goNext.
    connect(m_skipButton, &QAbstractButton::clicked, this, &OnboardingView::goNext);
    connect(m_letsGoButton, &QAbstractButton::clicked, this, &OnboardingView::finish);
    return footer;
}

QWidget* OnboardingView::buildStep(int index)
{
    const OnboardingStep& step = OnboardingStep::steps().at(index);
    switch (step.kind) {
    case OnboardingStep::Kind::momentum:
        return OnboardingStepViews::momentumStep();
    case OnboardingStep::Kind::accessibility: {
        // Uses the running hotkey manager's current shortcut when the context has a manager, and
        // GlobalHotkey::load() otherwise.
        const GlobalHotkey shortcut =
            m_context.hotkey ? m_context.hotkey->currentHotkey() : GlobalHotkey::load();
        // Each visit builds a new view, so its denied message and note start hidden again.
        auto* view = new AccessibilityStepView(shortcut.displayText());
        connect(view, &AccessibilityStepView::openSettingsClicked, this, &OnboardingView::openSystemSettings);
        connect(view, &AccessibilityStepView::grantedClicked, this,
                &OnboardingView::confirmAccessibilityGranted);
        return view;
    }
    case OnboardingStep::Kind::simple:
        // A simple step leaves the switch and falls through to the shared simpleStep call below.
        break;
    }
    return OnboardingStepViews::simpleStep(step);
}

AccessibilityStepView* OnboardingView::accessibilityStep() const
{
    // Null when the current step is another kind, or when the view is gone, since m_stepView is a
    // QPointer.
    return qobject_cast<AccessibilityStepView*>(m_stepView.data());
}

void OnboardingView::goNext()
{
    // Does nothing at the last step. Like goBack, it clears the denied flag and records the
    // direction before moving, so that slide knows which way to move.
    if (m_currentStep >= stepCount() - 1) {
        return;
    }
    m_showAccessibilityDenied = false;
    m_goingForward = true;
    moveTo(m_currentStep + 1);
}

void OnboardingView::goBack()
{
    if (m_currentStep < 1) {
        return;
    }
    m_showAccessibilityDenied = false;
    m_goingForward = false;
    moveTo(m_currentStep - 1);
}

void OnboardingView::finish()
{
    // The host replaces this view as soon as the explainer counts as seen.
    const std::function<void()> onDismiss = m_onDismiss;
    storeFlag(kHasSeenAccessibilityExplainerKey);
    storeFlag(AppDelegate::kHasSeenExplainerKey);
    // onDismiss is a local copy, so it stays valid even if running it destroys this view and with
    // it m_onDismiss.
    if (onDismiss) {
        onDismiss();
    }
}

void OnboardingView::openSystemSettings()
{
    // Nothing can be granted on this desktop; the step says so instead.
    if (AccessibilityStepView* step = accessibilityStep()) {
        step->showNote();
    }
}

void OnboardingView::confirmAccessibilityGranted()
{
    GlobalHotkeyManager* hotkey = m_context.hotkey;
    // Only when a manager exists and reports itself trusted does this start the shortcut, store
    // its flag and move on. Otherwise the denied flag stays set until goNext or goBack clears it.
    if (hotkey && hotkey->isTrusted()) {
        hotkey->start();
        storeFlag(kHasSeenAccessibilityExplainerKey);
        goNext();
        return;
    }
    m_showAccessibilityDenied = true;
    if (AccessibilityStepView* step = accessibilityStep()) {
        step->setDeniedShown(true);
    }
}

void OnboardingView::moveTo(int step)
{
    // m_currentStep is set first because refreshControls reads it.
    m_currentStep = step;
    QWidget* outgoing = m_stepView;
    QWidget* incoming = buildStep(step);
    incoming->setParent(m_stepArea);
    m_stepView = incoming;
    slide(outgoing, incoming);
    m_indicator->setCurrent(step);
    refreshControls();
}

void OnboardingView::slide(QWidget* outgoing, QWidget* incoming)
{
    // A step still leaving from the last move goes at once.
    for (QWidget* child : m_stepArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != outgoing && child != incoming) {
            child->hide();
            child->deleteLater();
        }
    }
    const QRect area = m_stepArea->rect();
    incoming->setGeometry(area);
    incoming->show();
    if (!outgoing) {
        return;
    }
    // With animations scaled to zero or the view hidden, the old step goes at once with no slide.
    if (Animations::durationScale() <= 0 || !isVisible()) {
        outgoing->hide();
        outgoing->deleteLater();
        return;
    }
    const int direction = m_goingForward ? 1 : -1;
    const QPointer<QWidget> in(incoming);
    const QPointer<QWidget> out(outgoing);
    // Example moving forward over a width of 300: at progress 0.5 the incoming step sits at x 150
    // and the outgoing one at x -150, both at opacity 0.5. Moving back flips the signs.
    auto place = [in, out, direction, width = area.width()](qreal progress) {
        if (in) {
            in->move(qRound(direction * width * (1 - progress)), 0);
            OpacityFade::apply(in, progress);
        }
        if (out) {
            out->move(qRound(-direction * width * progress), 0);
            OpacityFade::apply(out, 1 - progress);
        }
    };
    // Placing at progress 0 before the animation starts keeps the incoming step from showing at x
    // 0 for a frame.
    place(0);
    Animations::animateValue(
        this, QStringLiteral("stepSlide"), 0.0, 1.0,
        Motion::withCurve(Motion::Curve::easeInOut, kStepSeconds),
        [place](const QVariant& value) { place(value.toReal()); },
        [in, out] {
            // At the end the incoming step snaps to x 0 at full opacity and the outgoing one is
            // removed; the guarded pointers skip any step a later slide has already deleted.
            if (in) {
                OpacityFade::apply(in, 1);
                in->move(0, 0);
            }
            if (out) {
                out->hide();
                out->deleteLater();
            }
        });
}

void OnboardingView::refreshControls()
{
    const Controls controls = controlsFor(m_currentStep);
    m_backButton->setVisible(controls.back);
    // The placeholder shows exactly when Back is hidden.
    m_placeholder->setVisible(!controls.back);
    m_nextButton->setVisible(controls.right == RightControl::next);
    m_skipButton->setVisible(controls.right == RightControl::skip);
    m_letsGoButton->setVisible(controls.right == RightControl::letsGo);
}

void OnboardingView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        PanelBackgroundView::keyPressEvent(event);
        return;
    }
    const Controls controls = controlsFor(m_currentStep);
    // On the shortcut step Return is swallowed. On other steps it runs the same action as the
    // visible right-hand button.
    if (!controls.returnActs) {
        return;
    }
    if (controls.right == RightControl::letsGo) {
        finish();
    } else {
        goNext();
    }
}

void OnboardingView::resizeEvent(QResizeEvent* event)
{
    PanelBackgroundView::resizeEvent(event);
    const QSize quit = m_quitButton->sizeHint();
    // Sits in the top-right corner at its hinted size, inset kQuitPadding from the top and right
    // edges, and is raised so it stays above the step area.
    m_quitButton->setGeometry(width() - kQuitPadding - quit.width(), kQuitPadding, quit.width(),
                              quit.height());
    m_quitButton->raise();
}

void OnboardingView::showEvent(QShowEvent* event)
{
    PanelBackgroundView::showEvent(event);
    // Return moves on, so the panel takes the keyboard while the explainer shows.
    QTimer::singleShot(0, this, [this] {
        if (auto* panel = qobject_cast<ShellPanel*>(window())) {
            panel->makeKey();
        }
        setFocus(Qt::OtherFocusReason);
    });
}

} // namespace lirn
