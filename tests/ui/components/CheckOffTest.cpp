/*
 * Tests for CheckmarkPath and CheckOffSequence, run with gtest on Qt's event loop. The path tests
 * compare each element's point with fixed fractions of a frame, trim the tick by a fraction of its
 * total length, and paint into transparent images to see which pixels gain alpha. The sequence
 * tests give start() three callbacks (look, fade, commit) and a store object. They then wait on
 * the committed signal or poll a log to check the order, the delays, what a second start does, and
 * what happens when the row or the store is destroyed. The two tests that need real delays set the
 * duration scale to 1 and return it to 0 before they end.
 */
#include "ui/components/Animations.h"
#include "ui/components/CheckOffSequence.h"
#include "ui/components/CheckmarkPath.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lirn {
namespace {

// Copies every element of the path, the move-to and each line-to alike, into a list, so paths can
// be compared point by point.
QList<QPointF> pointsOf(const QPainterPath& path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        points.append(QPointF(path.elementAt(i)));
    }
    return points;
}

// Stops at once if the element counts differ, so the loop never indexes past either list; each
// coordinate must then match within 1e-9.
void expectPoints(const QPainterPath& path, const QList<QPointF>& expected)
{
    const QList<QPointF> points = pointsOf(path);
    ASSERT_EQ(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-9) << "point " << i;
        EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-9) << "point " << i;
    }
}

TEST(CheckmarkPath, PointsAreFractionsOfTheSizeAndIgnoreTheOrigin)
{
    // In the 100x50 frame the points are (0.14, 0.52), (0.40, 0.76) and (0.86, 0.22) of the width
    // and height. The second frame sits at (30, 40), yet gives 0.14*14 = 1.96 and 0.52*14 = 7.28
    // with no offset added.
    expectPoints(CheckmarkPath::path(QRectF(0, 0, 100, 50)), {{14, 26}, {40, 38}, {86, 11}});
    expectPoints(CheckmarkPath::path(QRectF(30, 40, 14, 14)), {{1.96, 7.28}, {5.6, 10.64}, {12.04, 3.08}});
}

TEST(CheckmarkPath, TrimmingFollowsTheLengthFromTheShortArm)
{
    const QPainterPath tick = CheckmarkPath::path(QRectF(0, 0, 100, 50));
    // The short arm runs from the first point to the corner, so its length over the whole length
    // is the fraction at which trimming reaches the corner.
    const double shortArm = QLineF(14, 26, 40, 38).length();
    const double total = tick.length();

    // Fractions of 0 or below give an empty path, and fractions of 1 or above give the full three
    // points, so out-of-range input behaves as if clamped.
    EXPECT_TRUE(CheckmarkPath::trimmed(tick, 0).isEmpty());
    EXPECT_TRUE(CheckmarkPath::trimmed(tick, -1).isEmpty());
    expectPoints(CheckmarkPath::trimmed(tick, 1), {{14, 26}, {40, 38}, {86, 11}});
    expectPoints(CheckmarkPath::trimmed(tick, 2), {{14, 26}, {40, 38}, {86, 11}});

    // Halfway along the short arm.
    const QPainterPath early = CheckmarkPath::trimmed(tick, shortArm / 2 / total);
    // Half the short arm ends at that arm's midpoint: ((14+40)/2, (26+38)/2) = (27, 32).
    expectPoints(early, {{14, 26}, {27, 32}});
    // Past the corner: the whole short arm, then part of the long one.
    const QPainterPath late = CheckmarkPath::trimmed(tick, 0.75);
    // Three elements mean the whole short arm plus one partial point on the long arm. The length
    // check shows that the partial point lands where 0.75 of the total length is reached.
    ASSERT_EQ(late.elementCount(), 3);
    EXPECT_NEAR(late.length(), 0.75 * total, 1e-6);
    EXPECT_EQ(QPointF(late.elementAt(1)), QPointF(40, 38));
}

TEST(CheckmarkPath, PaintsOnlyTheDrawnPartInsideTheFrame)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The frame (20, 20, 14, 14) puts the tick in the lower right of the 40x40 image, and a
        // progress of 1.0 draws all of it.
        CheckmarkPath::paint(painter, QRectF(20, 20, 14, 14), Qt::green, 1.0);
    }
    // The corner of the tick lies at (20 + 5.6, 20 + 10.64); nothing is drawn outside the frame.
    EXPECT_GT(qAlpha(image.pixel(25, 30)), 0);
    // The top-left pixel lies outside the frame, so it must stay fully transparent.
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);

    QImage undrawn(40, 40, QImage::Format_ARGB32_Premultiplied);
    undrawn.fill(Qt::transparent);
    {
        QPainter painter(&undrawn);
        // A progress of 0 must leave the image untouched, which the loop below checks pixel by
        // pixel.
        CheckmarkPath::paint(painter, QRectF(20, 20, 14, 14), Qt::green, 0.0);
    }
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(qAlpha(undrawn.pixel(x, y)), 0) << x << "," << y;
        }
    }
}

TEST(CheckmarkPath, DrawingInStartsAtZeroAndEndsAtOne)
{
    QObject owner;
    QList<double> values;
    // The values are read right after the call, without waiting, so the callback must already have
    // reported the start (0) and the end (1) under the test's duration settings.
    CheckmarkPath::animateIn(&owner, [&values](double v) { values.append(v); });
    ASSERT_GE(values.size(), 2);
    EXPECT_EQ(values.first(), 0);
    EXPECT_EQ(values.last(), 1);
}

class CheckOffSequenceTest : public ::testing::Test
{
protected:
    // Builds the three steps as callbacks that append their names to the caller's log, in the
    // look, fade, commit order that start() takes.
    CheckOffSequence::Steps stepsInto(QStringList& log)
    {
        return {[&log] { log << "look"; }, [&log] { log << "fade"; }, [&log] { log << "commit"; }};
    }

    // The row is handed to each sequence's constructor and held in a unique_ptr, so a test can
    // destroy it while timers are still pending; the tests create sequences with new and never
    // delete them themselves.
    std::unique_ptr<QObject> row = std::make_unique<QObject>();
    // Passed to start() as the object whose lifetime decides whether the commit step runs, as
    // NoWriteWhenTheStoreIsGone shows.
    QObject store;
};

TEST_F(CheckOffSequenceTest, StepsRunInOrderNoEarlierThanTheirDelays)
{
    Animations::setDurationScale(1);
    QStringList log;
    QElapsedTimer clock;
    // -1 marks a step that never ran, so a missing call fails the checks against the delays below.
    qint64 fadeAt = -1;
    qint64 commitAt = -1;
    auto* sequence = new CheckOffSequence(row.get());
    clock.start();
    ASSERT_TRUE(sequence->start({[&log] { log << "look"; },
                                 [&] {
                                     log << "fade";
                                     fadeAt = clock.elapsed();
                                 },
                                 [&] {
                                     log << "commit";
                                     commitAt = clock.elapsed();
                                 }},
                                &store));
    // The look step runs inside start(), before any timer fires.
    EXPECT_EQ(log, QStringList{"look"}) << "the completed look comes at once";
    EXPECT_TRUE(sequence->isRunning());

    QSignalSpy committed(sequence, &CheckOffSequence::committed);
    ASSERT_TRUE(committed.wait(2000));
    EXPECT_EQ(log, (QStringList{"look", "fade", "commit"}));
    // Both times are measured from just before start(); the 5 ms slack lets a timer fire slightly
    // early without failing.
    EXPECT_GE(fadeAt, CheckOffSequence::kFadeDelayMs - 5);
    EXPECT_GE(commitAt, CheckOffSequence::kCommitDelayMs - 5);
    EXPECT_FALSE(sequence->isRunning());
    // Sets the scale back to 0 for the tests that follow.
    Animations::setDurationScale(0);
}

TEST_F(CheckOffSequenceTest, ASecondClickWhileRunningIsIgnored)
{
    QStringList log;
    auto* sequence = new CheckOffSequence(row.get());
    ASSERT_TRUE(sequence->start(stepsInto(log), &store));
    // A second start() while running returns false and queues none of its steps, so only one
    // commit can follow.
    EXPECT_FALSE(sequence->start(stepsInto(log), &store));
    QSignalSpy committed(sequence, &CheckOffSequence::committed);
    ASSERT_TRUE(committed.wait(1000));
    // The extra wait gives any wrongly queued second commit time to run before the count is taken.
    QTest::qWait(20);
    EXPECT_EQ(log.count("commit"), 1) << "one click, one write: a double click must not reopen the task";

    // Once committed the row can be checked again (e.g. shown again after a failed write).
    EXPECT_TRUE(sequence->start(stepsInto(log), &store));
}

TEST_F(CheckOffSequenceTest, TheWriteHappensEvenWhenTheRowIsGone)
{
    QStringList log;
    auto* sequence = new CheckOffSequence(row.get());
    ASSERT_TRUE(sequence->start(stepsInto(log), &store));
    // Destroying the row while the timers are pending must not cancel the commit, but the fade is
    // skipped.
    row.reset();
    QTRY_COMPARE(log.count("commit"), 1);
    EXPECT_FALSE(log.contains("fade")) << "nothing is left to fade";
}

TEST_F(CheckOffSequenceTest, NoWriteWhenTheStoreIsGone)
{
    QStringList log;
    auto store = std::make_unique<QObject>();
    auto* sequence = new CheckOffSequence(row.get());
    ASSERT_TRUE(sequence->start(stepsInto(log), store.get()));
    // Deleting the store before the commit fires must drop the write.
    store.reset();
    QTest::qWait(30);
    EXPECT_FALSE(log.contains("commit"));
}

TEST_F(CheckOffSequenceTest, ResetAllowsANewSequenceAndDropsThePendingFade)
{
    Animations::setDurationScale(1);
    QStringList log;
    auto* sequence = new CheckOffSequence(row.get());
    ASSERT_TRUE(sequence->start(stepsInto(log), &store));
    // reset() clears the running flag and drops the pending fade, yet the commit still arrives
    // within 2 s.
    sequence->reset();
    EXPECT_FALSE(sequence->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(log.count("commit"), 1, 2000);
    EXPECT_FALSE(log.contains("fade"));
    Animations::setDurationScale(0);
}

} // namespace
} // namespace lirn
