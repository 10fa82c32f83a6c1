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
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        popup = std::make_unique<Popup>();
        popup->openBelow(anchor);
        ASSERT_TRUE(popup->isVisible());
    }

    // A press on the popup at a global position.
    void pressAt(const QPoint& global)
    {
        QTest::mousePress(popup.get(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
    }

    QWidget window;
    QPushButton* anchor = new QPushButton(QStringLiteral("Open"), &window);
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
    pressAt(anchor->mapToGlobal(anchor->rect().center()));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_NoMouseReplay)) << "the press is not replayed on the anchor";
}

TEST_F(AnchoredPopupTest, AClickElsewhereOutsideClosesItAndReachesWhatIsThere)
{
    QSignalSpy closed(popup.get(), &AnchoredPopup::closed);
    pressAt(window.mapToGlobal(QPoint(250, 20)));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(popup->testAttribute(Qt::WA_NoMouseReplay));
}

TEST_F(AnchoredPopupTest, ClosingItAnyOtherWayTellsTheOpenerToo)
{
    QSignalSpy closed(popup.get(), &AnchoredPopup::closed);
    popup->close();
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
} // namespace lirn
