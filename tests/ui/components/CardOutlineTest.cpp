#include "ui/components/CardOutline.h"
#include "ui/components/Theme.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(CardOutline, SpansItsCardAboveEveryRowAndLetsClicksThrough)
{
    QWidget card;
    card.resize(200, 80);
    auto* outline = new CardOutline(&card, 10);
    EXPECT_EQ(outline->geometry(), card.rect());
    EXPECT_TRUE(outline->testAttribute(Qt::WA_TransparentForMouseEvents));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));

    auto* row = new QWidget(&card);
    row->setGeometry(0, 0, 200, 40);
    row->show();
    EXPECT_EQ(card.children().last(), outline) << "a row added later lies under it";
    card.resize(240, 120);
    EXPECT_EQ(outline->geometry(), QRect(0, 0, 240, 120)) << "it follows the card's size";
    EXPECT_EQ(card.children().last(), outline);
    EXPECT_EQ(card.childAt(20, 20), row) << "a click lands on the row";
}

TEST(CardOutline, DrawsTheGivenColourOnTheCardsEdgeAndNothingInside)
{
    QWidget card;
    card.resize(100, 60);
    card.setAutoFillBackground(false);
    new CardOutline(&card, 4, [] { return QColor(Qt::red); });
    const QImage image = card.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 0).red(), 255);
    EXPECT_EQ(image.pixelColor(0, 30).red(), 255);
    EXPECT_NE(image.pixelColor(50, 30), QColor(Qt::red));
}

} // namespace
} // namespace lirn
