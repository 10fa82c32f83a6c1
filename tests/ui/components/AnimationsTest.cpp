#include "ui/components/Animations.h"
#include "ui/components/EasingCurves.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lirn {
namespace {

struct SpringCase
{
    double response;
    double damping;
};

// Every spring the screens use.
const SpringCase kSprings[] = {{0.2, 0.75},  {0.2, 1.0},  {0.22, 0.85}, {0.26, 0.82}, {0.28, 0.9}, {0.3, 0.8},
                               {0.35, 0.78}, {0.35, 0.8}, {0.4, 0.7},   {0.4, 0.8},   {0.6, 0.8}};

double peakOf(const Spring& spring)
{
    double peak = 0;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, spring.position(i / 1000.0 * 3 * spring.response));
    }
    return peak;
}

TEST(Spring, MotionsStartAtRestEndOnTargetAndOvershootOnlyBelowCriticalDamping)
{
    for (const SpringCase& c : kSprings) {
        const Spring spring{c.response, c.damping};
        EXPECT_NEAR(spring.valueForProgress(0), 0, 1e-9) << c.response << "/" << c.damping;
        EXPECT_EQ(spring.valueForProgress(1), 1) << c.response << "/" << c.damping;
        EXPECT_NEAR(spring.valueForProgress(0.98), 1, 0.003) << "at rest before the end";
        const double overshoot = peakOf(spring) - 1;
        if (c.damping < 1) {
            EXPECT_GT(overshoot, 0.001) << c.response << "/" << c.damping;
        } else {
            EXPECT_LT(overshoot, 1e-9) << "critical damping does not overshoot";
        }
        // A spring settles within a few responses.
        EXPECT_GT(spring.settlingSeconds(), c.response * 0.5);
        EXPECT_LT(spring.settlingSeconds(), c.response * 3);
    }
}

TEST(Spring, LowerDampingOvershootsMoreAsTheOscillatorDoes)
{
    EXPECT_GT(peakOf(Spring{0.4, 0.7}), peakOf(Spring{0.4, 0.8}));
    // The analytic peak of a damped oscillator is exp(-pi * z / sqrt(1 - z^2)) past the target.
    EXPECT_NEAR(peakOf(Spring{0.35, 0.8}) - 1, std::exp(-M_PI * 0.8 / std::sqrt(1 - 0.64)), 0.001);
}

TEST(Spring, ValueAnimationFollowsTheSpring)
{
    Animations::setDurationScale(1);
    QObject context;
    QList<double> values;
    Animations::animateValue(&context, QStringLiteral("spring"), 0.0, 100.0, Motion::withSpring(0.2, 0.5),
                             [&](const QVariant& v) { values.append(v.toDouble()); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !values.isEmpty() && values.last() == 100.0; }, 3000));
    Animations::setDurationScale(0);
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.last(), 100.0);
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 100.0) << "a light spring overshoots";
}

TEST(Motion, NamedCurvesAndTheDefaultAnimation)
{
    const Motion motion = withDefaultAnimation();
    EXPECT_EQ(motion.durationMs, 350);
    EXPECT_EQ(motion.curve, EasingCurves::easeInEaseOut());
    EXPECT_EQ(withCurveAnimation(Motion::Curve::linear, 0.2).curve.valueForProgress(0.25), 0.25);
    EXPECT_LT(withCurveAnimation(Motion::Curve::easeIn, 0.14).curve.valueForProgress(0.5), 0.4);
    EXPECT_GT(withCurveAnimation(Motion::Curve::easeOut, 0.22).curve.valueForProgress(0.5), 0.6);
    EXPECT_EQ(withCurveAnimation(Motion::Curve::easeOut, 0.22).durationMs, 220);
}

class DurationScale : public ::testing::Test
{
protected:
    void TearDown() override { Animations::setDurationScale(0); }
};

TEST_F(DurationScale, ZeroLandsEveryChangeAtOnce)
{
    QWidget target;
    target.setWindowOpacity(1.0);
    Animations::animateProperty(&target, "windowOpacity", 0.5, Motion::withSpring(0.35, 0.8));
    EXPECT_NEAR(target.windowOpacity(), 0.5, 0.01);

    QList<double> steps;
    int finished = 0;
    Animations::animateValue(
        &target, QStringLiteral("fade"), 0.0, 1.0, withDefaultAnimation(),
        [&](const QVariant& v) { steps.append(v.toDouble()); }, [&] { ++finished; });
    EXPECT_EQ(steps, QList<double>{1.0});
    EXPECT_EQ(finished, 1);
}

TEST_F(DurationScale, RunningValueAnimationStopsWithItsContextAndIsReplacedByName)
{
    Animations::setDurationScale(1);
    auto* context = new QObject;
    int steps = 0;
    int finished = 0;
    Animations::animateValue(
        context, QStringLiteral("move"), 0.0, 1.0, withCurveAnimation(Motion::Curve::linear, 5),
        [&](const QVariant&) { ++steps; }, [&] { ++finished; });
    Animations::animateValue(
        context, QStringLiteral("move"), 0.0, 1.0, withCurveAnimation(Motion::Curve::linear, 5),
        [&](const QVariant&) { ++steps; }, [&] { ++finished; });
    QCoreApplication::processEvents();
    const auto running = context->findChildren<QVariantAnimation*>();
    EXPECT_EQ(std::count_if(running.begin(), running.end(),
                            [](QVariantAnimation* a) { return a->state() == QAbstractAnimation::Running; }),
              1);
    delete context;
    const int stepsAtDeletion = steps;
    QTest::qWait(50);
    EXPECT_EQ(steps, stepsAtDeletion) << "nothing runs once the context is gone";
    EXPECT_EQ(finished, 0);
}

TEST_F(DurationScale, ScaleMultipliesDurations)
{
    Animations::setDurationScale(2);
    EXPECT_EQ(Animations::scaledDuration(350), 700);
    Animations::setDurationScale(-1);
    EXPECT_EQ(Animations::scaledDuration(350), 0);
}

} // namespace
} // namespace lirn
