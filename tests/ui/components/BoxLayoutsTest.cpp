#include "ui/components/BoxLayouts.h"
#include "support/UiTestEnvironment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace lirn {
namespace {

TEST(BoxLayouts, SetTheirWidgetsLayoutWithTheGivenMarginsAndSpacing)
{
    QWidget row;
    QHBoxLayout* across = BoxLayouts::row(&row, {1, 2, 3, 4}, 5);
    EXPECT_EQ(row.layout(), across);
    EXPECT_EQ(across->contentsMargins(), QMargins(1, 2, 3, 4));
    EXPECT_EQ(across->spacing(), 5);

    // Nested in another, with no margins and no spacing, whatever the style would give.
    QVBoxLayout* down = BoxLayouts::column(nullptr, {}, 0);
    across->addLayout(down);
    EXPECT_EQ(down->parent(), across);
    EXPECT_EQ(down->contentsMargins(), QMargins());
    EXPECT_EQ(down->spacing(), 0);
}

} // namespace
} // namespace lirn
