/*
 * Tests the anchored popup. A small Popup subclass is opened under a button in a real window, and
 * the tests check the following. A click on the anchor closes it without reaching the button, a
 * click elsewhere closes it on the release and still reaches what lies there, a click inside keeps
 * it open, and any close emits closed. The static placement and room functions are checked with
 * worked cases against a fixed screen. The painted surface is checked pixel by pixel in the dark
 * and light themes.
 */
#include "ui/components/AnchoredPopup.h"

#include "support/UiTestEnvironment.h"
#include "ui/components/PopupSurface.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace lirn {
namespace {

class Popup : public AnchoredPopup
{
public:
    // The anchor is set before show(). The popup is placed 4 pixels under the anchor directly,
    // without going through placement().
    void openBelow(const QWidget* anchor)
    {
        setAnchor(anchor);
        resize(120, 80);
        move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
        show();
    }
};

class AnchoredPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        // The window sits 100 pixels inside the available area, so it and the popup below its
        // button both land on the screen.
        window.move(window.screen()->availableGeometry().topLeft() + QPoint(100, 100));
        anchor->setGeometry(20, 20, 60, 24);
        other->setGeometry(200, 20, 80, 24);
        window.show();
        // The popup is opened only after the window is exposed, so mapToGlobal gives real screen
        // positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        popup = std::make_unique<Popup>();
        popup->openBelow(anchor);
        ASSERT_TRUE(popup->isVisible());
    }

    // A press or release on the popup at a global position: the popup holds the pointer, so it
    // gets both halves of a click anywhere.
    void pressAt(const QPoint& global)
    {
        QTest::mousePress(popup.get(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
    }
    void releaseAt(const QPoint& global)
    {
        QTest::mouseRelease(popup.get(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
    }

    QWidget window;
    // The buttons belong to the window. The popup has no parent and is declared after the window,
    // so it is destroyed first.
    QPushButton* anchor = new QPushButton(QStringLiteral("Open"), &window);
    QPushButton* other = new QPushButton(QStringLiteral("Save"), &window);
    std::unique_ptr<Popup> popup;
};

TEST_F(AnchoredPopupTest, IsAPopupThatKeepsItsAnchor)
{
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(popup->anchor(), anchor);
}

TEST_F(AnchoredPopupTest, AClickOnTheAnchorClosesItWithoutReachingTheAnchor)
{
    QSignalSpy closed(popup.get(), &AnchoredPopup::closed);
    QSignalSpy anchorClicks(anchor, &QAbstractButton::clicked);
    const QPoint onAnchor = anchor->mapToGlobal(anchor->rect().center());
    pressAt(onAnchor);
    releaseAt(onAnchor);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(closed.count(), 1);
    QCoreApplication::processEvents();
    // Events are processed first, so a clicked signal queued on the anchor would show up in the
    // count.
    EXPECT_EQ(anchorClicks.count(), 0) << "the anchor would open it again";
}

// The press alone closes nothing: closed on the press, the popup would give up the pointer before
// the release, which X11 then delivers to a window that never saw the press.
TEST_F(AnchoredPopupTest, AClickElsewhereClosesItOnTheReleaseAndReachesWhatIsThere)
{
    QSignalSpy closed(popup.get(), &AnchoredPopup::closed);
    QSignalSpy otherClicks(other, &QAbstractButton::clicked);
    const QPoint onOther = other->mapToGlobal(other->rect().center());
    pressAt(onOther);
    // The press alone must leave the popup open; only the release closes it.
    EXPECT_TRUE(popup->isVisible()) << "until the release";
    releaseAt(onOther);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(closed.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(otherClicks.count(), 1) << "one click, not lost and not doubled";
}

TEST_F(AnchoredPopupTest, AClickInsideKeepsItOpen)
{
    pressAt(popup->mapToGlobal(QPoint(10, 10)));
    releaseAt(popup->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(AnchoredPopupTest, ClosingItAnyOtherWayTellsTheOpenerToo)
{
    QSignalSpy closed(popup.get(), &AnchoredPopup::closed);
    popup->close();
    EXPECT_EQ(closed.count(), 1);
}

// The body, not its shadow, lines up with the anchor; the window keeps the gap from it.
TEST(AnchoredPopupPlacement, HangsTheBodyBelowOrAboveTheAnchorWithinTheScreen)
{
    using Alignment = AnchoredPopup::Alignment;
    const QRect screen(0, 0, 1000, 800);
    const QMargins shadow = PopupSurface::shadowMargins();
    const QSize window(200, 300);
    const int gap = AnchoredPopup::kGap;
    struct Case
    {
        const char* name;
        QRect anchor;
        Alignment alignment;
        QRect screen;
        QPoint topLeft;
        bool below;
    };
    // In the centred case the anchor's centre x is 100 + 80/2 = 140. In "neither side" the screen
    // is 500 tall: there is 220 below and 250 above, so neither fits 300 and the popup stays
    // below. The right-edge case would reach 1100, so it is held at 1000-200 = 800. With no screen
    // there is nothing to hold to, so it stays below.
    const Case cases[] = {
        {"below, lined up", QRect(100, 100, 80, 30), Alignment::leading, screen,
         QPoint(100 - shadow.left(), 130 + gap - shadow.top()), true},
        {"below, centred", QRect(100, 100, 81, 30), Alignment::centre, screen, QPoint(140 - 99, 130 + gap),
         true},
        {"above, no room below", QRect(100, 600, 80, 30), Alignment::leading, screen,
         QPoint(100 - shadow.left(), 600 - gap - 300), false},
        {"below when neither side has room", QRect(100, 250, 80, 30), Alignment::leading,
         QRect(0, 0, 1000, 500), QPoint(100 - shadow.left(), 280 + gap), true},
        {"held by the screen's left edge", QRect(10, 100, 40, 30), Alignment::centre, screen,
         QPoint(0, 130 + gap), true},
        {"held by the screen's right edge", QRect(900, 100, 90, 30), Alignment::leading, screen,
         QPoint(800, 130 + gap), true},
        {"no screen", QRect(100, 700, 80, 30), Alignment::leading, QRect(),
         QPoint(100 - shadow.left(), 730 + gap), true},
    };
    for (const Case& c : cases) {
        const AnchoredPopup::Placement placed =
            AnchoredPopup::placement(c.anchor, window, c.screen, c.alignment);
        EXPECT_EQ(placed.topLeft, c.topLeft) << c.name;
        EXPECT_EQ(placed.below, c.below) << c.name;
    }
    // The room is exactly what fits: one pixel more turns it over.
    const QRect anchor(100, 100, 80, 30);
    // A window exactly as tall as the room below still goes below it.
    const int below = AnchoredPopup::roomBelow(anchor, screen);
    EXPECT_TRUE(AnchoredPopup::placement(anchor, QSize(200, below), screen, Alignment::leading).below);
    const QRect low(100, 700, 80, 30);
    const QSize tall(200, AnchoredPopup::roomBelow(low, screen) + 1);
    const AnchoredPopup::Placement above = AnchoredPopup::placement(low, tall, screen, Alignment::leading);
    EXPECT_FALSE(above.below);
    // The window's last row is top + height - 1, and it must sit a gap above the row over the
    // anchor.
    EXPECT_EQ(above.topLeft.y() + tall.height() - 1, low.top() - 1 - gap)
        << "the window's bottom, its shadow too, a gap above the anchor";
}

// Every popup of the kit looks alike: the surface's rounded, outlined body with its shadow, cut to
// that shape, and what it holds inside the outline.
TEST(AnchoredPopupSurface, PaintsTheKitsSurfaceAndKeepsItsContentInsideTheOutline)
{
    // The content has a fixed size and a magenta fill, and the layout has zero margins. Any inset
    // of the content must therefore come from the popup itself.
    class Holder : public AnchoredPopup
    {
    public:
        Holder()
        {
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            content->setAutoFillBackground(true);
            QPalette palette = content->palette();
            palette.setColor(QPalette::Window, Qt::magenta);
            content->setPalette(palette);
            content->setFixedSize(120, 60);
            layout->addWidget(content);
        }
        QWidget* content = new QWidget;
    };
    for (const bool dark : {true, false}) {
        test::setDarkMode(dark);
        Holder popup;
        popup.adjustSize();
        const QImage shown = popup.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRect body = PopupSurface::bodyRect(popup.rect());
        const QMargins outline(PopupSurface::kOutlineWidth, PopupSurface::kOutlineWidth,
                               PopupSurface::kOutlineWidth, PopupSurface::kOutlineWidth);
        EXPECT_EQ(popup.content->geometry(), body.marginsRemoved(outline)) << dark;
        // The mask must equal the surface's shape, so clicks and painting are cut to the rounded
        // body and its shadow.
        EXPECT_EQ(popup.mask(), PopupSurface::shape(popup.size())) << dark;

        // The reference image is painted straight from PopupSurface::paint. Pixels of the grabbed
        // popup must match it at the outline and in the shadow.
        QImage expected(popup.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&expected);
        PopupSurface::paint(painter, popup.rect());
        painter.end();
        const QPoint edge(body.left(), body.center().y());
        // Two pixels below the body's bottom lies in the shadow.
        const QPoint shadow(body.center().x(), body.bottom() + 2);
        EXPECT_EQ(shown.pixelColor(edge), expected.pixelColor(edge)) << "the outline shows, dark " << dark;
        EXPECT_NE(shown.pixelColor(edge), Theme::resolve(Theme::kCardFill)) << dark;
        EXPECT_EQ(shown.pixelColor(shadow), expected.pixelColor(shadow)) << "the shadow, dark " << dark;
        EXPECT_LT(shown.pixelColor(shadow).lightness(), Theme::resolve(Theme::kPanelBackground).lightness())
            << "darker than the panel it falls on, dark " << dark;
        // The centre of the body shows the content's own fill.
        EXPECT_EQ(shown.pixelColor(body.center()), QColor(Qt::magenta)) << dark;
    }
    // The loop ends in light mode, so dark mode is set again afterwards.
    test::setDarkMode(true);
}

} // namespace
} // namespace lirn
