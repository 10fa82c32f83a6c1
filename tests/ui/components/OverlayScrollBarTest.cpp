#include "ui/components/OverlayScrollBar.h"
#include "support/LayoutAudit.h"
#include "ui/components/PanelShape.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/Theme.h"

#include <QEnterEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

// Content of a given height on a flat colour, so that what the bar paints stands out.
class Filler : public QWidget
{
public:
    explicit Filler(int height) { setMinimumHeight(height); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// A 200 × 100 window holding an area, with or without the strip kept for its bar.
struct AreaFixture
{
    explicit AreaFixture(int contentHeight, bool strip = false)
        : area(new PlainScrollArea(new Filler(contentHeight), &window))
    {
        if (strip) {
            area->reserveBarStrip();
        }
        window.resize(200, 100);
        area->setGeometry(window.rect());
        bar = OverlayScrollBar::of(area);
    }

    void show()
    {
        window.show();
        QCoreApplication::processEvents();
    }

    // Whether the bar hides on its own within the time given.
    bool hidesWithin(int ms) const
    {
        return QTest::qWaitFor([this] { return !bar->isVisible(); }, ms);
    }

    void enterBar() const
    {
        const QPointF at = bar->rect().center();
        QEnterEvent enter(at, at, bar->mapToGlobal(at));
        QCoreApplication::sendEvent(bar, &enter);
    }

    void leaveBar() const
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(bar, &leave);
    }

    // The pointer moving to, or clicking at, a point of the window: the window hands the event to
    // the widget under it, as the window system does.
    void movePointerTo(const QPoint& at) { QTest::mouseMove(window.windowHandle(), at); }
    void clickAt(const QPoint& at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }

    // A point of the window in the bar's strip, at a height of its track.
    QPoint inStrip(int dx = 0) const { return bar->geometry().center() + QPoint(dx, 0); }

    QWidget window;
    PlainScrollArea* area;
    OverlayScrollBar* bar = nullptr;
};

// Hidden at rest; flashed when the area shows, shown while it scrolls, then gone about a second
// after the last scroll.
TEST(OverlayScrollBar, FlashesOnShowShowsWhileScrollingAndRestsHidden)
{
    AreaFixture fixture(300);
    ASSERT_NE(fixture.bar, nullptr);
    EXPECT_FALSE(fixture.bar->isVisibleTo(&fixture.window)) << "hidden before the area shows";
    fixture.show();
    EXPECT_TRUE(fixture.bar->isVisible()) << "the area's first show flashes it";
    QTest::qWait(OverlayScrollBar::kRestDelayMs + 100);
    EXPECT_TRUE(fixture.bar->isVisible()) << "a flash lasts longer than a scroll's rest";
    EXPECT_TRUE(fixture.hidesWithin(2000)) << "the flash ends";

    fixture.area->verticalScrollBar()->setValue(40);
    EXPECT_TRUE(fixture.bar->isVisible()) << "a scroll shows it";
    EXPECT_EQ(fixture.bar->value(), 40) << "it follows the area";
    QTest::qWait(OverlayScrollBar::kRestDelayMs / 2);
    fixture.area->verticalScrollBar()->setValue(60);
    QTest::qWait(OverlayScrollBar::kRestDelayMs * 3 / 4);
    EXPECT_TRUE(fixture.bar->isVisible()) << "each scroll starts the wait anew";
    EXPECT_TRUE(fixture.hidesWithin(1500)) << "then it goes";

    QEnterEvent enter(QPointF(50, 50), QPointF(50, 50),
                      fixture.area->viewport()->mapToGlobal(QPointF(50, 50)));
    QCoreApplication::sendEvent(fixture.area->viewport(), &enter);
    EXPECT_TRUE(fixture.bar->isVisible()) << "the pointer coming over the area shows it";
    EXPECT_TRUE(fixture.hidesWithin(2000));

    fixture.area->hide();
    fixture.area->show();
    EXPECT_TRUE(fixture.bar->isVisible()) << "shown again, it flashes again";
}

TEST(OverlayScrollBar, FlashesWhenTheContentGrowsPastTheAreaAndHidesWhenItFits)
{
    AreaFixture fixture(60);
    fixture.show();
    EXPECT_FALSE(fixture.bar->isVisible()) << "nothing to scroll to";
    fixture.area->verticalScrollBar()->setValue(10);
    EXPECT_FALSE(fixture.bar->isVisible()) << "nor after a scroll that cannot move";

    fixture.area->widget()->setMinimumHeight(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.bar->isVisible()) << "grown past the area";
    fixture.area->widget()->setMinimumHeight(60);
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.bar->isVisible()) << "it fits again: at once";
}

// While the pointer is over it or drags it, it stays; it is thin at rest and wide under the pointer,
// where its thumb is the one the bar hit-tests.
TEST(OverlayScrollBar, ThinAtRestWideAndKeptUnderThePointerAndDraggable)
{
    AreaFixture fixture(300);
    fixture.show();
    OverlayScrollBar* bar = fixture.bar;
    EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kThinThumb);
    EXPECT_EQ(bar->thumbRect().right(), bar->width() - 1 - OverlayScrollBar::kEdgeGap);

    fixture.enterBar();
    EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kWideThumb);
    QTest::qWait(OverlayScrollBar::kFlashMs + 300);
    EXPECT_TRUE(bar->isVisible()) << "kept while under the pointer";

    const QRect thumb = bar->thumbRect();
    ASSERT_GT(thumb.height(), 10);
    EXPECT_EQ(thumb.top(), 0) << "at the top of its track";
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    fixture.leaveBar();
    QTest::mouseMove(bar, thumb.center() + QPoint(0, 20));
    EXPECT_GT(fixture.area->verticalScrollBar()->value(), 0) << "dragging the thumb scrolls the area";
    EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kWideThumb) << "wide while dragged";
    QTest::qWait(OverlayScrollBar::kRestDelayMs + 300);
    EXPECT_TRUE(bar->isVisible()) << "kept while dragged";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(0, 20));
    fixture.movePointerTo(QPoint(40, 50));
    EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kThinThumb) << "let go and moved away, it is thin";
    EXPECT_TRUE(fixture.hidesWithin(2000)) << "and it goes";
}

// Once it has faded with the pointer still over the area, a move of the pointer shows it again:
// thin over the content, wide on or just beside its strip, where it stays and takes presses.
TEST(OverlayScrollBar, ThePointerMovingOverTheAreaShowsItAgainWideOnOrNearItsStrip)
{
    for (const bool strip : {true, false}) {
        SCOPED_TRACE(strip ? "strip kept beside the viewport" : "over the viewport's edge");
        AreaFixture fixture(400, strip);
        fixture.show();
        OverlayScrollBar* bar = fixture.bar;
        fixture.movePointerTo(QPoint(40, 50));
        ASSERT_TRUE(fixture.hidesWithin(3000)) << "the flash ends with the pointer resting over the content";

        fixture.movePointerTo(QPoint(44, 50));
        EXPECT_TRUE(bar->isVisible()) << "a move over the content shows it";
        EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kThinThumb) << "thin away from its strip";
        EXPECT_TRUE(fixture.hidesWithin(OverlayScrollBar::kRestDelayMs + 1000))
            << "and it fades after the move";

        fixture.movePointerTo(fixture.inStrip());
        EXPECT_TRUE(bar->isVisible()) << "the pointer reaching its strip finds it";
        EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kWideThumb) << "wide on its strip";
        fixture.movePointerTo(
            fixture.inStrip(-OverlayScrollBar::kWidth / 2 - OverlayScrollBar::kNearReach + 2));
        EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kWideThumb) << "and a few px beside it";
        QTest::qWait(OverlayScrollBar::kFlashMs + 300);
        EXPECT_TRUE(bar->isVisible()) << "kept while the pointer stays near";

        // A press on the track below the thumb pages down.
        const QPoint track(bar->thumbRect().center().x(), bar->thumbRect().bottom() + 20);
        fixture.clickAt(bar->mapTo(&fixture.window, track));
        EXPECT_EQ(fixture.area->verticalScrollBar()->value(), fixture.area->verticalScrollBar()->pageStep())
            << "a press on the track pages";

        fixture.movePointerTo(QPoint(40, 50));
        EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kThinThumb) << "thin again away from it";
        EXPECT_TRUE(fixture.hidesWithin(OverlayScrollBar::kRestDelayMs + 1000));
    }
}

TEST(OverlayScrollBar, LiesInTheStripTheAreaKeepsOrOverTheViewportsEdge)
{
    for (const bool strip : {false, true}) {
        AreaFixture fixture(300, strip);
        fixture.show();
        const QRect viewport = fixture.area->viewport()->geometry();
        const QRect bar = fixture.bar->geometry();
        EXPECT_EQ(viewport.width(), strip ? 200 - OverlayScrollBar::kWidth : 200) << strip;
        EXPECT_EQ(bar.width(), OverlayScrollBar::kWidth);
        EXPECT_EQ(bar.right(), 199) << strip;
        EXPECT_EQ(bar.intersects(viewport), !strip) << strip;
        EXPECT_TRUE(QRect(0, 0, 200, 100).contains(bar));

        // At the end of a panel whose bottom corners are rounded, the whole track, and so the
        // thumb scrolled to the end, stays inside the rounded shape.
        const QPainterPath panel =
            PanelShape::path(QSizeF(200, 100), 30, PanelShape::BottomLeft | PanelShape::BottomRight);
        fixture.area->verticalScrollBar()->setValue(fixture.area->verticalScrollBar()->maximum());
        const QRect thumb = fixture.bar->thumbRect().translated(bar.topLeft());
        const QRect wideTrack(thumb.right() - OverlayScrollBar::kWideThumb + 1, bar.top(),
                              OverlayScrollBar::kWideThumb, bar.height());
        EXPECT_EQ(thumb.bottom(), bar.bottom()) << "scrolled to the end";
        EXPECT_TRUE(panel.contains(QRectF(wideTrack).adjusted(-1, -1, 1, 1))) << strip;

        // Far from the window's corners (the window has grown below the area), the track reaches
        // nearly to the area's bottom once it shows again.
        fixture.window.resize(200, 200);
        fixture.area->verticalScrollBar()->setValue(0);
        EXPECT_EQ(fixture.bar->geometry().bottom(), 99 - OverlayScrollBar::kEndInset) << strip;
    }
}

// What it paints: the thumb while shown, nothing once it rests.
TEST(OverlayScrollBar, PaintsItsThumbOnlyWhileShown)
{
    AreaFixture fixture(300, true);
    fixture.show();
    const QRect thumb = fixture.bar->thumbRect().translated(fixture.bar->pos());
    const QRect strip(fixture.bar->geometry());
    const QRgb painted = fixture.window.grab(thumb).toImage().pixel(1, thumb.height() / 2);
    EXPECT_EQ(QColor(painted).name(), Theme::resolve(Theme::kControlOutline).name()) << "the thin thumb";
    fixture.bar->rest();
    EXPECT_FALSE(fixture.bar->isVisible());
    EXPECT_FALSE(LayoutAudit::drawsSomething(fixture.window.grab(strip).toImage())) << "nothing at rest";
}

} // namespace
} // namespace lirn::test
