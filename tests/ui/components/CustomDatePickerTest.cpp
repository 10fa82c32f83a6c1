#include "ui/components/CustomDatePicker.h"
#include "support/FakeClock.h"
#include "support/LayoutAudit.h"
#include "support/QtPrinters.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/DatePickerDayCell.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FilledButton.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/IconButton.h"
#include "ui/components/PopupSurface.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

using test::localTime;

struct PickerFixture
{
    PickerFixture(std::optional<QDateTime> date, bool showTime)
        : picker(date, showTime, QStringLiteral("Set due date"), &window)
        , changes(&picker, &CustomDatePicker::dateChanged)
    {
        window.resize(320, 120);
        picker.setGeometry(20, 20, 260, picker.sizeHint().height());
        window.show();
    }

    DatePickerPopover* open()
    {
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(40, picker.height() / 2));
        return picker.popover();
    }

    DatePickerDayCell* cell(const QDate& day) const
    {
        for (DatePickerDayCell* cell : picker.popover()->dayCells()) {
            if (cell->entry().date == day) {
                return cell;
            }
        }
        return nullptr;
    }

    QWidget window;
    CustomDatePicker picker;
    QSignalSpy changes;
};

TEST(CustomDatePicker, FieldShowsTheDateOrThePlaceholder)
{
    struct Case
    {
        std::optional<QDateTime> date;
        bool showTime;
        QString text;
    } cases[] = {
        {std::nullopt, true, QStringLiteral("Set due date")},
        {localTime(2026, 3, 5, 15, 7), false, QStringLiteral("Mar 5, 2026")},
        {localTime(2026, 3, 5, 15, 7), true, QStringLiteral("Mar 5, 2026 at 3:07 PM")},
        {localTime(2026, 3, 5), true, QStringLiteral("Mar 5, 2026")},
    };
    for (const Case& c : cases) {
        PickerFixture fixture(c.date, c.showTime);
        EXPECT_EQ(fixture.picker.shownText(), c.text);
        EXPECT_EQ(fixture.picker.clearChip()->isVisible(), c.date.has_value()) << c.text.toStdString();
        // The calendar icon: green with a date, grey without.
        const QImage image = fixture.picker.grab().toImage();
        const QRgb iconGreen = Theme::resolve(Theme::kGreen).rgb();
        bool green = false;
        for (int x = 10; x < 22; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                green = green || image.pixel(x, y) == iconGreen;
            }
        }
        EXPECT_EQ(green, c.date.has_value()) << c.text.toStdString();
    }
}

TEST(CustomDatePicker, ClearEmptiesTheValueWithoutOpeningThePopover)
{
    PickerFixture fixture(localTime(2026, 3, 5), false);
    QTest::mouseClick(fixture.picker.clearChip(), Qt::LeftButton);
    ASSERT_EQ(fixture.changes.count(), 1);
    EXPECT_FALSE(fixture.changes[0][0].value<std::optional<QDateTime>>().has_value());
    EXPECT_FALSE(fixture.picker.date());
    EXPECT_FALSE(fixture.picker.isPresented());
    EXPECT_FALSE(fixture.picker.clearChip()->isVisible());
    EXPECT_EQ(fixture.picker.shownText(), QStringLiteral("Set due date"));

    fixture.open();
    ASSERT_TRUE(fixture.picker.isPresented());
    fixture.picker.setDate(localTime(2026, 3, 5));
    QTest::mouseClick(fixture.picker.clearChip(), Qt::LeftButton);
    EXPECT_FALSE(fixture.picker.isPresented()) << "Clear closes an open popover";
}

TEST(CustomDatePicker, FieldAndOutsideClicksOpenAndCloseWithoutWriting)
{
    PickerFixture fixture(std::nullopt, true);
    DatePickerPopover* popover = fixture.open();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->contentsRect().width(), DatePickerPopover::kWidth);
    EXPECT_GT(popover->geometry().top(),
              fixture.picker.mapToGlobal(QPoint(0, fixture.picker.height())).y() - 1)
        << "opens below the field";
    EXPECT_EQ(popover->monthTitle()->fullText(), QStringLiteral("February 2026"))
        << "an empty picker opens on now";
    EXPECT_EQ(popover->dayCells().size(), 35);

    fixture.open();
    EXPECT_FALSE(fixture.picker.isPresented()) << "the field toggles";

    popover = fixture.open();
    QPointer<DatePickerPopover> guard(popover);
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-30, popover->height() + 40));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.picker.isPresented()) << "a click outside closes";
    EXPECT_EQ(fixture.changes.count(), 0);
}

// The popover is one of the kit's popups: their surface, its content inside the outline, its body
// centred under the field.
TEST(CustomDatePicker, ThePopoverOpensOnThePopupSurfaceCentredBelowTheField)
{
    PickerFixture fixture(localTime(2026, 2, 18, 15, 30), true);
    DatePickerPopover* popover = fixture.open();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->mask(), PopupSurface::shape(popover->size()));
    for (const QWidget* child : popover->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(popover->contentsRect().contains(child->geometry()))
            << child->metaObject()->className() << " reaches over the outline";
    }
    const QRect field(fixture.picker.mapToGlobal(QPoint(0, 0)), fixture.picker.size());
    const QRect body = PopupSurface::bodyRect(popover->geometry());
    // Within the 2 px the offscreen platform adds around every window.
    EXPECT_NEAR(body.center().x(), field.center().x(), 2);
    EXPECT_NEAR(body.top(), field.bottom() + 1 + AnchoredPopup::kGap, 2);
    EXPECT_TRUE(popover->opensBelow());
    EXPECT_EQ(test::LayoutAudit::popupsAwayFromAnchors(&fixture.window), QStringList());
}

TEST(CustomDatePicker, PickingADayWithoutTimeStoresMidnightAndCloses)
{
    PickerFixture fixture(localTime(2026, 3, 5, 15, 30), false);
    fixture.open();
    EXPECT_EQ(fixture.picker.popover()->monthTitle()->fullText(), QStringLiteral("March 2026"));
    EXPECT_EQ(fixture.picker.popover()->timeSwitch(), nullptr);
    QTest::mouseClick(fixture.cell(QDate(2026, 3, 14)), Qt::LeftButton);
    ASSERT_EQ(fixture.changes.count(), 1);
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 14));
    EXPECT_FALSE(fixture.picker.isPresented());
    EXPECT_EQ(fixture.picker.shownText(), QStringLiteral("Mar 14, 2026"));
}

TEST(CustomDatePicker, ChevronsAndAGreyDayMoveTheGrid)
{
    PickerFixture fixture(localTime(2026, 12, 10), false);
    DatePickerPopover* popover = fixture.open();
    QTest::mouseClick(popover->nextMonthButton(), Qt::LeftButton);
    EXPECT_EQ(popover->monthTitle()->fullText(), QStringLiteral("January 2027"));
    QTest::mouseClick(popover->previousMonthButton(), Qt::LeftButton);
    EXPECT_EQ(popover->monthTitle()->fullText(), QStringLiteral("December 2026"));
    EXPECT_EQ(fixture.changes.count(), 0);
    EXPECT_EQ(popover->dayCells().size(), 35);

    QTest::mouseClick(fixture.cell(QDate(2027, 1, 2)), Qt::LeftButton);
    EXPECT_EQ(fixture.picker.date(), localTime(2027, 1, 2));
    EXPECT_FALSE(fixture.picker.isPresented());
    fixture.open();
    EXPECT_EQ(fixture.picker.popover()->monthTitle()->fullText(), QStringLiteral("January 2027"));
}

TEST(CustomDatePicker, TimeSectionAppliesOnReturnAndFollowsTheSwitch)
{
    PickerFixture fixture(localTime(2026, 3, 5, 15, 30), true);
    DatePickerPopover* popover = fixture.open();
    ASSERT_NE(popover->timeSwitch(), nullptr);
    EXPECT_TRUE(popover->timeSwitch()->isChecked());
    EXPECT_TRUE(popover->timeRow()->isVisible());
    EXPECT_EQ(popover->hourField()->text(), QStringLiteral("3"));
    EXPECT_EQ(popover->minuteField()->text(), QStringLiteral("30"));
    EXPECT_EQ(popover->amPmButton()->text(), QStringLiteral("PM"));

    popover->hourField()->selectAll();
    QTest::keyClicks(popover->hourField(), QStringLiteral("4"));
    EXPECT_EQ(fixture.changes.count(), 0) << "typing alone applies nothing";
    QTest::keyClick(popover->hourField(), Qt::Key_Return);
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 5, 16, 30));
    QTest::mouseClick(popover->amPmButton(), Qt::LeftButton);
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 5, 4, 30));
    EXPECT_EQ(popover->amPmButton()->text(), QStringLiteral("AM"));

    QTest::mouseClick(popover->timeSwitch(), Qt::LeftButton, {},
                      popover->timeSwitch()->trackRect().center().toPoint());
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 5));
    EXPECT_EQ(fixture.picker.shownText(), QStringLiteral("Mar 5, 2026"));
    EXPECT_FALSE(popover->timeRow()->isVisible());
    QTest::mouseClick(popover->timeSwitch(), Qt::LeftButton, {},
                      popover->timeSwitch()->trackRect().center().toPoint());
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 5, 4, 30));

    QTest::mouseClick(fixture.cell(QDate(2026, 3, 20)), Qt::LeftButton);
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 20, 4, 30));
    EXPECT_TRUE(fixture.picker.isPresented()) << "with a time the popover stays open";
    EXPECT_EQ(fixture.changes.count(), 5);
}

TEST(CustomDatePicker, HourTypedWithoutReturnIsLostOnClose)
{
    PickerFixture fixture(localTime(2026, 3, 5, 15, 30), true);
    DatePickerPopover* popover = fixture.open();
    popover->hourField()->selectAll();
    QTest::keyClicks(popover->hourField(), QStringLiteral("4"));
    fixture.picker.closePopover();
    EXPECT_EQ(fixture.changes.count(), 0);
    EXPECT_EQ(fixture.picker.date(), localTime(2026, 3, 5, 15, 30));
    EXPECT_EQ(fixture.open()->hourField()->text(), QStringLiteral("3"));
}

TEST(CustomDatePicker, DayCellsFollowTheirRules)
{
    using Look = DatePickerDayCell::Look;
    struct Case
    {
        const char* name;
        bool inMonth, selected, today;
        Look expected;
    } cases[] = {
        {"selected today", true, true, true, Look{Theme::kOnGreen, 1, true, false, true}},
        {"selected elsewhere", false, true, false, Look{Theme::kOnGreen, 1, true, false, true}},
        {"another month's today", false, false, true, Look{Theme::kMutedText, 1, false, true, false}},
        {"today", true, false, true, Look{Theme::kGreenText, 1, false, true, false}},
        {"a day", true, false, false, Look{Theme::kPrimaryText, 1, false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DatePickerDayCell::look(c.inMonth, c.selected, c.today), c.expected) << c.name;
    }

    // Today (10 February) picked: filled green in either appearance.
    DatePickerDayCell cell(CalendarEntry{QDate(2026, 2, 10), true}, localTime(2026, 2, 10, 9));
    cell.resize(30, 30);
    EXPECT_TRUE(cell.isSelected());
    EXPECT_TRUE(cell.isToday());
    for (bool dark : {false, true}) {
        test::setDarkMode(dark);
        EXPECT_EQ(cell.grab().toImage().pixel(3, 15), Theme::resolve(Theme::kGreen).rgb()) << dark;
    }
}

TEST(CustomDatePicker, SwitchKnobSitsEightToEitherSide)
{
    GreenSwitchToggle toggle(QStringLiteral("Set time"));
    toggle.resize(200, 20);
    EXPECT_EQ(toggle.trackRect().size(), QSizeF(36, 20));
    EXPECT_EQ(toggle.knobRect().center().x() - toggle.trackRect().center().x(), -8);
    QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(120, 10));
    EXPECT_EQ(toggled.count(), 0) << "the gap between label and switch takes no click";
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.trackRect().center().toPoint());
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggle.knobRect().center().x() - toggle.trackRect().center().x(), 8);
    const QImage image = toggle.grab().toImage();
    EXPECT_EQ(image.pixel(int(toggle.trackRect().left()) + 3, 10), Theme::resolve(Theme::kGreen).rgb());
    // The tests draw dark, where white fades into the green and the knob turns to the ink.
    EXPECT_EQ(image.pixel(int(toggle.knobRect().center().x()), 10), Theme::resolve(Theme::kOnGreen).rgb());
}

} // namespace
} // namespace lirn
