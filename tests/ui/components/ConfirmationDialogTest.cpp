/*
 * Tests for ConfirmationDialog, a dialog with a plain-text title and message, a Cancel button and
 * one destructive button. A fixture builds the dialog with markup in its strings, spies on
 * confirmed and rejected, and opens it before each interaction. The tests check that the markup is
 * shown as literal text, that Cancel is the default so Return and Escape both reject, and that
 * only the destructive button confirms. They also check that reuseOrBuild keeps at most one
 * waiting dialog per view and builds a fresh one after an answer.
 */
#include "ui/components/ConfirmationDialog.h"
#include "support/UiTestEnvironment.h"
#include "ui/components/FilledButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lirn {
namespace {

class ConfirmationDialogTest : public ::testing::Test
{
protected:
    // The title and message hold HTML tags and an ampersand, so the plain-text checks can see them
    // shown literally.
    ConfirmationDialog dialog{
        QStringLiteral("Delete <b>Goal</b>?"),
        QStringLiteral("This will permanently delete \"<i>Ship</i> & co\" and cannot be "
                       "undone, with every task that was linked to it."),
        QStringLiteral("Delete")};
    QSignalSpy confirmed{&dialog, &ConfirmationDialog::confirmed};
    QSignalSpy rejected{&dialog, &QDialog::rejected};

    // open() returns at once, unlike exec(), so the helper waits until the window is exposed
    // before any input is sent.
    void openAndWait()
    {
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

TEST_F(ConfirmationDialogTest, ShowsTitleAndMessageAsPlainTextAtAReadableWidth)
{
    openAndWait();
    EXPECT_EQ(dialog.title(), QStringLiteral("Delete <b>Goal</b>?"));
    EXPECT_EQ(dialog.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dialog.messageLabel()->text().contains(QStringLiteral("\"<i>Ship</i> & co\"")));
    EXPECT_GE(dialog.titleLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(dialog.messageLabel()->width(), ConfirmationDialog::kMessageWidth);
    EXPECT_TRUE(dialog.messageLabel()->wordWrap());
    // Four line spacings bound the height, so at kMessageWidth the long message must wrap into
    // only a few lines.
    EXPECT_LE(dialog.messageLabel()->height(), 4 * dialog.messageLabel()->fontMetrics().lineSpacing())
        << "the message reads in a few lines, not a narrow column";
}

TEST_F(ConfirmationDialogTest, CancelIsTheDefaultAndTheDestructiveButtonIsRed)
{
    QDialogButtonBox* box = dialog.buttons();
    ASSERT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->buttonRole(dialog.cancelButton()), QDialogButtonBox::RejectRole);
    EXPECT_EQ(box->buttonRole(dialog.destructiveButton()), QDialogButtonBox::DestructiveRole);
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.destructiveButton()->text(), QStringLiteral("Delete"));

    openAndWait();
    // Checked once the dialog is open and showing.
    EXPECT_TRUE(dialog.cancelButton()->isDefault());
    EXPECT_FALSE(dialog.destructiveButton()->isDefault());
    // With autoDefault off, focus resting on the destructive button cannot turn Return into a
    // confirmation.
    EXPECT_FALSE(dialog.destructiveButton()->autoDefault());

    for (const bool dark : {false, true}) {
        test::setDarkMode(dark);
        const QImage red = dialog.destructiveButton()->grab().toImage();
        // The pixel at x = 4, halfway down, lies inside each button's fill and away from its
        // label, in both appearances.
        EXPECT_EQ(red.pixelColor(4, red.height() / 2).rgb(), Theme::resolve(Theme::kDangerRed).rgb());
        const QImage cancel = dialog.cancelButton()->grab().toImage();
        EXPECT_EQ(cancel.pixelColor(4, cancel.height() / 2).rgb(), Theme::resolve(Theme::kControlFill).rgb());
    }
}

TEST_F(ConfirmationDialogTest, EscapeAndReturnCancelAndOnlyTheDestructiveButtonConfirms)
{
    openAndWait();
    // Return triggers the default Cancel, so it rejects rather than confirms.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rejected.count(), 1);

    openAndWait();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rejected.count(), 2);

    openAndWait();
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 3);
    EXPECT_EQ(confirmed.count(), 0);

    openAndWait();
    QTest::mouseClick(dialog.destructiveButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(confirmed.count(), 1);
    // The destructive click confirms without also emitting rejected.
    EXPECT_EQ(rejected.count(), 3);
}

TEST(ConfirmationDialogReuse, OneConfirmationWhileItWaitsAndAFreshOneAfterItClosed)
{
    QWidget view;
    QPointer<ConfirmationDialog> current;
    int confirmations = 0;
    // Every ask passes the same QPointer, parent view and action, so reuseOrBuild can decide
    // whether to keep, replace or rebuild the dialog.
    const auto ask = [&] {
        return ConfirmationDialog::reuseOrBuild(current, QStringLiteral("Delete?"), QStringLiteral("Gone."),
                                                QStringLiteral("Delete"), &view, [&] { ++confirmations; });
    };

    QPointer<ConfirmationDialog> unshown = ask();
    EXPECT_EQ(unshown->parent(), &view);
    EXPECT_FALSE(unshown->isVisible());
    ConfirmationDialog* open = ask();
    // The dialog that was never shown has been deleted, so the QPointer is null.
    EXPECT_TRUE(unshown.isNull()) << "one that was never shown gives way to the new one";
    open->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(open));
    EXPECT_EQ(ask(), open) << "a second ask while it waits shows no second dialog";

    QTest::mouseClick(open->destructiveButton(), Qt::LeftButton);
    EXPECT_EQ(confirmations, 1);
    const QPointer<ConfirmationDialog> answered = open;
    ConfirmationDialog* next = ask();
    // Once answered, the old dialog is gone, and the next ask builds a new one that runs the same
    // action.
    EXPECT_TRUE(answered.isNull()) << "an answered one is not shown again";
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next->destructiveButton(), Qt::LeftButton);
    EXPECT_EQ(confirmations, 2) << "the new one runs the same action";
}

} // namespace
} // namespace lirn
