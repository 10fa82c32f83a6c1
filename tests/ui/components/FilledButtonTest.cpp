/*
 * Checks how FilledButton draws its fill and how it sizes itself. The first test renders each
 * predefined Look onto transparent pixels. It compares the fill's alpha while held and while
 * disabled with its alpha at rest. The second test covers clicks at the corners, tab-only focus,
 * eliding text when squeezed, and a Look that does not stretch.
 */
#include "ui/components/FilledButton.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Theme.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(FilledButton, TheFormsLooksFadeWhileDisabledAndDimWhileHeld)
{
    struct Case
    {
        const char* what;
        FilledButton::Look look;
        qreal disabled;
        qreal pressed;
    };
    // disabled and pressed are factors on the resting alpha. submit fades to 0.4 while disabled, a
    // panel's action changes in neither state, and a text on a fill dims to 0.7 while held.
    const Case cases[] = {
        {"cancel", FilledButton::Look::cancel(), 1.0, 0.8},
        {"submit", FilledButton::Look::submit(), 0.4, 0.8},
        {"a panel's action", FilledButton::Look::action(Theme::kGreen, Theme::kGreenTint), 1.0, 1.0},
        {"a text on a fill", FilledButton::Look::filled({}, Theme::kGreen, QMargins(8, 8, 8, 8), 6), 1.0,
         0.7},
    };
    // The image starts transparent and premultiplied, so the alpha at (4, 4), inside the fill, is
    // the fill's own opacity with nothing under it.
    const auto fillAlpha = [](FilledButton& button) {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.pixelColor(4, 4).alphaF();
    };
    for (const Case& c : cases) {
        FilledButton button(QStringLiteral("Save"), c.look);
        button.resize(button.sizeHint());
        const qreal rest = fillAlpha(button);
        button.setDown(true);
        EXPECT_NEAR(fillAlpha(button), rest * c.pressed, 0.02) << c.what;
        button.setDown(false);
        button.setEnabled(false);
        EXPECT_NEAR(fillAlpha(button), rest * c.disabled, 0.02) << c.what;
        // fillColor must report the same faded alpha that is drawn.
        EXPECT_NEAR(button.fillColor().alphaF(), rest * c.disabled, 0.02) << c.what;
    }
}

TEST(FilledButton, TakesClicksEverywhereAndElidesWhereNarrow)
{
    FilledButton button(
        QStringLiteral("Delete Session"),
        FilledButton::Look::action(Theme::kDangerRed, Theme::kDangerTint, QStringLiteral("trash")));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Delete Session"));
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus) << "a click leaves the focus in the field being edited";
    const QSize natural = button.sizeHint();
    EXPECT_LT(button.minimumSizeHint().width(), natural.width()) << "a stretching button may be squeezed";

    button.resize(natural);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    // Clicks one pixel inside opposite corners, so the whole rectangle, padding included, takes
    // clicks.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(natural.width() - 2, natural.height() - 2));
    EXPECT_EQ(clicks.count(), 2);

    // Squeezed, the text ends in an ellipsis instead of running past the fill.
    button.resize(natural.width() / 2, natural.height());
    const QImage squeezed = button.grab().toImage();
    // The column just inside the right padding. If every row of it matches row 0, no glyph reaches
    // into the padding.
    const int lastColumn = squeezed.width() - 1 - button.look().padding.right();
    for (int y = 0; y < squeezed.height(); ++y) {
        EXPECT_EQ(squeezed.pixelColor(lastColumn, y).rgb(), squeezed.pixelColor(lastColumn, 0).rgb())
            << "nothing drawn in the right padding, row " << y;
    }

    // A Look built field by field with stretches off. Its minimum equals its natural size and its
    // width is fixed.
    FilledButton fixed(QStringLiteral("Cancel"),
                       FilledButton::Look{.style = {}, .fill = Theme::kControlFill, .stretches = false});
    EXPECT_EQ(fixed.minimumSizeHint(), fixed.sizeHint());
    EXPECT_EQ(fixed.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

} // namespace
} // namespace lirn
