/*
 * Builds the goals area's gallery entries: the goals section, goal cards and rows, the add and
 * edit sheets and the delete alert. Helpers clear the goal and task stores and then create goals
 * and tasks, taking the store's first goal or task as the one just created, which seedGoals relies
 * on to list its goals in creation-reversed order. Due dates come from dueIn, local midnights
 * counted from the test environment's instant. Most entries go through the entry helper; the one
 * that scrolls after showing builds its GalleryEntry directly to pass scrollToEnd.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "support/UiTestEnvironment.h"
#include "ui/goals/AddGoalSheet.h"
#include "ui/goals/EditGoalSheet.h"
#include "ui/goals/GoalCardView.h"
#include "ui/goals/GoalFormView.h"
#include "ui/goals/GoalRowView.h"
#include "ui/goals/GoalsSectionView.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace lirn::test {

namespace {

// All section, card and row entries share this column width.
const QSize kGoalsGallerySectionSize = GallerySizes::column(GallerySizes::kSectionContentWidth);
const QSize kAddSize = GallerySizes::sidePanel(SidePanels::addGoal);
const QSize kEditSize = GallerySizes::sidePanel(SidePanels::editGoal);

// Local midnight days away from the test instant, as UTC: dueIn(0) is today's midnight, dueIn(-12)
// is twelve days back.
QDateTime dueIn(int days)
{
    return QDateTime(UiTestEnvironment::now().toLocalTime().date().addDays(days), QTime(0, 0), Qt::LocalTime)
        .toUTC();
}

// The returned goal is copied before any completion is applied, so with completedAt it still reads
// as open; callers that need the completed form read the store again.
Goal goalsGalleryAddGoal(GalleryFixture& fixture, const QString& title, std::optional<QDateTime> due,
                         const QString& color, std::optional<QDateTime> completedAt = std::nullopt)
{
    GoalStore& goals = fixture.session().goalStore();
    goals.createGoal(title, std::nullopt, color, due);
    const Goal goal = goals.goals().first();
    if (completedAt) {
        goals.modifyGoal(goal.id, [&](Goal& g) {
            g.isCompleted = true;
            g.completedAt = completedAt;
        });
    }
    return goal;
}

// Toggles the store's first task, taken to be the one just added.
void addTask(GalleryFixture& fixture, const QString& title, const QUuid& goalId, bool completed,
             std::optional<AppTask::Priority> priority = std::nullopt,
             std::optional<QDateTime> due = std::nullopt)
{
    TaskStore& tasks = fixture.session().taskStore();
    tasks.addTask(title, priority, due, std::nullopt, goalId);
    if (completed) {
        tasks.toggleCompletion(tasks.tasks().first().id);
    }
}

// The fixture serves the light and the dark rendering: each starts from no goals and tasks.
void clearGoalsAndTasks(GalleryFixture& fixture)
{
    // Deletes one at a time until each store is empty, goals first, then tasks.
    GoalStore& goals = fixture.session().goalStore();
    while (!goals.goals().isEmpty()) {
        goals.deleteGoal(goals.goals().first());
    }
    TaskStore& tasks = fixture.session().taskStore();
    while (!tasks.tasks().isEmpty()) {
        tasks.deleteTask(tasks.tasks().first().id);
    }
}

// A few goals of both kinds, the first with linked tasks; created last-first, so listed in order.
Goal seedGoals(GalleryFixture& fixture)
{
    // Of the six, "Learn to sail" has no due date and finished twelve days ago, and the half
    // marathon, due today, finished yesterday.
    clearGoalsAndTasks(fixture);
    goalsGalleryAddGoal(fixture, QStringLiteral("Learn to sail"), std::nullopt, QStringLiteral("#5AC8FA"),
                        dueIn(-12));
    goalsGalleryAddGoal(fixture, QStringLiteral("Read twelve books this year"), dueIn(40),
                        QStringLiteral("#AF52DE"));
    goalsGalleryAddGoal(fixture, QStringLiteral("Renew the passport"), dueIn(-2), QStringLiteral("#FF3B30"));
    goalsGalleryAddGoal(fixture, QStringLiteral("Run a half marathon"), dueIn(0), QStringLiteral("#FF9500"),
                        dueIn(-1));
    goalsGalleryAddGoal(fixture, QStringLiteral("Plan the garden"), dueIn(5), QStringLiteral("#34C759"));
    const Goal first =
        goalsGalleryAddGoal(fixture, QStringLiteral("Ship Lirn 1.0"), dueIn(2), QStringLiteral("#007AFF"));
    // Two of the four linked tasks are completed, so the first goal shows half its tasks done.
    addTask(fixture, QStringLiteral("Write the release notes"), first.id, true, AppTask::Priority::medium);
    addTask(fixture, QStringLiteral("Fix the sync bug"), first.id, true, AppTask::Priority::high, dueIn(1));
    addTask(fixture, QStringLiteral("Record the demo video"), first.id, false, AppTask::Priority::low,
            dueIn(3));
    addTask(fixture, QStringLiteral("Tell everyone"), first.id, false);
    return first;
}

// Every goals entry shares the area "goals" and has no step to run once shown.
GalleryEntry entry(const QString& view, const QString& state, QSize size,
                   std::function<QWidget*(GalleryFixture&)> build)
{
    return GalleryEntry{QStringLiteral("goals"), view, state, size, std::move(build)};
}

// Always clears first; the completed flag only switches what the section shows.
QWidget* goalsGallerySection(GalleryFixture& fixture, bool seeded, bool completed)
{
    clearGoalsAndTasks(fixture);
    if (seeded) {
        seedGoals(fixture);
    }
    auto* view = new GoalsSectionView(fixture.viewContext());
    view->setShowCompleted(completed);
    return view;
}

// One card per due status, top to bottom: overdue, today, in two days, in five, in twenty, none.
QWidget* dueTints(GalleryFixture& fixture)
{
    // All six cards share one colour, so only their due status tells them apart.
    clearGoalsAndTasks(fixture);
    auto* column = new QWidget();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const struct
    {
        const char* title;
        std::optional<int> days;
    } cards[] = {{"Overdue by three days", -3}, {"Due today", 0},           {"Due in two days", 2},
                 {"Due in five days", 5},       {"Due in twenty days", 20}, {"No due date", std::nullopt}};
    for (const auto& card : cards) {
        const Goal goal = goalsGalleryAddGoal(fixture, QString::fromUtf8(card.title),
                                              card.days ? std::optional(dueIn(*card.days)) : std::nullopt,
                                              QStringLiteral("#007AFF"));
        // The goal is read back from the store for each card before the next is created.
        layout->addWidget(new GoalCardView(fixture.viewContext(), goal, false));
    }
    return column;
}

// "open" and "hovered" show the first seeded goal as it is; any other state completes it a day ago
// and calls its row's handleClick.
QWidget* rowCard(GalleryFixture& fixture, const QString& state)
{
    const Goal shipped = seedGoals(fixture);
    if (state == QLatin1String("open")) {
        return new GoalCardView(fixture.viewContext(), shipped, false);
    }
    if (state == QLatin1String("hovered")) {
        auto* card = new GoalCardView(fixture.viewContext(), shipped, false);
        // The enter event goes to the card's row, the widget that tracks hover, at 20,10 in each
        // coordinate.
        QEnterEvent enter(QPointF(20, 10), QPointF(20, 10), QPointF(20, 10));
        QCoreApplication::sendEvent(card->row(), &enter);
        return card;
    }
    GoalStore& goals = fixture.session().goalStore();
    goals.modifyGoal(shipped.id, [](Goal& g) {
        g.isCompleted = true;
        g.completedAt = UiTestEnvironment::now().addDays(-1);
    });
    // Read again from the store, since shipped is the copy from before completion.
    auto* card = new GoalCardView(fixture.viewContext(), goals.goals().first(), false);
    card->row()->handleClick();
    return card;
}

// The row's right-click menu, opened over the row where the user clicked. In the app it is a popup
// window of its own; here it is drawn as a child of the column so the picture shows it in place.
QWidget* contextMenu(GalleryFixture& fixture)
{
    // The menu is built as a child of the column, and Qt::Widget keeps it drawn inside it.
    auto* column = new QWidget;
    auto* card = new GoalCardView(fixture.viewContext(), seedGoals(fixture), false);
    QMenu* menu = card->row()->buildContextMenu(column);
    menu->setWindowFlags(Qt::Widget);
    // Click point: 48 in, halfway down the row.
    const QPoint click(48, card->row()->sizeHint().height() / 2);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(card);
    // Extra room below the card so the menu fits with 8 to spare: with a row hint of 40, a menu of
    // 100 and a card of 60, the spacing is 20 + 100 - 60 + 8 = 68.
    layout->addSpacing(click.y() + menu->sizeHint().height() - card->sizeHint().height() + 8);
    layout->addStretch();
    // The geometry is set after the layout is filled, at the click point and the menu's own size.
    menu->setGeometry(QRect(click, menu->sizeHint()));
    menu->show();
    menu->raise();
    // The pointer rests on the first item: the hovered item's highlight shows too.
    menu->setActiveAction(menu->actions().constFirst());
    return column;
}

// The description is added after seeding, then the goal is read back so the sheet gets the changed
// copy.
QWidget* editSheet(GalleryFixture& fixture)
{
    const Goal shipped = seedGoals(fixture);
    GoalStore& goals = fixture.session().goalStore();
    goals.modifyGoal(shipped.id,
                     [](Goal& g) { g.description = QStringLiteral("Everything for the first release."); });
    return new EditGoalSheet(fixture.viewContext(), goals.goals().first());
}

// The edit sheet builds the dialog but does not show it; dialogOnItsOwn makes the dialog the
// picture and hides the sheet under it.
QWidget* deleteAlert(GalleryFixture& fixture)
{
    auto* sheet = static_cast<EditGoalSheet*>(editSheet(fixture));
    return dialogOnItsOwn(sheet->buildDeleteConfirmation(), sheet);
}

} // namespace

// The deleteAlert entry has an empty size, so the dialog is drawn at its own size.
QList<GalleryEntry> goalsGallery()
{
    return {
        entry(QStringLiteral("GoalsSectionView"), QStringLiteral("active"), kGoalsGallerySectionSize,
              [](GalleryFixture& f) { return goalsGallerySection(f, true, false); }),
        entry(QStringLiteral("GoalsSectionView"), QStringLiteral("completed"), kGoalsGallerySectionSize,
              [](GalleryFixture& f) { return goalsGallerySection(f, true, true); }),
        entry(QStringLiteral("GoalsSectionView"), QStringLiteral("noCompletedGoals"),
              kGoalsGallerySectionSize,
              [](GalleryFixture& f) {
                  // Nothing is cleared here: the entry adds a single open goal and asks the
                  // section to show completed ones.
                  goalsGalleryAddGoal(f, QStringLiteral("Plan the garden"), dueIn(5),
                                      QStringLiteral("#34C759"));
                  auto* view = new GoalsSectionView(f.viewContext());
                  view->setShowCompleted(true);
                  return view;
              }),
        entry(QStringLiteral("GoalsSectionView"), QStringLiteral("empty"), kGoalsGallerySectionSize,
              [](GalleryFixture& f) { return goalsGallerySection(f, false, false); }),
        entry(QStringLiteral("GoalCardView"), QStringLiteral("dueTints"), kGoalsGallerySectionSize, dueTints),
        entry(QStringLiteral("GoalRowView"), QStringLiteral("openWithProgress"), kGoalsGallerySectionSize,
              [](GalleryFixture& f) { return rowCard(f, QStringLiteral("open")); }),
        entry(QStringLiteral("GoalRowView"), QStringLiteral("hovered"), kGoalsGallerySectionSize,
              [](GalleryFixture& f) { return rowCard(f, QStringLiteral("hovered")); }),
        entry(QStringLiteral("GoalRowView"), QStringLiteral("completedExpanded"), kGoalsGallerySectionSize,
              [](GalleryFixture& f) { return rowCard(f, QStringLiteral("completed")); }),
        entry(QStringLiteral("GoalRowView"), QStringLiteral("contextMenu"), kGoalsGallerySectionSize,
              contextMenu),
        entry(QStringLiteral("AddGoalSheet"), QStringLiteral("empty"), kAddSize,
              [](GalleryFixture& f) -> QWidget* { return new AddGoalSheet(f.viewContext()); }),
        entry(QStringLiteral("AddGoalSheet"), QStringLiteral("filled"), kAddSize,
              [](GalleryFixture& f) -> QWidget* {
                  auto* sheet = new AddGoalSheet(f.viewContext());
                  sheet->form()->titleField()->setText(QStringLiteral("Run a half marathon"));
                  sheet->form()->descriptionField()->setPlainText(QStringLiteral(
                      "Three runs a week,\nthe long one on Sundays.\nRace in May.\nThen rest."));
                  sheet->form()->chooseColor(QStringLiteral("#FF9500"));
                  return sheet;
              }),
        entry(QStringLiteral("EditGoalSheet"), QStringLiteral("linkedTasks"), kEditSize, editSheet),
        GalleryEntry{QStringLiteral("goals"), QStringLiteral("EditGoalSheet"),
                     QStringLiteral("linkedTasksScrolledToEnd"), kEditSize, editSheet, scrollToEnd},
        entry(QStringLiteral("EditGoalSheet"), QStringLiteral("completedGoal"), kEditSize,
              [](GalleryFixture& f) -> QWidget* {
                  // The only completed goals seeded are the sailing and half-marathon ones; the
                  // first found in store order is shown.
                  seedGoals(f);
                  for (const Goal& goal : f.session().goalStore().goals()) {
                      if (goal.isCompleted) {
                          return new EditGoalSheet(f.viewContext(), goal);
                      }
                  }
                  // Reached only if seeding leaves no completed goal; the test then fails on the
                  // null view.
                  return nullptr;
              }),
        entry(QStringLiteral("EditGoalSheet"), QStringLiteral("deleteAlert"), QSize(), deleteAlert),
    };
}

} // namespace lirn::test
