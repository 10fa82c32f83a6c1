#include "ui/components/FieldStyle.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace lirn {
namespace {

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The border is what lets a user find the field: the control outline, in both appearances, and only
// round the field itself (a text edit's viewport inside keeps no border of its own).
TEST(FieldStyle, BordersTheFieldInTheControlOutlineAndFollowsTheAppearance)
{
    QPlainTextEdit field;
    field.resize(200, 60);
    FieldStyle::apply(&field, TextStyles::body(), {});
    for (const bool dark : {true, false}) {
        test::setDarkMode(dark);
        const QImage image = field.grab().toImage();
        const QColor outline = Theme::resolve(Theme::kControlOutline);
        const QColor fill = Theme::resolve(Theme::kCardFill);
        EXPECT_LE(distance(image.pixelColor(100, 0), outline), 12) << (dark ? "dark" : "light");
        EXPECT_LE(distance(image.pixelColor(100, 30), fill), 12) << "no line inside the field";
        EXPECT_EQ(field.palette().color(QPalette::PlaceholderText), Theme::resolve(Theme::kMutedText))
            << "the placeholder survives the application palette's change";
    }
    test::setDarkMode(true);
}

} // namespace
} // namespace lirn
