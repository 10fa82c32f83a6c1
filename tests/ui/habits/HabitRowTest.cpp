/*
 * Tests the compact habit row, the week dot grid and the habits section list on the home view.
 * Each CompactHabitRow is built over the fixture's habit. The tests set completions in the store,
 * then check the row's check box, bolt, count label and tooltip, and the detail requests the
 * fixture records. CompactHabitRow::State::read is checked on its own to show the week always
 * starts on Sunday. HabitsSectionView tests fill the store with numbered habits and check the five
 * rows shown, the "more" caption, the dividers, reordering by drag through DraggableList, and the
 * empty state.
 */
#include "HabitsFixture.h"
#include "ui/components/CheckBox.h"
#include "ui/components/DraggableList.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/habits/CompactHabitRow.h"
#include "ui/habits/HabitsSectionView.h"
#include "ui/habits/WeekDotGrid.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace lirn::test {
namespace {

// Tuesday, 10 February 2026 in the view tests; the week runs from Sunday the 8th.
const QDate kSunday(2026, 2, 8);

// What a real double click delivers: a click, then the second press as a double click, and its release.
void doubleClick(QWidget* widget, const QPoint& position)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, position);
    // sendEvent delivers the double-click event synchronously, in the same order a real second
    // press arrives.
    QMouseEvent second(QEvent::MouseButtonDblClick, position, widget->mapToGlobal(position), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, position);
}

class CompactHabitRowTest : public HabitsFixture
{
protected:
    // dragging is passed to the row's constructor so the test can build a row as it appears while
    // being dragged.
    std::unique_ptr<CompactHabitRow> row(bool dragging = false)
    {
        return std::make_unique<CompactHabitRow>(context(), habit, dragging);
    }

    Habit habit = addHabit(QStringLiteral("Read"));
};

TEST_F(CompactHabitRowTest, DoneByHandOrFromFocusTime)
{
    struct Case
    {
        const char* what;
        // The three states are: no completion, a manual completion (false) and a completion from
        // focus time (true).
        std::optional<bool> automatic; // none: not done
        bool bolt;
        QString toolTip;
    };
    const Case cases[] = {
        {"not done", std::nullopt, false, "Mark complete"},
        {"by hand", false, false, "Mark incomplete"},
        {"from focus time", true, true, "Mark incomplete"},
    };
    for (const Case& c : cases) {
        // The store carries over between cases, so each case starts by removing today's
        // completion.
        store().uncompleteToday(habit);
        if (c.automatic) {
            completeOn(habit, DayCalendar::today(), *c.automatic);
        }
        const auto shown = row();
        EXPECT_EQ(shown->checkButton()->isChecked(), c.automatic.has_value()) << c.what;
        EXPECT_EQ(shown->checkButton()->toolTip(), c.toolTip) << c.what;
        EXPECT_EQ(!shown->bolt()->isHidden(), c.bolt) << c.what;
        // The habit's weekly goal is 5, and today's completion counts as one of the five.
        EXPECT_EQ(shown->countLabel()->fullText(),
                  c.automatic ? QStringLiteral("1/5") : QStringLiteral("0/5"))
            << c.what;
    }
}

TEST_F(CompactHabitRowTest, TheBoxRemovesAnAutomaticCompletionAndAddsAManualOne)
{
    completeOn(habit, DayCalendar::today(), true);
    const auto shown = row();
    // The first click removes an automatic completion entirely, rather than turning it into a
    // manual one.
    shown->checkButton()->click();
    EXPECT_FALSE(store().isCompleted(habit, Clock::now()));
    EXPECT_FALSE(shown->checkButton()->isChecked());
    EXPECT_TRUE(shown->bolt()->isHidden());
    EXPECT_EQ(shown->countLabel()->fullText(), QStringLiteral("0/5"));

    // The second click adds a completion marked as manual, so the bolt does not come back.
    shown->checkButton()->click();
    EXPECT_TRUE(store().isCompleted(habit, Clock::now()));
    EXPECT_FALSE(store().isAutoCompletedToday(habit));
    EXPECT_TRUE(shown->checkButton()->isChecked());
    EXPECT_DOUBLE_EQ(shown->checkButton()->tickProgress(), 1.0) << "the tick has drawn itself in";
}

TEST_F(CompactHabitRowTest, ADoubleClickOnTheBoxTogglesOnce)
{
    const auto shown = row();
    shown->resize(360, 40);
    const QPoint box = shown->checkButton()->boxRect().center().toPoint();
    // Double-clicking the box must toggle only once, so the habit ends up done, and it must not
    // count as a click on the row.
    doubleClick(shown->checkButton(), box);
    EXPECT_TRUE(store().isCompleted(habit, Clock::now()));
    EXPECT_TRUE(detailRequests.isEmpty()) << "the box is not the row";
}

TEST_F(CompactHabitRowTest, AClickOnTheRowOpensTheDetailOnce)
{
    const auto shown = row();
    shown->resize(360, 40);
    // The point is clear of the box, so the double click reaches the row itself: it opens the
    // detail once and leaves the habit not done.
    doubleClick(shown.get(), QPoint(200, 20));
    ASSERT_EQ(detailRequests.size(), 1);
    EXPECT_EQ(detailRequests.first().id, habit.id);
    EXPECT_FALSE(store().isCompleted(habit, Clock::now()));
}

TEST_F(CompactHabitRowTest, TheWeekRunsFromSundayInEveryLocale)
{
    // Now is set to 10:00 on the Wednesday of the test week.
    setNow(DayCalendar::startOfDay(kSunday.addDays(3)).addSecs(10 * 3600)); // Wednesday
    completeOn(habit, kSunday);
    completeOn(habit, kSunday.addDays(2));
    // A completion two weeks earlier is outside this week, so it must not appear in the flags or
    // the count.
    completeOn(habit, kSunday.addDays(-14));
    // Index 0 is Sunday: Sunday and Tuesday are done.
    const QList<bool> expected{true, false, true, false, false, false, false};
    // de_DE is a locale whose week starts on Monday; it must still give the same Sunday-first
    // flags.
    for (const char* locale : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const CompactHabitRow::State state = CompactHabitRow::State::read(store(), habit, Clock::now());
        EXPECT_EQ(state.weekDays, expected) << locale;
        EXPECT_EQ(state.countText(), QStringLiteral("2/5")) << locale;
    }
    // The default locale is put back so later tests are not affected.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

TEST_F(CompactHabitRowTest, WhileDraggedADoneRowShowsItsTickAtOnce)
{
    store().completeToday(habit);
    // A row built while being dragged shows its tick fully drawn at once.
    EXPECT_DOUBLE_EQ(row(true)->checkButton()->tickProgress(), 1.0);
}

TEST_F(CompactHabitRowTest, HoverFadesTheFillInAndOut)
{
    const auto shown = row();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(shown.get(), &enter);
    EXPECT_TRUE(shown->isHovered());
    // Right after the enter event, hover progress is already at 1, and a leave event brings it
    // back to 0.
    EXPECT_DOUBLE_EQ(shown->hoverProgress(), 1.0);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(shown.get(), &leave);
    EXPECT_DOUBLE_EQ(shown->hoverProgress(), 0.0);
}

TEST(WeekDotGrid, DrawsOneDotPerFlagUpToSeven)
{
    const AdaptiveColor teal = color(HabitColor::teal);
    EXPECT_EQ(WeekDotGrid({true, false, true}, teal).dotCount(), 3);
    // Nine flags still give only seven dots, one for each day of a week.
    EXPECT_EQ(WeekDotGrid(QList<bool>(9, true), teal).dotCount(), 7);
    WeekDotGrid dots({true, false}, teal);
    dots.resize(dots.sizeHint());
    const QImage image = dots.grab().toImage();
    // Pixel colours are read at each dot's centre: a done day is filled with the habit colour, and
    // a day not done with the control fill.
    EXPECT_EQ(image.pixelColor(dots.dotRect(0).center()).rgb(), Theme::resolve(teal).rgb());
    EXPECT_EQ(image.pixelColor(dots.dotRect(1).center()).rgb(), Theme::resolve(Theme::kControlFill).rgb());
    // A day not done is findable: its edge is the control outline (3:1 and more on card and panel).
    const QPoint edge(dots.dotRect(1).left(), dots.dotRect(1).center().y());
    EXPECT_EQ(image.pixelColor(edge).rgb(), Theme::resolve(Theme::kControlOutline).rgb());
}

class HabitsSectionViewTest : public HabitsFixture
{
protected:
    // Gives "Habit 1" up to "Habit count", so both the added habits and the expected shown rows
    // come from the same list.
    QStringList names(int count)
    {
        QStringList list;
        for (int i = 1; i <= count; ++i) {
            list.append(QStringLiteral("Habit %1").arg(i));
        }
        return list;
    }

    QStringList shownNames(const HabitsSectionView& section)
    {
        QStringList list;
        for (const Habit& habit : section.shownHabits()) {
            list.append(habit.name);
        }
        return list;
    }
};

TEST_F(HabitsSectionViewTest, WithoutHabitsOnlyTheEmptyStateShows)
{
    HabitsSectionView section(context());
    EXPECT_FALSE(section.emptyState()->isHidden());
    // The list card's parent hides along with the list, so only the empty state is visible.
    EXPECT_TRUE(section.listCard()->parentWidget()->isHidden());
    section.createButton()->click();
    // The empty state's create button asks the fixture for a new habit, which it counts.
    EXPECT_EQ(createRequests, 1);
}

TEST_F(HabitsSectionViewTest, ShowsFiveRowsAndCountsTheRest)
{
    struct Case
    {
        int habits;
        int rows;
        QString caption;
    };
    // Up to five habits all show with no caption. Above five, only five show and the caption
    // counts the rest, so nine habits give "+ 4 more".
    for (const Case& c : {Case{3, 3, QString()}, Case{5, 5, QString()},
                          Case{6, 5, QStringLiteral("+ 1 more")}, Case{9, 5, QStringLiteral("+ 4 more")}}) {
        // The store is emptied for each case so the habit counts do not add up across cases.
        store().setHabits({});
        addHabits(names(c.habits));
        HabitsSectionView section(context());
        EXPECT_EQ(shownNames(section), names(c.rows)) << c.habits;
        EXPECT_EQ(section.list()->items().size(), c.rows) << c.habits;
        EXPECT_EQ(section.moreCaption()->isHidden(), c.caption.isEmpty()) << c.habits;
        EXPECT_EQ(section.moreCaption()->fullText(), c.caption) << c.habits;
        EXPECT_TRUE(section.emptyState()->isHidden()) << c.habits;
    }
}

TEST_F(HabitsSectionViewTest, EveryRowButTheLastHasADivider)
{
    addHabits(names(3));
    HabitsSectionView section(context());
    for (int i = 0; i < 3; ++i) {
        QWidget* row = section.list()->layoutLayer()->rowWidget(i);
        ASSERT_NE(row, nullptr);
        // The row itself and, except last, the hairline under it.
        EXPECT_EQ(row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), i < 2 ? 2 : 1) << i;
    }
}

TEST_F(HabitsSectionViewTest, DraggingTheThirdRowToTheTopReordersTheFiveShown)
{
    addHabits(names(8));
    HabitsSectionView section(context());
    section.resize(360, 400);
    // The section is shown and events are processed so the list is laid out before the drag
    // starts.
    section.show();
    QCoreApplication::processEvents();
    DraggableList* list = section.list();
    const QStringList keys = list->items();
    // Moves the third item from index 2 to index 0; the drop is committed only when the drag ends.
    list->handleDragChanged(keys[2], 2, 0);
    list->handleDragEnded();

    QStringList order;
    for (const Habit& habit : store().habits()) {
        order.append(habit.name);
    }
    // The dragged habit goes to the top and the first two move down one place; the habits not
    // shown keep their order.
    EXPECT_EQ(order, (QStringList{"Habit 3", "Habit 1", "Habit 2", "Habit 4", "Habit 5", "Habit 6", "Habit 7",
                                  "Habit 8"}));
    EXPECT_EQ(shownNames(section), order.mid(0, 5));
}

TEST_F(HabitsSectionViewTest, ADropInPlaceChangesNothingAndDeletingTheLastHabitEmptiesTheSection)
{
    const QList<Habit> habits = addHabits(names(1));
    HabitsSectionView section(context());
    QSignalSpy changed(&store(), &HabitStore::habitsChanged);
    // Dropping an item at its own index must not emit habitsChanged, so the store is not written.
    section.list()->handleDragChanged(section.list()->items()[0], 0, 0);
    section.list()->handleDragEnded();
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(store().deleteHabit(habits[0]));
    // The open section switches to the empty state when the store loses its last habit, without
    // being rebuilt.
    EXPECT_FALSE(section.emptyState()->isHidden());
}

} // namespace
} // namespace lirn::test
