/*
 * Checks QuitButton's size, symbol and labels, and that one click calls its callback exactly once.
 * It then checks IconButton's hover colours and its disabled opacity by sampling the pixel at (2,
 * 13), near the left edge inside the fill.
 */
#include "support/UiTestEnvironment.h"
#include "ui/components/QuitButton.h"
#include "ui/components/Theme.h"

#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(QuitButton, OneClickTerminatesAtOnce)
{
    int terminations = 0;
    QuitButton button([&] { ++terminations; });
    EXPECT_EQ(button.size(), QSize(26, 26));
    EXPECT_EQ(button.symbol(), QStringLiteral("power"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Quit Lirn"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Quit Lirn"));

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(terminations, 1);
}

TEST(IconButton, HoverTurnsToTheHoverColours)
{
    // The hover test runs in light mode and switches back to dark at its end, the mode other tests
    // expect.
    test::setDarkMode(false);
    IconButton button(QStringLiteral("gearshape"), QStringLiteral("Settings"));
    button.show();
    const QColor restFill = button.grab().toImage().pixelColor(2, 13);
    EXPECT_EQ(restFill.rgb(), Theme::resolve(Theme::kControlFill).rgb());

    // Sending the enter event straight to the button sets hover without a real pointer.
    // hoverProgress reads 1.0 at once, and the drawn pixel changes with no wait.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(button.hoverProgress(), 1.0);
    EXPECT_EQ(button.fillAt(1.0), Theme::resolve(Theme::kHoverFill));
    EXPECT_EQ(button.symbolColorAt(1.0), Theme::resolve(Theme::kSecondaryText));
    EXPECT_NE(button.grab().toImage().pixelColor(2, 13).rgb(), restFill.rgb());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHovered());
    EXPECT_EQ(button.grab().toImage().pixelColor(2, 13).rgb(), restFill.rgb());
    test::setDarkMode(true);
}

TEST(IconButton, ADisabledButtonIsDrawnAtItsDisabledOpacity)
{
    IconButton::Look look = IconButton::Look::header();
    look.disabledOpacity = 0.3;
    IconButton button(QStringLiteral("gearshape"), QStringLiteral("Settings"), look);
    button.resize(button.sizeHint());
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.setEnabled(false);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NEAR(image.pixelColor(2, 13).alphaF(), 0.3, 0.02);
    button.setEnabled(true);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NEAR(image.pixelColor(2, 13).alphaF(), 1.0, 0.02);
}

} // namespace
} // namespace lirn
