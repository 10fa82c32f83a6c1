#include "ui/components/SelectionButton.h"
#include "ui/components/Animations.h"

#include <QPropertyAnimation>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

class Chip : public SelectionButton
{
public:
    using SelectionButton::SelectionButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// Runs the animations at their real length for one test.
class RealDurations
{
public:
    RealDurations() { Animations::setDurationScale(1); }
    ~RealDurations() { Animations::setDurationScale(m_scale); }

private:
    double m_scale = Animations::durationScale();
};

TEST(SelectionButton, StartsAtItsStateAndLandsOnEachNewOne)
{
    Chip on(true, withDefaultAnimation());
    EXPECT_TRUE(on.isSelected());
    EXPECT_EQ(on.selection(), 1);

    Chip chip(false, withDefaultAnimation());
    EXPECT_FALSE(chip.isSelected());
    EXPECT_EQ(chip.selection(), 0);
    chip.setSelected(true);
    EXPECT_TRUE(chip.isSelected());
    EXPECT_EQ(chip.selection(), 1);
    chip.setSelected(false);
    EXPECT_EQ(chip.selection(), 0);
}

TEST(SelectionButton, TheStateChangesAtOnceAndTheLookFollowsWithTheMotion)
{
    const RealDurations realDurations;
    Chip chip(false, Motion::withCurve(Motion::Curve::linear, 0.2));
    chip.setSelected(true);
    EXPECT_TRUE(chip.isSelected());
    EXPECT_LT(chip.selection(), 1) << "the look has not arrived yet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return chip.selection() == 1; }, 2000));

    qDeleteAll(chip.findChildren<QPropertyAnimation*>());
    chip.setSelected(true);
    EXPECT_TRUE(chip.findChildren<QPropertyAnimation*>().isEmpty()) << "selecting it again starts nothing";
}

} // namespace
} // namespace lirn
