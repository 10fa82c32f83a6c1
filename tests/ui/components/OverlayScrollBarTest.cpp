#include "ui/components/OverlayScrollBar.h"
#include "support/LayoutAudit.h"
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
    EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kThinThumb);
    EXPECT_TRUE(fixture.hidesWithin(2000)) << "let go and left, it goes";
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
