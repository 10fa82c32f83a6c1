/*
 * Tests the habit form model, the colour swatches and the two sheets built on them. HabitForm is a
 * plain value: forNewHabit and forHabit fill it, canSubmit gates submission, and newHabit and
 * appliedTo turn it into a Habit with trimmed text and a minutes goal stored as seconds.
 * ColorOption is checked against Theme's contrast ratio for its check mark and edge, both by
 * computation and by rendered pixels. CreateHabitSheet and EditHabitSheet both wrap a
 * HabitFormView. The tests type into its fields with QTest, press its buttons and keys, and then
 * read the store, the fixture's dismissal count, the failure label and the side panels.
 */
#include "ui/habits/HabitForm.h"
#include "HabitsFixture.h"
#include "stores/RecordList.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/habits/ColorOption.h"
#include "ui/habits/CreateHabitSheet.h"
#include "ui/habits/EditHabitSheet.h"
#include "ui/habits/HabitDetailView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace lirn::test {
namespace {

// Minutes are saved as seconds: 45 gives 2700 and 1440 gives 86400. Zero and negative minutes are
// raised to one minute (60 s). A description that trims to nothing is saved as no description,
// while line breaks inside the text are kept.
TEST(HabitForm, TrimsTheNameAndTheDescriptionAndKeepsTheMinutesInRange)
{
    struct Case
    {
        const char* what;
        QString name;
        QString description;
        qint64 minutes;
        QString savedName;
        std::optional<QString> savedDescription;
        qint64 savedSeconds;
    };
    const Case cases[] = {
        {"plain", "Read", "", 45, "Read", std::nullopt, 2700},
        {"spaces around the words", "  Read books \n", "  ", 30, "Read books", std::nullopt, 1800},
        {"a line break between words stays", "Run", "\n Ten pages\nevery night \n", 1, "Run",
         QStringLiteral("Ten pages\nevery night"), 60},
        {"zero minutes save a minute", "Run", "x", 0, "Run", QStringLiteral("x"), 60},
        {"negative minutes save a minute", "Run", "", -5, "Run", std::nullopt, 60},
        {"a whole day", "Run", "", 1440, "Run", std::nullopt, 86400},
    };
    // A fresh form for each case keeps any field from one case from leaking into the next.
    for (const Case& c : cases) {
        HabitForm form;
        form.name = c.name;
        form.description = c.description;
        form.dailyTimeGoalMinutes = c.minutes;
        const Habit habit = form.newHabit(UiTestEnvironment::now());
        EXPECT_EQ(habit.name, c.savedName) << c.what;
        EXPECT_EQ(habit.description, c.savedDescription) << c.what;
        EXPECT_EQ(habit.targetFocusSeconds, c.savedSeconds) << c.what;
    }
}

TEST(HabitForm, ANameOfWhiteSpaceCannotBeSubmitted)
{
    // An empty string, spaces only, and mixed spaces, line breaks and tabs all trim to nothing, so
    // none can be submitted.
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t ")}) {
        HabitForm form;
        form.name = name;
        EXPECT_FALSE(form.canSubmit()) << name.toStdString();
    }
    HabitForm form;
    form.name = QStringLiteral(" a ");
    // A single letter surrounded by spaces is enough, because only the trimmed name has to be
    // non-empty.
    EXPECT_TRUE(form.canSubmit());
}

TEST(HabitForm, ANewHabitIsFirstAndCreatedWhenUpdated)
{
    HabitForm form = HabitForm::forNewHabit();
    form.name = QStringLiteral("Read");
    const QDateTime now = UiTestEnvironment::now();
    // The same time is passed in for both stamps, so a new habit's createdAt and updatedAt match
    // exactly.
    const Habit habit = form.newHabit(now);
    EXPECT_FALSE(habit.id.isNull());
    // Sort order 0 places the new habit first in the list.
    EXPECT_EQ(habit.sortOrder, 0);
    EXPECT_EQ(habit.createdAt, now);
    EXPECT_EQ(habit.updatedAt, now);
    EXPECT_EQ(habit.color, HabitColor::blue);
    EXPECT_EQ(habit.weeklyFrequencyGoal, 7);
    EXPECT_TRUE(habit.autoCompleteFromFocus);
    EXPECT_FALSE(habit.isArchived);
    EXPECT_FALSE(habit.deletedAt.has_value());
    EXPECT_FALSE(habit.userId.has_value());
}

TEST(HabitForm, AnEditOpensWithTruncatedMinutesAndChangesOnlyTheSixFields)
{
    Habit habit;
    habit.id = QUuid::createUuid();
    habit.name = QStringLiteral("Read");
    habit.color = HabitColor::pink;
    habit.targetFocusSeconds = 90;
    habit.weeklyFrequencyGoal = 3;
    habit.sortOrder = 4;
    habit.createdAt = UiTestEnvironment::now().addDays(-30);
    habit.updatedAt = UiTestEnvironment::now().addDays(-2);
    habit.userId = QUuid::createUuid();

    // forHabit turns seconds into whole minutes by truncation, so 90 s opens as 1 minute and 5400
    // s as 90.
    HabitForm form = HabitForm::forHabit(habit);
    EXPECT_EQ(form.dailyTimeGoalMinutes, 1) << "90 seconds open as 1 minute";
    EXPECT_EQ(form.description, QString());
    EXPECT_EQ(HabitForm::forHabit(Habit{.targetFocusSeconds = 5400}).dailyTimeGoalMinutes, 90);

    // appliedTo always writes the minutes back as seconds, so an untouched form still turns 90 s
    // into 60.
    EXPECT_EQ(form.appliedTo(habit).targetFocusSeconds, 60) << "saved unchanged, 90 seconds become 60";
    form.name = QStringLiteral(" Read more ");
    form.color = HabitColor::purple;
    // The expected habit starts as a copy, so id, sort order, creation and update times and user
    // stay exactly as they were; only the edited fields and the seconds differ.
    Habit expected = habit;
    expected.name = QStringLiteral("Read more");
    expected.color = HabitColor::purple;
    expected.targetFocusSeconds = 60;
    EXPECT_EQ(form.appliedTo(habit), expected);
}

TEST(HabitForm, TheFrequencyLabelSaysDayOnlyForOne)
{
    // Only a count of 1 takes the singular "day".
    EXPECT_EQ(HabitForm::frequencyLabel(1), QStringLiteral("1 day / week"));
    EXPECT_EQ(HabitForm::frequencyLabel(3), QStringLiteral("3 days / week"));
}

// The check on a chosen swatch, and the edge round a swatch too light for the panel, stand out 3:1
// in every colour of the palette; white is kept wherever it stands out.
TEST(ColorOption, TheCheckAndTheEdgeStandOutOnEveryColourInBothAppearances)
{
    for (const HabitColor color : allHabitColors()) {
        for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
            const std::string what =
                (rawValue(color) + (appearance == Appearance::dark ? " dark" : " light")).toStdString();
            const QColor swatch = Theme::resolve(lirn::color(color), appearance);
            const QColor panel = Theme::resolve(Theme::kPanelBackground, appearance);
            const QColor check = ColorOption::checkColor(color, appearance);
            EXPECT_GE(Theme::contrastRatio(check, swatch), 3.0) << what;
            // White is the check colour exactly when white itself reaches 3:1 on the swatch;
            // otherwise another colour that passes is used.
            EXPECT_EQ(check == QColor(Qt::white), Theme::contrastRatio(Qt::white, swatch) >= 3.0) << what;
            const std::optional<QColor> edge = ColorOption::edgeColor(color, appearance);
            // An edge exists only for swatches below 3:1 against the panel, and when it exists it
            // must itself reach 3:1 against the panel.
            EXPECT_EQ(edge.has_value(), Theme::contrastRatio(swatch, panel) < 3.0) << what;
            if (edge) {
                EXPECT_GE(Theme::contrastRatio(*edge, panel), 3.0) << what;
            }
        }
    }
    // Two known cases pin both branches: the light yellow swatch needs a dark check, and dark
    // indigo keeps white.
    EXPECT_NE(ColorOption::checkColor(HabitColor::yellow, Appearance::light), QColor(Qt::white));
    EXPECT_EQ(ColorOption::checkColor(HabitColor::indigo, Appearance::dark), QColor(Qt::white));
}

// Probed inside the circle, clear of the tick: the circle is drawn in the check colour.
TEST(ColorOption, AChosenSwatchDrawsItsCheckInTheColourThatStandsOut)
{
    for (const bool dark : {false, true}) {
        // setDarkMode switches the appearance the widget draws in, which is then matched against
        // the appearance passed to checkColor.
        setDarkMode(dark);
        const Appearance appearance = dark ? Appearance::dark : Appearance::light;
        for (const HabitColor color : {HabitColor::yellow, HabitColor::indigo}) {
            ColorOption option(color, true);
            option.resize(48, ColorOption::kHeight);
            // grab renders the widget offscreen, so the colour can be read without showing a
            // window.
            const QImage image = option.grab().toImage();
            const QPoint inCircle = option.rect().center() + QPoint(-4, -4);
            EXPECT_EQ(image.pixelColor(inCircle).rgb(), ColorOption::checkColor(color, appearance).rgb())
                << rawValue(color).toStdString() << " " << dark;
        }
    }
}

class CreateHabitSheetTest : public HabitsFixture
{
protected:
    // Types through key events as a user would, one key per character.
    void type(QWidget* field, const QString& text) { QTest::keyClicks(field, text); }

    // The sheet is declared before form, so it is built first and formView() has a sheet to return
    // from.
    CreateHabitSheet sheet{context()};
    HabitFormView* form = sheet.formView();
};

TEST_F(CreateHabitSheetTest, OpensWithTheDefaults)
{
    EXPECT_TRUE(form->nameField()->text().isEmpty());
    EXPECT_TRUE(form->descriptionField()->toPlainText().isEmpty());
    // A new habit opens at 30 minutes and 7 days a week, with auto-complete on.
    EXPECT_EQ(form->minutesField()->text(), QStringLiteral("30"));
    EXPECT_EQ(form->frequencyLabel()->fullText(), QStringLiteral("7 days / week"));
    EXPECT_TRUE(form->autoCompleteToggle()->isChecked());
    QList<HabitColor> selected;
    for (ColorOption* option : form->colorOptions()) {
        if (option->isSelected()) {
            selected.append(option->color());
        }
    }
    // Exactly one swatch starts selected, and it is the blue one, out of twelve options.
    EXPECT_EQ(selected, QList<HabitColor>{HabitColor::blue});
    EXPECT_EQ(form->colorOptions().size(), 12);
    EXPECT_FALSE(sheet.submitButton()->isEnabled());
    // With no name, submit is disabled and also faded to about 40% opacity.
    EXPECT_NEAR(sheet.submitButton()->fillColor().alphaF(), 0.4, 0.01);
}

TEST_F(CreateHabitSheetTest, CreatesTheHabitFirstInTheListAndCloses)
{
    // An existing habit is present so the test can show that the new one is placed ahead of it.
    addHabit(QStringLiteral("Older"));
    type(form->nameField(), QStringLiteral("  Read  "));
    form->colorOptions()[8]->click(); // purple
    // The field is cleared first; otherwise the typed 45 would be added to the 30 already there.
    form->minutesField()->setText(QString());
    type(form->minutesField(), QStringLiteral("45"));
    // One step down from the default 7 gives 6 days.
    form->fewerDaysButton()->click();
    form->autoCompleteToggle()->click();
    ASSERT_TRUE(sheet.submitButton()->isEnabled());
    EXPECT_NEAR(sheet.submitButton()->fillColor().alphaF(), 1.0, 0.01);

    sheet.submitButton()->click();

    ASSERT_EQ(store().habits().size(), 2);
    const Habit& created = store().habits().first();
    EXPECT_EQ(created.name, QStringLiteral("Read"));
    EXPECT_EQ(created.color, HabitColor::purple);
    // The typed name is trimmed, and 45 minutes are saved as 2700 seconds.
    EXPECT_EQ(created.targetFocusSeconds, 2700);
    EXPECT_EQ(created.weeklyFrequencyGoal, 6);
    EXPECT_FALSE(created.autoCompleteFromFocus);
    EXPECT_EQ(created.createdAt, created.updatedAt);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(CreateHabitSheetTest, ReturnSubmitsOnlyWithAName)
{
    // Return with an empty name neither writes nor dismisses; once a name is typed, the same key
    // submits.
    QTest::keyClick(form->nameField(), Qt::Key_Return);
    EXPECT_TRUE(store().habits().isEmpty());
    EXPECT_EQ(dismissals, 0);
    type(form->nameField(), QStringLiteral("Read"));
    QTest::keyClick(form->nameField(), Qt::Key_Return);
    EXPECT_EQ(store().habits().size(), 1);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(CreateHabitSheetTest, ReturnInTheDescriptionBreaksTheLine)
{
    type(form->nameField(), QStringLiteral("Read"));
    type(form->descriptionField(), QStringLiteral("one"));
    // Return inside the multi-line description adds a line break instead of submitting.
    QTest::keyClick(form->descriptionField(), Qt::Key_Return);
    type(form->descriptionField(), QStringLiteral("two"));
    EXPECT_EQ(form->form().description, QStringLiteral("one\ntwo"));
    EXPECT_TRUE(store().habits().isEmpty());
}

TEST_F(CreateHabitSheetTest, TheMinutesFieldTakesADayAtMostAndRaisesZeroToOneOnReturn)
{
    QLineEdit* minutes = form->minutesField();
    minutes->setText(QString());
    // 99999 is clamped to a day, 1440 minutes, and the field is rewritten with a thousands
    // separator.
    type(minutes, QStringLiteral("99999"));
    EXPECT_EQ(form->form().dailyTimeGoalMinutes, 1440);
    EXPECT_EQ(minutes->text(), QStringLiteral("1,440"));
    minutes->setText(QString());
    type(minutes, QStringLiteral("0"));
    // A typed 0 stays 0 in the form until Return raises it to the one-minute floor.
    EXPECT_EQ(form->form().dailyTimeGoalMinutes, 0);
    QTest::keyClick(minutes, Qt::Key_Return);
    EXPECT_EQ(minutes->text(), QStringLiteral("1"));
    EXPECT_EQ(form->form().dailyTimeGoalMinutes, 1);
    EXPECT_EQ(dismissals, 0) << "the field's Return does not submit the panel";
}

TEST_F(CreateHabitSheetTest, TheStepperStopsAtOneAndSeven)
{
    // The stepper starts at the maximum of 7, so the more button starts disabled.
    EXPECT_FALSE(form->moreDaysButton()->isEnabled());
    // Eight clicks are more than the six needed to reach 1, which shows the extra clicks do
    // nothing.
    for (int i = 0; i < 8; ++i) {
        form->fewerDaysButton()->click();
    }
    EXPECT_EQ(form->form().weeklyFrequencyGoal, 1);
    EXPECT_EQ(form->frequencyLabel()->fullText(), QStringLiteral("1 day / week"));
    EXPECT_FALSE(form->fewerDaysButton()->isEnabled());
    form->moreDaysButton()->click();
    EXPECT_EQ(form->frequencyLabel()->fullText(), QStringLiteral("2 days / week"));
}

TEST_F(CreateHabitSheetTest, EscapeCancelsWithoutWriting)
{
    type(form->nameField(), QStringLiteral("Read"));
    // Escape dismisses the sheet and drops the typed name without touching the store.
    QTest::keyClick(form->nameField(), Qt::Key_Escape);
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(store().habits().isEmpty());
}

TEST_F(CreateHabitSheetTest, AFailedWriteKeepsThePanelOpenAndSaysSo)
{
    // Failing the habits INSERT makes create fail. The panel must stay open, showing a non-empty
    // failure message.
    failOn(QStringLiteral("habits"), QStringLiteral("INSERT"));
    type(form->nameField(), QStringLiteral("Read"));
    sheet.submitButton()->click();
    EXPECT_TRUE(store().habits().isEmpty());
    EXPECT_EQ(dismissals, 0);
    EXPECT_FALSE(sheet.failureLabel()->isHidden());
    EXPECT_FALSE(sheet.failureLabel()->fullText().isEmpty());
}

class EditHabitSheetTest : public HabitsFixture
{
protected:
    // The habit is saved with a description and 5400 s, then read back from the store, so the
    // sheet opens on the stored copy.
    Habit habit = [this] {
        Habit h = addHabit(QStringLiteral("Read"));
        h.description = QStringLiteral("Ten pages");
        h.targetFocusSeconds = 5400;
        EXPECT_TRUE(store().saveHabit(h));
        return store().habits().first();
    }();
    std::unique_ptr<EditHabitSheet> sheet = std::make_unique<EditHabitSheet>(context(), habit);
    // Declared after sheet so it points into the sheet that was built just before.
    HabitFormView* form = sheet->formView();
};

TEST_F(EditHabitSheetTest, OpensWithTheHabitsValues)
{
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Read"));
    EXPECT_EQ(form->descriptionField()->toPlainText(), QStringLiteral("Ten pages"));
    // 5400 s show as 90 minutes, and the stored frequency of 5 days shows as "5 days / week".
    EXPECT_EQ(form->minutesField()->text(), QStringLiteral("90"));
    EXPECT_EQ(form->frequencyLabel()->fullText(), QStringLiteral("5 days / week"));
    EXPECT_FALSE(form->autoCompleteToggle()->isChecked());
}

TEST_F(EditHabitSheetTest, SaveKeepsAReorderMadeMeanwhileAndOpensTheDetail)
{
    // The new habit goes first; the reorder then moves the edited habit back to the top, giving it
    // a sort order the open sheet never saw.
    addHabit(QStringLiteral("Run")); // first now
    store().reorderHabits({habit.id, store().habits()[0].id});
    const qint64 sortOrder = store().habits()[0].sortOrder;
    form->nameField()->setText(QStringLiteral("Read more"));
    // Clearing the description must save it as no description, not as an empty string.
    form->descriptionField()->clear();

    sheet->submitButton()->click();

    // The habit is looked up by id because the reorder changed its position.
    const Habit& saved = store().habits()[RecordList::indexOf(store().habits(), habit.id)];
    EXPECT_EQ(saved.name, QStringLiteral("Read more"));
    EXPECT_FALSE(saved.description.has_value());
    // Saving keeps the sort order from the reorder, not the one the sheet opened with.
    EXPECT_EQ(saved.sortOrder, sortOrder);
    EXPECT_EQ(saved.createdAt, habit.createdAt);
    EXPECT_EQ(saved.targetFocusSeconds, 5400);
    // After a successful save, the edit panel is replaced by the habit's detail panel, which shows
    // the new name.
    ASSERT_EQ(openPanels(), QStringList{QStringLiteral("habitDetail")});
    auto* detail = sidePanels.activeWindow(QStringLiteral("habitDetail"))->findChild<HabitDetailView*>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->habit().name, QStringLiteral("Read more"));
}

TEST_F(EditHabitSheetTest, AFailedSaveOrAHabitThatWentKeepsThePanelOpen)
{
    // With the UPDATE failing, the stored name stays unchanged and no detail panel opens.
    failOn(QStringLiteral("habits"), QStringLiteral("UPDATE"));
    form->nameField()->setText(QStringLiteral("Read more"));
    sheet->submitButton()->click();
    EXPECT_EQ(store().habits().first().name, QStringLiteral("Read"));
    EXPECT_FALSE(sheet->failureLabel()->isHidden());
    EXPECT_TRUE(openPanels().isEmpty());

    // Emptying the store makes the edited habit disappear, so the save fails again for a different
    // reason and the panel stays open.
    store().setHabits({});
    sheet->submitButton()->click();
    EXPECT_FALSE(sheet->failureLabel()->isHidden());
    EXPECT_TRUE(openPanels().isEmpty());
}

TEST_F(EditHabitSheetTest, WithTheNameClearedSaveIsDisabledButNotFaded)
{
    form->nameField()->setText(QStringLiteral("  "));
    EXPECT_FALSE(sheet->submitButton()->isEnabled());
    // Unlike the create sheet, the edit sheet's disabled save keeps full opacity.
    EXPECT_NEAR(sheet->submitButton()->fillColor().alphaF(), 1.0, 0.01);
}

} // namespace
} // namespace lirn::test
