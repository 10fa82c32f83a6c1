/*
 * Holds the fixed, ordered list of onboarding steps. The list is built on the first call to
 * steps() and kept for the rest of the program. All text goes through the translator under the
 * "OnboardingStep" context, so translations are looked up once, at that first call.
 */
#include "ui/settings/OnboardingStep.h"

#include "ui/components/Theme.h"

#include <QCoreApplication>

namespace lirn {

namespace {

QString text(const char* source)
{
    // Qt returns the source text unchanged when it has no translation for it.
    return QCoreApplication::translate("OnboardingStep", source);
}

QList<OnboardingStep> buildSteps()
{
    using Kind = OnboardingStep::Kind;
    // The momentum and shortcut steps carry an empty body, since only simple steps show one. The
    // list order is the order the steps are shown in.
    return {
        {Kind::simple, QStringLiteral("hand.wave.fill"), Theme::kGreen, text("Welcome"),
         text("A productivity app built around goals, habits, and focused work. Stay consistent, track your "
              "progress, and get things done.")},
        {Kind::simple, QStringLiteral("flag.checkered"), Theme::kGreen, text("Goals"),
         text("A Goal is the big thing you're working toward. It could be shipping an app, reaching a new "
              "language level, or getting fit. Goals give your work direction and meaning.")},
        {Kind::simple, QStringLiteral("repeat.circle.fill"), Theme::kAmber, text("Habits"),
         text("Habits are recurring daily actions that build consistency. You set a weekly frequency goal, "
              "so missing a day doesn't mean you failed the week.")},
        {Kind::simple, QStringLiteral("checkmark.circle.fill"), Theme::kAmber, text("Tasks"),
         text("Tasks are one-off actions that need to get done. They have a priority level and an optional "
              "due date. A task gets done once, whereas a habit keeps going.")},
        {Kind::simple, QStringLiteral("timer.circle.fill"), Theme::kAmber, text("Focus Sessions"),
         text("A Focus Session is a timed block of work. If your session exceeds your daily time goal for a "
              "habit, the habit automatically completes for the day.")},
        {Kind::momentum, QStringLiteral("bolt.fill"), Theme::kAmber, text("Momentum"), QString()},
        {Kind::accessibility, QStringLiteral("keyboard.fill"), Theme::kGreen, text("Enable Global Shortcut"),
         QString()},
        {Kind::simple, QStringLiteral("checkmark.seal.fill"), Theme::kGreen, text("You're ready"),
         text("Set a goal, build your habits, and start climbing. Every day you show up counts.")},
    };
}

} // namespace

const QList<OnboardingStep>& OnboardingStep::steps()
{
    // A function-local static is built once, on first use, and that is thread-safe in C++. A
    // language change after this call leaves the stored strings as they are.
    static const QList<OnboardingStep> steps = buildSteps();
    return steps;
}

} // namespace lirn
