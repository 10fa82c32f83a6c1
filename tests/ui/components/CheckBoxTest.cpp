#include "ui/components/CheckBox.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/Theme.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

QColor pixelAt(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

QColor darkestIn(QWidget& widget, const QRect& area)
{
    const QImage image = widget.grab().toImage();
    QColor darkest = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).lightness() < darkest.lightness()) {
                darkest = image.pixelColor(x, y);
            }
        }
    }
    return darkest;
}

TEST(CheckBox, ARowBoxReportsAClickAndShowsOnlyWhatTheRowSets)
{
    CheckBox box(CheckBox::Look::row);
    box.resize(box.sizeHint());
    QSignalSpy clicks(&box, &QAbstractButton::clicked);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, 7));
    EXPECT_EQ(clicks.count(), 1) << "the leading padding takes clicks";
    EXPECT_FALSE(box.isChecked()) << "the row checks it once the store has the change";

    box.setChecked(true);
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.boxRect().center().toPoint());
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(CheckBox, AFormBoxTogglesOnceOnADoubleClick)
{
    CheckBox box(CheckBox::Look::form, QStringLiteral("Set Project Tag"));
    box.resize(box.sizeHint());
    EXPECT_EQ(box.accessibleName(), QStringLiteral("Set Project Tag"));
    EXPECT_GT(box.sizeHint().width(), box.fontMetrics().horizontalAdvance(box.text()) + CheckBox::kBoxSide);
    QSignalSpy toggles(&box, &QAbstractButton::toggled);
    const QPoint at(4, box.height() / 2);
    QTest::mouseClick(&box, Qt::LeftButton, {}, at);
    EXPECT_TRUE(box.isChecked());
    QMouseEvent second(QEvent::MouseButtonDblClick, at, box.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &second);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, at);
    EXPECT_TRUE(box.isChecked()) << "the second press of a double click does not toggle back";
    QTest::mouseClick(&box, Qt::LeftButton, {}, at);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggles.count(), 2);
}

// Probed on the box's left edge, halfway down: the outline when empty, the fill when checked.
TEST(CheckBox, EmptyBoxesAreOutlinedInTheControlOutlineAndCheckedOnesInTheirTint)
{
    for (const bool dark : {false, true}) {
        test::setDarkMode(dark);
        CheckBox row(CheckBox::Look::row);
        row.resize(row.sizeHint());
        const QPoint edge(CheckBox::kRowLeading, CheckBox::kBoxSide / 2);
        EXPECT_EQ(pixelAt(row, edge).rgb(), CheckBox::emptyOutline().rgb()) << dark;

        CheckBox form(CheckBox::Look::form, QStringLiteral("Auto-complete from focus"));
        form.resize(form.sizeHint());
        const QPoint formEdge(0, form.height() / 2);
        EXPECT_EQ(pixelAt(form, formEdge).rgb(), CheckBox::emptyOutline().rgb()) << dark;
        form.setChecked(true);
        EXPECT_EQ(pixelAt(form, QPoint(7, form.boxRect().toRect().top() + 2)).rgb(),
                  Theme::resolve(Theme::kGreen).rgb())
            << dark;
        EXPECT_EQ(darkestIn(form, form.boxRect().toRect()).rgb(), Theme::resolve(Theme::kOnGreen).rgb())
            << "the tick is the ink, which stands out from the green (white does not in dark), " << dark;
    }
}

} // namespace
} // namespace lirn
