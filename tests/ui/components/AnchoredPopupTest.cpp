#include "ui/components/AnchoredPopup.h"

#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lirn {
namespace {

class Popup : public AnchoredPopup
{
public:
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
        window.move(window.screen()->availableGeometry().topLeft() + QPoint(100, 100));
        anchor->setGeometry(20, 20, 60, 24);
        other->setGeometry(200, 20, 80, 24);
        window.show();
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

} // namespace
} // namespace lirn
