#include "ui/components/PointerTracker.h"
#include "ui/components/DragTracker.h"
#include "ui/components/DraggableList.h"
#include "ui/components/Theme.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

// A parent that counts the presses its child lets go by.
class PressRecorder : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// A 100 × 40 row inside a recording parent, its tracker taking clicks in area.
struct RowFixture
{
    explicit RowFixture(PointerTracker::Area area = {},
                        PointerTracker::DoubleClick doubleClick = PointerTracker::DoubleClick::pressesAgain)
        : row(new QWidget(&parent))
        , tracker(new PointerTracker(row))
        , clicks(tracker, &PointerTracker::clicked)
    {
        parent.resize(200, 100);
        row->setGeometry(0, 0, 100, 40);
        tracker->takeClicks(std::move(area), doubleClick);
    }

    PressRecorder parent;
    QWidget* row;
    PointerTracker* tracker;
    QSignalSpy clicks;
};

void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

void doubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

TEST(PointerTracker, EnterAndLeaveSpringTheHoverAndSignalOnlyChanges)
{
    QWidget widget;
    PointerTracker tracker(&widget);
    QSignalSpy changes(&tracker, &PointerTracker::hoveredChanged);

    enter(&widget);
    EXPECT_TRUE(tracker.isHovered());
    EXPECT_EQ(tracker.hoverProgress(), 1.0) << "animations land at once in tests";
    enter(&widget);
    EXPECT_EQ(changes.size(), 1) << "a second enter is no change";
    EXPECT_EQ(tracker.hoverWash(0.4), Theme::resolve(Theme::kHoverFill, 0.4));

    leave(&widget);
    EXPECT_FALSE(tracker.isHovered());
    EXPECT_EQ(tracker.hoverProgress(), 0.0);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][0].toBool(), false);
}

TEST(PointerTracker, TheWashFollowsTheProgressWithinItsEnds)
{
    QWidget widget;
    PointerTracker tracker(&widget);
    tracker.setHoverProgress(0.5);
    EXPECT_EQ(tracker.hoverWash(0.4), Theme::resolve(Theme::kHoverFill, 0.2));
    tracker.setHoverProgress(1.02);
    EXPECT_EQ(tracker.hoverWash(0.4), Theme::resolve(Theme::kHoverFill, 0.4)) << "the spring's overshoot";
    tracker.setHoverProgress(-0.01);
    EXPECT_EQ(tracker.hoverWash(0.4).alpha(), 0);
}

TEST(PointerTracker, WhileTheConditionFailsThePointerComingChangesNothingButItsLeavingEndsTheHover)
{
    QWidget widget;
    PointerTracker tracker(&widget);
    bool canHover = false;
    tracker.setHoverCondition([&] { return canHover; });
    enter(&widget);
    EXPECT_FALSE(tracker.isHovered());
    canHover = true;
    enter(&widget);
    EXPECT_TRUE(tracker.isHovered());
    canHover = false;
    leave(&widget);
    EXPECT_FALSE(tracker.isHovered()) << "a session that ended under the pointer leaves no hover behind";
}

TEST(PointerTracker, APressAndReleaseInsideIsOneClick)
{
    struct Case
    {
        const char* name;
        QPoint press;
        QPoint release;
        Qt::MouseButton button;
        int clicks;
        int parentPresses;
    } cases[] = {
        {"inside, inside", {10, 10}, {90, 30}, Qt::LeftButton, 1, 0},
        {"inside, released outside", {10, 10}, {150, 30}, Qt::LeftButton, 0, 0},
        {"right button", {10, 10}, {10, 10}, Qt::RightButton, 0, 1},
    };
    for (const Case& c : cases) {
        RowFixture fixture;
        QTest::mousePress(fixture.row, c.button, {}, c.press);
        QTest::mouseRelease(fixture.row, c.button, {}, c.release);
        EXPECT_EQ(fixture.clicks.size(), c.clicks) << c.name;
        EXPECT_EQ(fixture.parent.presses, c.parentPresses) << c.name << ": what the row did not take";
        if (c.clicks == 1) {
            EXPECT_EQ(fixture.clicks[0][0].toPoint(), c.release) << c.name;
        }
    }
}

TEST(PointerTracker, APressOutsideTheAreaGoesOnToTheParent)
{
    RowFixture fixture([](const QPoint& position) { return position.x() < 30; });
    QTest::mouseClick(fixture.row, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(fixture.clicks.size(), 0);
    EXPECT_EQ(fixture.parent.presses, 1);

    QTest::mousePress(fixture.row, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseRelease(fixture.row, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(fixture.clicks.size(), 0) << "released beside the area";
    QTest::mouseClick(fixture.row, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(fixture.clicks.size(), 1);
    EXPECT_EQ(fixture.parent.presses, 1);

    // A press whose release a grab took, then one beside the area released inside: no click.
    QTest::mousePress(fixture.row, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(fixture.row, Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseRelease(fixture.row, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(fixture.clicks.size(), 1) << "the lost release's press does not pair with this one";
}

TEST(PointerTracker, TheSecondPressOfADoubleClickClicksAgainUnlessSwallowed)
{
    RowFixture again;
    doubleClick(again.row, QPoint(20, 20));
    EXPECT_EQ(again.clicks.size(), 2);

    RowFixture swallowed({}, PointerTracker::DoubleClick::swallowed);
    doubleClick(swallowed.row, QPoint(20, 20));
    EXPECT_EQ(swallowed.clicks.size(), 1);
    EXPECT_EQ(swallowed.parent.presses, 0) << "the swallowed press is still the row's";
}

TEST(PointerTracker, WithoutTakingClicksTheWidgetKeepsItsOwnPresses)
{
    PressRecorder widget;
    widget.resize(50, 20);
    PointerTracker tracker(&widget);
    QSignalSpy clicks(&tracker, &PointerTracker::clicked);
    QTest::mouseClick(&widget, Qt::LeftButton);
    EXPECT_EQ(widget.presses, 1);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST(PointerTracker, ADragInADraggableListClicksNothing)
{
    QWidget window;
    window.resize(300, 200);
    int clicks = 0;
    DraggableList list(
        0, 0,
        [&clicks](int, bool, bool) {
            auto* row = new QWidget;
            row->setFixedHeight(30);
            auto* tracker = new PointerTracker(row);
            tracker->takeClicks();
            QObject::connect(tracker, &PointerTracker::clicked, [&clicks] { ++clicks; });
            return row;
        },
        {}, &window);
    list.setGeometry(0, 0, 300, 100);
    list.setItems({QStringLiteral("A"), QStringLiteral("B")});
    window.show();
    QWidget* row = list.layoutLayer()->rowWidget(0);
    const QPoint at(40, 15);

    QTest::mousePress(row, Qt::LeftButton, {}, at);
    QTest::mouseMove(row, at + QPoint(3, 3));
    QTest::mouseRelease(row, Qt::LeftButton, {}, at + QPoint(3, 3));
    EXPECT_EQ(clicks, 1) << "under the drag distance a press is still a click";

    QTest::mousePress(row, Qt::LeftButton, {}, at);
    QTest::mouseMove(row, at + QPoint(0, 8));
    ASSERT_TRUE(list.tracker()->activeId()) << "the drag started";
    QTest::mouseRelease(&window, Qt::LeftButton, {}, at + QPoint(0, 8));
    EXPECT_EQ(clicks, 1) << "a drag clicks nothing";
}

} // namespace
} // namespace lirn
