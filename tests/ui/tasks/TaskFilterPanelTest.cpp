/*
 * Exercises the task filter panel, which writes each goal, tag, show-option and day choice
 * straight into a TaskFilterState it reaches through a QPointer, and ProjectTag::distinctSorted,
 * which builds the tag list. The fixture's panel() builds, sizes, shows and settles a panel over a
 * given filter, so its rows are in place before a test reads them. texts() turns a list of rows
 * into their labels for comparison. The tests also check that the lists follow store changes, that
 * a panel whose filter was destroyed ignores choices, that weeks start on Sunday in any locale,
 * and that a choice keeps the scroll position.
 */
#include "ui/tasks/TaskFilterPanel.h"
#include "TasksFixture.h"
#include "support/QtPrinters.h"
#include "ui/components/AppFilterCalendarView.h"
#include "ui/components/FilledButton.h"
#include "ui/tasks/ProjectTag.h"
#include "ui/tasks/TaskRowView.h"
#include "ui/tasks/TasksSectionView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lirn;
using namespace lirn::test;

namespace {

// Builds a task with only its project tag set, to feed distinctSorted.
AppTask tagged(const QString& tag)
{
    AppTask task;
    task.projectTag = tag;
    return task;
}

class TaskFilterPanelTest : public TasksFixture
{
protected:
    // The 1200 px height keeps every section in view unless a test shrinks it. settle() runs
    // before returning so that the lists are built when the test reads them.
    std::unique_ptr<TaskFilterPanel> panel(TaskFilterState* filter)
    {
        auto view = std::make_unique<TaskFilterPanel>(context(), QPointer<TaskFilterState>(filter));
        view->resize(400, 1200);
        view->show();
        settle();
        return view;
    }

    // Copies each row's label in the order given, for comparison with an expected QStringList.
    static QStringList texts(const QList<QAbstractButton*>& rows)
    {
        QStringList result;
        for (const QAbstractButton* row : rows) {
            result << row->text();
        }
        return result;
    }
};

} // namespace

// distinctSorted keeps one entry per tag, treating canonically equivalent spellings as one but
// case as significant, and orders them by code point. The emoji case shows this is not a UTF-16
// unit compare: U+FF21 comes before U+1F600, whose UTF-16 form starts with surrogate 0xD83D and
// would sort first by units. 'W' (0x57) before 'w' (0x77) puts Work first, and space (0x20) puts "
// a" before "a".
TEST(ProjectTags, OneRowPerEquivalentTagCaseCountingInCodePointOrder)
{
    struct Case
    {
        const char* name;
        QStringList tags;
        QStringList expected;
    } cases[] = {
        {"case counts, capital first; repeats once", {"work", "Work", "Work"}, {"Work", "work"}},
        {"composed and decomposed are one tag",
         {QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301")},
         {QStringLiteral("caf\u00e9")}},
        {"code points, not UTF-16 units",
         {QStringLiteral("\U0001F600"), QStringLiteral("\uFF21")},
         {QStringLiteral("\uFF21"), QStringLiteral("\U0001F600")}},
        {"spaces count", {" a", "a"}, {" a", "a"}},
    };
    for (const Case& c : cases) {
        // Each list starts with an untagged task, which must add no entry.
        QList<AppTask> tasks{AppTask{}};
        for (const QString& tag : c.tags) {
            tasks << tagged(tag);
        }
        EXPECT_EQ(ProjectTag::distinctSorted(tasks), c.expected) << c.name;
    }
}

// Each choice writes straight into the section's own filter, which also narrows the section's rows
// down to the one task in the goal. Tag rows come in code-point order, so Work precedes home.
TEST_F(TaskFilterPanelTest, ChoicesGoStraightToTheSectionsFilter)
{
    const Goal goal = addGoal(QStringLiteral("Ship it"));
    addTask(QStringLiteral("In goal"), std::nullopt, std::nullopt, QStringLiteral("Work"), goal.id);
    addTask(QStringLiteral("Other"), std::nullopt, std::nullopt, QStringLiteral("home"));
    TasksSectionView section(context());
    auto view = panel(section.filter());

    ASSERT_EQ(texts(view->goalRows()), QStringList{QStringLiteral("Ship it")});
    view->goalRows().first()->click();
    EXPECT_EQ(section.filter()->goalId(), goal.id);
    ASSERT_EQ(section.rows().size(), 1);
    EXPECT_EQ(section.rows().first()->task().title, QStringLiteral("In goal"));
    EXPECT_EQ(view->checkedGoalRow(), QStringLiteral("Ship it"));

    ASSERT_EQ(texts(view->tagRows()), (QStringList{QStringLiteral("Work"), QStringLiteral("home")}));
    view->tagRows()[1]->click();
    EXPECT_EQ(section.filter()->tag(), QStringLiteral("home"));
    // Clicking the chosen tag clears it; "Clear" clears its own value only.
    view->tagRows()[1]->click();
    EXPECT_EQ(section.filter()->tag(), std::nullopt);
    // clearButton returns null when its value is unset. After the tag was cleared, only goal still
    // has a clear button.
    ASSERT_TRUE(view->clearButton(QStringLiteral("goal")));
    EXPECT_FALSE(view->clearButton(QStringLiteral("tag")));
    // Choosing the second show option sets showCompleted, and clearing goal leaves that value
    // alone.
    view->showOptions()[1]->click();
    view->clearButton(QStringLiteral("goal"))->click();
    EXPECT_EQ(section.filter()->goalId(), std::nullopt);
    EXPECT_TRUE(section.filter()->showCompleted());
    // The show option always writes its own value.
    view->showOptions()[1]->click();
    EXPECT_TRUE(section.filter()->showCompleted());
    EXPECT_TRUE(view->showOptions()[1]->isChecked());

    // A day picked in the calendar.
    const QDate day(2026, 2, 12);
    // Picking a day in the calendar writes it to the filter at once, and the date box names the
    // day.
    view->calendar()->selectDate(day);
    EXPECT_EQ(section.filter()->day(), day);
    EXPECT_EQ(view->dateBoxText(), QStringLiteral("February 12, 2026"));

    // Return in the panel dismisses it, counted once by the fixture.
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(dismissals, 1);
}

// A goal id and a tag that match nothing still count as set, so goal has a clear button, yet no
// row is marked. After settle() the lists follow the stores: a completed goal is listed, and the
// first tag brings in the tag section. Clearing goal leaves the stale tag in the filter.
TEST_F(TaskFilterPanelTest, ListsFollowTheStoresAndChosenValuesThatAreGoneMarkNothing)
{
    TaskFilterState filter;
    filter.setGoalId(QUuid::createUuid());
    filter.setTag(QStringLiteral("gone"));
    auto view = panel(&filter);
    EXPECT_TRUE(view->isNoGoalsBoxShown());
    EXPECT_FALSE(view->isTagSectionShown());
    EXPECT_TRUE(view->clearButton(QStringLiteral("goal")));
    EXPECT_EQ(view->dateBoxText(), QStringLiteral("Showing all dates"));

    addGoal(QStringLiteral("Completed one"), QStringLiteral("#00FF00"), true);
    addTask(QStringLiteral("Tagged"), std::nullopt, std::nullopt, QStringLiteral("new"));
    settle();
    EXPECT_EQ(texts(view->goalRows()), QStringList{QStringLiteral("Completed one")})
        << "completed goals stay";
    EXPECT_TRUE(view->isTagSectionShown());
    EXPECT_EQ(view->checkedGoalRow(), std::nullopt);
    EXPECT_EQ(view->checkedTagRow(), std::nullopt);
    view->clearButton(QStringLiteral("goal"))->click();
    EXPECT_EQ(filter.goalId(), std::nullopt);
    EXPECT_EQ(filter.tag(), QStringLiteral("gone"));
}

// Destroying the section destroys the filter the panel points at. From then on every click and the
// calendar pick change nothing the panel shows, and nothing reads as chosen.
TEST_F(TaskFilterPanelTest, OutlivingItsSectionItsChoicesDoNothing)
{
    addGoal(QStringLiteral("Goal"));
    addTask(QStringLiteral("Tagged"), std::nullopt, std::nullopt, QStringLiteral("Work"));
    auto section = std::make_unique<TasksSectionView>(context());
    auto view = panel(section->filter());
    section.reset();
    settle();

    view->showOptions()[1]->click();
    view->goalRows().first()->click();
    view->tagRows().first()->click();
    view->calendar()->selectDate(QDate(2026, 2, 12));
    settle();
    EXPECT_FALSE(view->showOptions()[1]->isChecked());
    EXPECT_EQ(view->checkedGoalRow(), std::nullopt);
    EXPECT_EQ(view->dateBoxText(), QStringLiteral("Showing all dates"));
}

// The default locale is Monday-first only while the panel is built, and it is put back before any
// checks so that later tests are unaffected. The calendar must still lay out its weeks Sunday
// first.
TEST_F(TaskFilterPanelTest, CalendarColumnsStartOnSundayInAMondayFirstLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    ASSERT_EQ(QLocale().firstDayOfWeek(), Qt::Monday);
    TaskFilterState filter;
    auto view = panel(&filter);
    QLocale::setDefault(previous);

    AppFilterCalendarView* calendar = view->calendar();
    calendar->setDisplayedMonth(QDate(2026, 2, 1));
    settle();
    // 1 February 2026 is a Sunday, 2 February a Monday, 7 February a Saturday.
    const int sunday = calendar->cellFor(QDate(2026, 2, 1))->geometry().x();
    const int monday = calendar->cellFor(QDate(2026, 2, 2))->geometry().x();
    const int saturday = calendar->cellFor(QDate(2026, 2, 7))->geometry().x();
    // Sunday lies left of Monday, and Monday left of Saturday, within one row. The following
    // Sunday sharing Sunday's x shows that a row wraps after Saturday.
    EXPECT_LT(sunday, monday);
    EXPECT_LT(monday, saturday);
    EXPECT_EQ(calendar->cellFor(QDate(2026, 2, 8))->geometry().x(), sunday) << "the next Sunday starts a row";
    EXPECT_EQ(TaskFilterPanel::kWeekdayLabels.first(), QStringLiteral("Sun"));
}

// Scrolled to its end, a choice in the last list keeps the panel where it is and "Done" in view,
// whether it marks a row or clears one; rows rebuilt for a store's change keep the position too.
TEST_F(TaskFilterPanelTest, AChoiceKeepsTheScrollPositionAndDoneInView)
{
    addGoal(QStringLiteral("Ship it"));
    // More tags than the view holds: the first ones lie above it when scrolled to the end.
    for (const char* tag :
         {"alpha", "beta", "gamma", "delta", "epsilon", "eta", "iota", "kappa", "lambda", "theta", "zeta"}) {
        addTask(QStringLiteral("Task"), std::nullopt, std::nullopt, QString::fromLatin1(tag));
    }
    // At 560 px the content is taller than the scroll viewport, so the panel scrolls. Activating
    // the window lets a mouse click give a tag row focus, which the last part of the test checks.
    TaskFilterState filter;
    auto view = panel(&filter);
    view->resize(400, 560);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    settle();
    auto* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the panel must scroll for this test";

    // True when Done's whole rectangle, mapped into viewport coordinates, lies inside the visible
    // viewport.
    const auto doneShown = [&] {
        const QRect done(view->doneButton()->mapTo(scroll->viewport(), QPoint(0, 0)),
                         view->doneButton()->size());
        return scroll->viewport()->rect().contains(done);
    };
    const struct
    {
        const char* what;
        const char* click;
        std::optional<QString> chosen;
    } steps[] = {
        {"the last tag chosen", "zeta", QStringLiteral("zeta")},
        {"the chosen tag clicked again", "zeta", std::nullopt},
        {"another tag chosen", "gamma", QStringLiteral("gamma")},
    };
    // Each step scrolls to the end, notes the position and clicks the named tag row at its centre.
    // It then expects the filter's tag to be step.chosen, with the scroll value unchanged and Done
    // still fully shown.
    for (const auto& step : steps) {
        bar->setValue(bar->maximum());
        settle();
        const int before = bar->value();
        ASSERT_TRUE(doneShown()) << step.what;
        const QList<QAbstractButton*> rows = view->tagRows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QAbstractButton* candidate) {
            return candidate->text() == QLatin1String(step.click);
        });
        ASSERT_NE(row, rows.end()) << step.what;
        QTest::mouseClick(*row, Qt::LeftButton, {}, (*row)->rect().center());
        settle();
        EXPECT_EQ(filter.tag(), step.chosen) << step.what;
        EXPECT_EQ(bar->value(), before) << step.what << ": the panel moved";
        EXPECT_TRUE(doneShown()) << step.what << ": \"Done\" left the view";
    }

    // Rows rebuilt for a store's change, the clicked tag row still holding the focus.
    ASSERT_TRUE(view->tagRows().contains(qobject_cast<QAbstractButton*>(QApplication::focusWidget())));
    // A goal rename and a new tag both make the lists rebuild: 11 tags plus omega give the 12 rows
    // checked. Both the scroll position and the focus on the gamma row must survive the rebuild.
    bar->setValue(bar->maximum());
    settle();
    const int before = bar->value();
    Goal renamed = goals.goals().first();
    renamed.title = QStringLiteral("Ship it soon");
    ASSERT_TRUE(goals.updateGoal(renamed));
    addTask(QStringLiteral("Task"), std::nullopt, std::nullopt, QStringLiteral("omega"));
    settle();
    ASSERT_EQ(texts(view->goalRows()), QStringList{QStringLiteral("Ship it soon")});
    ASSERT_EQ(view->tagRows().size(), 12);
    EXPECT_EQ(bar->value(), before) << "the panel moved for a store's change";
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    EXPECT_TRUE(focused && view->tagRows().contains(focused) && focused->text() == QStringLiteral("gamma"))
        << "the focus stays on the row it was on";
}
