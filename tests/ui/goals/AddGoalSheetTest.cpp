/*
 * Tests the add-goal panel and its colour swatches. Each sheet test builds a shown AddGoalSheet on
 * the GoalsFixture context, drives its title, description, swatches and date picker with simulated
 * input or direct calls, and then checks the goal store and the fixture's dismissals count. The
 * swatch tests render a GoalColorSwatch on its own and read single pixels from grab() to check the
 * ring, and the edge against the panel background.
 */
#include "ui/goals/AddGoalSheet.h"
#include "GoalsFixture.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerDayCell.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FilledButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/goals/GoalColorSwatch.h"
#include "ui/goals/GoalFormInput.h"
#include "ui/goals/GoalFormView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace lirn::test {
namespace {

class AddGoalSheetTest : public GoalsFixture
{
protected:
    // Returns a shown 400 by 700 sheet owned by the caller; each call builds a new one, so a test
    // can open a second panel to see a fresh state.
    std::unique_ptr<AddGoalSheet> sheet()
    {
        auto view = std::make_unique<AddGoalSheet>(context());
        view->resize(400, 700);
        view->show();
        return view;
    }

    // Lists the hex of every ringed swatch, so a one-entry list shows that exactly one colour is
    // chosen.
    static QStringList ringed(const GoalFormView& form)
    {
        QStringList hexes;
        for (const GoalColorSwatch* swatch : form.swatches()) {
            if (swatch->isRinged()) {
                hexes << swatch->hex();
            }
        }
        return hexes;
    }
};

TEST_F(AddGoalSheetTest, AddGoalIsDisabledAndDimmedWhileTheTitleIsBlank)
{
    auto view = sheet();
    FilledButton* add = view->actionButton();
    EXPECT_FALSE(add->isEnabled());
    // Spaces and a tab count as blank, so the button stays disabled.
    QTest::keyClicks(view->form()->titleField(), "  \t ");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_NEAR(add->fillColor().alphaF(), 0.4, 0.01);
    EXPECT_EQ(add->inkColor(), Theme::resolve(Theme::kSecondaryText))
        << "the label turns grey, or it reads as enabled";
    // Neither the click on the disabled button nor a direct addGoal call writes anything, so the
    // blank-title guard also holds inside addGoal.
    QTest::mouseClick(add, Qt::LeftButton);
    view->addGoal();
    EXPECT_TRUE(goals.goals().isEmpty());

    // One visible character enables the button and brings both fill and label back to full
    // opacity.
    QTest::keyClicks(view->form()->titleField(), "x");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_NEAR(add->fillColor().alphaF(), 1.0, 0.01);
    EXPECT_NEAR(add->inkColor().alphaF(), 1.0, 0.01);
}

TEST_F(AddGoalSheetTest, AddsTheTrimmedTitleWithThePresetColourAndCloses)
{
    auto view = sheet();
    EXPECT_EQ(ringed(*view->form()), QStringList({"#34C759"}));
    QTest::keyClicks(view->form()->titleField(), " \tRun a marathon  ");
    // Return in the title field must not submit, so the store is still empty afterwards.
    QTest::keyClick(view->form()->titleField(), Qt::Key_Return);
    EXPECT_TRUE(goals.goals().isEmpty()) << "Return does not add";

    QTest::mouseClick(view->actionButton(), Qt::LeftButton);
    ASSERT_EQ(goals.goals().size(), 1);
    const Goal goal = goals.goals().first();
    // The spaces and the tab around the title are trimmed, while an empty description is stored as
    // nullopt.
    EXPECT_EQ(goal.title, "Run a marathon");
    EXPECT_EQ(goal.description, std::nullopt);
    EXPECT_EQ(goal.color, "#34C759");
    EXPECT_EQ(goal.dueDate, std::nullopt);
    // dismissals counts closes of the panel; one successful add closes it once.
    EXPECT_EQ(dismissals, 1);
}

TEST_F(AddGoalSheetTest, KeepsTheDescriptionAsTypedAndTheChosenColourAndDate)
{
    auto view = sheet();
    GoalFormView* form = view->form();
    QTest::keyClicks(form->titleField(), "Read");
    // A description of only spaces is kept as typed, unlike the title.
    QTest::keyClicks(form->descriptionField(), "   ");
    // Clicking the third swatch moves the ring off the preset so that only #FF9500 is ringed.
    QTest::mouseClick(form->swatches().at(2), Qt::LeftButton);
    EXPECT_EQ(ringed(*form), QStringList({"#FF9500"}));
    form->datePicker()->togglePopover();
    const QDate day = inDays(3).toLocalTime().date();
    // Clicks the popover cell for the local date three days from now; the due date read back from
    // the form must then equal inDays(3, 0).
    for (DatePickerDayCell* cell : form->datePicker()->popover()->dayCells()) {
        if (cell->entry().date == day) {
            QTest::mouseClick(cell, Qt::LeftButton);
        }
    }
    ASSERT_EQ(form->input().dueDate, inDays(3, 0));

    view->addGoal();
    ASSERT_EQ(goals.goals().size(), 1);
    EXPECT_EQ(goals.goals().first().description, "   ");
    EXPECT_EQ(goals.goals().first().color, "#FF9500");
    EXPECT_EQ(goals.goals().first().dueDate, inDays(3, 0));
}

TEST_F(AddGoalSheetTest, AFailedWriteKeepsThePanelOpenWithTheInput)
{
    auto view = sheet();
    // Makes goal inserts fail, so the addGoal call below hits a failed write.
    failGoalWrites("INSERT");
    QTest::keyClicks(view->form()->titleField(), "Refused");
    view->addGoal();
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(goals.goals().isEmpty());
    EXPECT_FALSE(view->failureLabel()->isHidden());
    EXPECT_EQ(view->form()->titleField()->text(), "Refused");

    // Once inserts are allowed again, the same kept input adds the goal and closes the panel.
    allowGoalWrites("INSERT");
    view->addGoal();
    EXPECT_EQ(goals.goals().size(), 1);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(AddGoalSheetTest, CancelAndCloseCreateNothing)
{
    auto view = sheet();
    QTest::keyClicks(view->form()->titleField(), "Dropped");
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(goals.goals().isEmpty());
    // The temporary sheet from sheet() is destroyed at the end of this statement; its empty title
    // shows that nothing carries over from the cancelled panel.
    EXPECT_TRUE(sheet()->form()->titleField()->text().isEmpty()) << "a new panel starts empty";
}

TEST_F(AddGoalSheetTest, TheDescriptionStaysThreeLinesTall)
{
    auto view = sheet();
    QPlainTextEdit* description = view->form()->descriptionField();
    const int height = description->height();
    EXPECT_GE(height, 3 * description->fontMetrics().lineSpacing());
    description->setPlainText("one\ntwo\nthree\nfour\nfive");
    // settle lets the layout run after the five lines are set, so the height is compared after the
    // layout has settled.
    settle();
    EXPECT_EQ(description->height(), height);
}

TEST(GoalColorSwatch, TheRingIsWhiteInsideTheEdge)
{
    GoalColorSwatch swatch("#007AFF");
    const auto pixelAtRing = [&swatch] {
        // Halfway across the ring, on the left edge of the circle.
        return swatch.grab().toImage().pixelColor(1, GoalColorSwatch::kSide / 2);
    };
    const QColor blue = pixelAtRing();
    EXPECT_LT(blue.red(), 80) << "the unringed swatch is its colour to the edge";
    swatch.setRinged(true);
    const QColor ring = pixelAtRing();
    EXPECT_GT(ring.red(), 200);
    EXPECT_GT(ring.green(), 200);
    EXPECT_GT(ring.blue(), 200);
    EXPECT_EQ(swatch.grab().toImage().pixelColor(GoalColorSwatch::kSide / 2, GoalColorSwatch::kSide / 2),
              QColor("#007AFF"))
        << "the middle keeps the colour";
}

// A light colour such as the sky blue or the green would melt into the light panel: it takes the
// control outline's edge there, and only where the colour alone does not stand out 3:1.
TEST(GoalColorSwatch, EverySwatchStandsOutFromThePanelInBothAppearances)
{
    // Checks the whole palette in both appearances; the loop ends in light mode, so dark mode is
    // set again after it.
    for (const bool dark : {true, false}) {
        setDarkMode(dark);
        const QColor panel = Theme::resolve(Theme::kPanelBackground);
        for (const QString& hex : GoalFormInput::palette()) {
            GoalColorSwatch swatch(hex);
            // The outermost pixel on the left, where the circle is widest (its fill a little soft there).
            const QColor edge = swatch.grab().toImage().pixelColor(0, GoalColorSwatch::kSide / 2);
            // A colour with at least 3:1 contrast against the panel needs no outline; every other
            // colour must get one.
            const bool standsOut = Theme::contrastRatio(QColor(hex), panel) >= 3.0;
            const std::string what = hex.toStdString() + (dark ? " (dark)" : " (light)");
            // Sum of the channel differences between the edge pixel and the colour: channels 10, 5
            // and 0 apart give 15, within the 30 allowed for a plain edge, while an outlined edge
            // must differ by more than 60 and itself reach 3:1.
            const int offColour = std::abs(edge.red() - QColor(hex).red()) +
                                  std::abs(edge.green() - QColor(hex).green()) +
                                  std::abs(edge.blue() - QColor(hex).blue());
            if (standsOut) {
                EXPECT_LE(offColour, 30) << what << ": no edge where the colour stands out";
            } else {
                EXPECT_GT(offColour, 60) << what;
                EXPECT_GE(Theme::contrastRatio(edge, panel), 3.0) << what;
            }
        }
    }
    setDarkMode(true);
}

} // namespace
} // namespace lirn::test
