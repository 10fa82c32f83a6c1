/*
 * Registers the gallery pictures of the task screens. tasksGallery returns a list of GalleryEntry
 * values, each naming a screen, a state, a size and a factory that builds the widget from a
 * GalleryFixture, with an optional second callback that works on the widget once it is built. Most
 * factories first call seedTasks, which fills the fixture's goal and task stores once, so most
 * pictures start from the same five tasks and three goals. Helper builders cover the repeated
 * shapes: the section view with a filter tweak, a single row picked by title or completion state,
 * and the filter panel over a filter it owns.
 */
#include "GalleryFixture.h"
#include "GalleryRegistry.h"
#include "GallerySizes.h"
#include "core/Clock.h"
#include "stores/GoalStore.h"
#include "stores/TaskStore.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/TaskFilterState.h"
#include "ui/tasks/AddTaskSheet.h"
#include "ui/tasks/GoalPickerButton.h"
#include "ui/tasks/GoalPickerView.h"
#include "ui/tasks/TaskDetailPanel.h"
#include "ui/tasks/TaskFilterPanel.h"
#include "ui/tasks/TaskRowView.h"
#include "ui/tasks/TasksSectionView.h"

#include <QVBoxLayout>

namespace lirn::test {

namespace {

// The tasks section's content, and a row in its card.
const QSize kTasksGallerySectionSize = GallerySizes::column(GallerySizes::kSectionContentWidth);

// The tasks and goals the task screens show, added once per fixture.
void seedTasks(GalleryFixture& fixture)
{
    GoalStore& goals = fixture.session().goalStore();
    TaskStore& tasks = fixture.session().taskStore();
    // Seeding is guarded on the goal store alone: a fixture that already has goals counts as
    // seeded, so factories can call this freely and the tasks are added only once.
    if (!goals.goals().isEmpty()) {
        return;
    }
    const QDateTime now = Clock::now();
    goals.createGoal(QStringLiteral("Launch the website"), std::nullopt, QStringLiteral("#3B82F6"),
                     std::nullopt);
    // The code takes goals().first() as the goal just created, so each id is read straight after
    // its createGoal call, before the next goal is added.
    const QUuid website = goals.goals().first().id;
    goals.createGoal(QStringLiteral("Run a half marathon"), std::nullopt, QStringLiteral("#F97316"),
                     std::nullopt);
    const QUuid running = goals.goals().first().id;
    goals.createGoal(QStringLiteral("Read twelve books"), std::nullopt, QStringLiteral("#22C55E"),
                     std::nullopt);
    // The third goal is stored completed, so screens that list goals have a finished one beside
    // the two open ones.
    Goal done = goals.goals().first();
    done.isCompleted = true;
    goals.updateGoal(done);

    tasks.addTask(QStringLiteral("Renew the passport"), std::nullopt, now.addDays(9), std::nullopt,
                  std::nullopt);
    tasks.addTask(QStringLiteral("Long run, 16 km along the river and back through the park"),
                  AppTask::Priority::low, std::nullopt, QStringLiteral("health"), running);
    // Due three hours before now, so this task is already overdue when the gallery draws it.
    tasks.addTask(QStringLiteral("Pay the electricity bill"), AppTask::Priority::high, now.addSecs(-3 * 3600),
                  QStringLiteral("home"), std::nullopt);
    // Tagged Work, due tomorrow and linked to the website goal, this task carries every detail a
    // row can show; the row, detail and filter entries look it up by this exact title.
    tasks.addTask(QStringLiteral("Write the landing page copy"), AppTask::Priority::medium, now.addDays(1),
                  QStringLiteral("Work"), website);
    tasks.addTask(QStringLiteral("Choose a colour palette"), AppTask::Priority::low, std::nullopt,
                  QStringLiteral("Work"), website);
    // Completes whichever task the store lists first, which leaves one completed task for the
    // completed row and detail entries to find through firstTask.
    tasks.toggleCompletion(tasks.tasks().first().id);
}

// Builds a TasksSectionView entry over seeded stores; set runs after the view is constructed, so
// it can reach view.filter() or change the stores behind the view.
GalleryEntry tasksGallerySectionEntry(const QString& state,
                                      const std::function<void(GalleryFixture&, TasksSectionView&)>& set)
{
    return GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TasksSectionView"), state,
                        kTasksGallerySectionSize, [set](GalleryFixture& fixture) -> QWidget* {
                            seedTasks(fixture);
                            auto* view = new TasksSectionView(fixture.viewContext());
                            set(fixture, *view);
                            return view;
                        }};
}

// Returns the first task in store order whose completion matches completed, or a default AppTask
// when none does.
AppTask firstTask(GalleryFixture& fixture, bool completed)
{
    for (const AppTask& task : fixture.session().taskStore().tasks()) {
        if (task.isCompleted == completed) {
            return task;
        }
    }
    return {};
}

// One row as the section shows it, in a card-coloured strip.
GalleryEntry tasksGalleryRowEntry(const QString& state, bool completed, const QString& title, bool hovered)
{
    return GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TaskRowView"), state,
                        kTasksGallerySectionSize, [=](GalleryFixture& fixture) -> QWidget* {
                            seedTasks(fixture);
                            // Starts from the first task in the requested state, then takes any
                            // task whose title matches exactly, with the last match winning; an
                            // empty title, as the completed entry passes, matches no seeded task
                            // and keeps the fallback.
                            AppTask task = firstTask(fixture, completed);
                            for (const AppTask& candidate : fixture.session().taskStore().tasks()) {
                                if (candidate.title == title) {
                                    task = candidate;
                                }
                            }
                            // Stays empty when no goal's id equals the task's goalId, and the row
                            // then gets no goal.
                            std::optional<Goal> goal;
                            for (const Goal& candidate : fixture.session().goalStore().goals()) {
                                if (candidate.id == task.goalId) {
                                    goal = candidate;
                                }
                            }
                            // Built with no parent, so the returned row is the whole picture; the
                            // two braced arguments are left default.
                            auto* row = new TaskRowView(task, goal, {}, {}, nullptr);
                            row->setHovered(hovered);
                            return row;
                        }};
}

// The popup list as the button opens it, below the button, but drawn as a child of the sheet so
// that the picture shows it over the panel as the user sees it.
void showGoalPickerInSheet(QWidget* view)
{
    // Assumes view is an AddTaskSheet; this callback is attached only to the AddTaskSheet
    // goalPickerOpen entry.
    const GoalPickerButton* button = static_cast<AddTaskSheet*>(view)->goalPicker();
    // The picker opens on the button's current selection and goal list; its choice callback does
    // nothing because the picture only shows the open list.
    auto* picker = new GoalPickerView(
        button->selectedGoalId(), button->goals(), [](const std::optional<QUuid>&) {}, view);
    // Clearing the window flags turns the popup into an ordinary child widget, so it is drawn
    // inside the sheet's capture and not as its own window.
    picker->setWindowFlags(Qt::Widget);
    picker->showBelow(button);
    // showBelow leaves the picker at a screen position, which mapFromGlobal turns into the sheet's
    // coordinates, so this move must come after showBelow; raise keeps the list above the sheet's
    // other children.
    picker->move(view->mapFromGlobal(picker->pos()));
    picker->raise();
}

// The filter panel over a filter its holder owns, over the seeded tasks and goals or none, the
// filter set by choose.
GalleryEntry filterEntry(const QString& state, bool seeded,
                         std::function<void(GalleryFixture&, TaskFilterState&)> choose,
                         std::function<void(QWidget*)> prepareShown = {})
{
    // The filter is a child of holder, so it lives exactly as long as the captured widget; choose
    // runs before the panel is built, so the panel opens on the chosen filter.
    return GalleryEntry{QStringLiteral("tasks"),
                        QStringLiteral("TaskFilterPanel"),
                        state,
                        GallerySizes::sidePanel(SidePanels::taskFilter),
                        [seeded, choose](GalleryFixture& fixture) -> QWidget* {
                            if (seeded) {
                                seedTasks(fixture);
                            }
                            auto* holder = new QWidget;
                            auto* filter = new TaskFilterState(holder);
                            choose(fixture, *filter);
                            auto* layout = new QVBoxLayout(holder);
                            // Zero margins make the panel fill holder, so the picture has the
                            // panel's size and no border.
                            layout->setContentsMargins(0, 0, 0, 0);
                            layout->addWidget(new TaskFilterPanel(fixture.viewContext(), filter));
                            return holder;
                        },
                        std::move(prepareShown)};
}

// The detail of a task with a project tag: the tag's field shows under its check box.
QWidget* taggedTaskDetail(GalleryFixture& fixture)
{
    // Falls back to a default AppTask if the seeded title is not found.
    seedTasks(fixture);
    AppTask task;
    for (const AppTask& candidate : fixture.session().taskStore().tasks()) {
        if (candidate.title == QStringLiteral("Write the landing page copy")) {
            task = candidate;
        }
    }
    return new TaskDetailPanel(fixture.viewContext(), task);
}

} // namespace

QList<GalleryEntry> tasksGallery()
{
    // Leaves the seeded section as it is, for the plain list entry.
    const auto nothing = [](GalleryFixture&, TasksSectionView&) {};
    return {
        tasksGallerySectionEntry(QStringLiteral("list"), nothing),
        tasksGallerySectionEntry(QStringLiteral("filteredByGoal"),
                                 [](GalleryFixture& fixture, TasksSectionView& view) {
                                     // Filters on the last goal in store order.
                                     view.filter()->setGoalId(
                                         fixture.session().goalStore().goals().last().id);
                                 }),
        tasksGallerySectionEntry(
            QStringLiteral("filteredByTag"),
            [](GalleryFixture&, TasksSectionView& view) { view.filter()->setTag(QStringLiteral("Work")); }),
        tasksGallerySectionEntry(QStringLiteral("filteredByDay"),
                                 [](GalleryFixture&, TasksSectionView& view) {
                                     // Tomorrow's local date, the day the seeded landing page task
                                     // falls on, since it is due one day from now.
                                     view.filter()->setDay(Clock::now().toLocalTime().date().addDays(1));
                                 }),
        tasksGallerySectionEntry(
            QStringLiteral("completed"),
            [](GalleryFixture&, TasksSectionView& view) { view.filter()->setShowCompleted(true); }),
        tasksGallerySectionEntry(QStringLiteral("caption"),
                                 [](GalleryFixture& fixture, TasksSectionView&) {
                                     // Adds nine untagged tasks after the view exists; with the
                                     // five seeded ones the section holds fourteen tasks, thirteen
                                     // of them open.
                                     for (int n = 1; n <= 9; ++n) {
                                         fixture.session().taskStore().addTask(
                                             QStringLiteral("Inbox item %1").arg(n), std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt);
                                     }
                                 }),
        tasksGallerySectionEntry(
            QStringLiteral("emptyOpen"),
            [](GalleryFixture&, TasksSectionView& view) { view.filter()->setTag(QStringLiteral("none")); }),
        tasksGallerySectionEntry(QStringLiteral("emptyCompleted"),
                                 [](GalleryFixture&, TasksSectionView& view) {
                                     // No seeded task is tagged none, so this filter, like the one
                                     // in emptyOpen, leaves nothing to list even with completed
                                     // tasks shown.
                                     view.filter()->setShowCompleted(true);
                                     view.filter()->setTag(QStringLiteral("none"));
                                 }),
        tasksGallerySectionEntry(
            QStringLiteral("emptyDay"),
            [](GalleryFixture&, TasksSectionView& view) { view.filter()->setDay(QDate(2025, 1, 5)); }),
        tasksGallerySectionEntry(QStringLiteral("emptyDayCompleted"),
                                 [](GalleryFixture&, TasksSectionView& view) {
                                     // A fixed date, not one taken from Clock, so the day shown
                                     // does not depend on when the gallery runs.
                                     view.filter()->setDay(QDate(2025, 1, 5));
                                     view.filter()->setShowCompleted(true);
                                 }),
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TasksSectionView"),
                     QStringLiteral("emptyUnfiltered"), kTasksGallerySectionSize,
                     [](GalleryFixture& fixture) -> QWidget* {
                         // Skips seedTasks and then removes every task; tasks() is read again on
                         // each pass because each delete shrinks the list, and the loop ends once
                         // the list is empty.
                         TaskStore& tasks = fixture.session().taskStore();
                         while (!tasks.tasks().isEmpty()) {
                             tasks.deleteTask(tasks.tasks().first().id);
                         }
                         return new TasksSectionView(fixture.viewContext());
                     }},
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TasksSectionView"),
                     QStringLiteral("rowHovered"), kTasksGallerySectionSize,
                     [](GalleryFixture& fixture) -> QWidget* {
                         // Seeded like the other section entries; the hover is applied in the
                         // second callback, to the first TaskRowView that findChild returns, and
                         // nothing happens if the section has no row.
                         seedTasks(fixture);
                         return new TasksSectionView(fixture.viewContext());
                     },
                     [](QWidget* view) {
                         if (auto* row = view->findChild<TaskRowView*>()) {
                             row->setHovered(true);
                         }
                     }},
        tasksGalleryRowEntry(QStringLiteral("openDueTagChipGoal"), false,
                             QStringLiteral("Write the landing page copy"), false),
        tasksGalleryRowEntry(QStringLiteral("hovered"), false, QStringLiteral("Write the landing page copy"),
                             true),
        tasksGalleryRowEntry(QStringLiteral("overdue"), false, QStringLiteral("Pay the electricity bill"),
                             true),
        tasksGalleryRowEntry(QStringLiteral("twoLines"), false,
                             QStringLiteral("Long run, 16 km along the river and back through the park"),
                             false),
        tasksGalleryRowEntry(QStringLiteral("completed"), true, QString(), false),
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("AddTaskSheet"), QStringLiteral("empty"),
                     GallerySizes::sidePanel(SidePanels::addTask),
                     [](GalleryFixture& fixture) -> QWidget* {
                         // Seeded so the sheet has goals to offer, even though its fields stay
                         // blank.
                         seedTasks(fixture);
                         return new AddTaskSheet(fixture.viewContext());
                     }},
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("AddTaskSheet"), QStringLiteral("filled"),
                     GallerySizes::sidePanel(SidePanels::addTask),
                     [](GalleryFixture& fixture) -> QWidget* {
                         seedTasks(fixture);
                         auto* sheet = new AddTaskSheet(fixture.viewContext());
                         // Text is set straight into the fields with no save, so only the sheet's
                         // filled look is pictured.
                         sheet->titleField()->setText(QStringLiteral("Book the venue"));
                         sheet->tagField()->setText(QStringLiteral("Work"));
                         return sheet;
                     }},
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("AddTaskSheet"),
                     QStringLiteral("goalPickerOpen"), GallerySizes::sidePanel(SidePanels::addTask),
                     [](GalleryFixture& fixture) -> QWidget* {
                         // Built as in the empty entry; showGoalPickerInSheet then opens the list
                         // over it.
                         seedTasks(fixture);
                         return new AddTaskSheet(fixture.viewContext());
                     },
                     showGoalPickerInSheet},
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TaskDetailPanel"), QStringLiteral("open"),
                     GallerySizes::sidePanel(SidePanels::taskDetail), taggedTaskDetail},
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TaskDetailPanel"),
                     QStringLiteral("projectTagScrolledToEnd"),
                     GallerySizes::sidePanel(SidePanels::taskDetail), taggedTaskDetail, scrollToEnd},
        GalleryEntry{QStringLiteral("tasks"), QStringLiteral("TaskDetailPanel"),
                     QStringLiteral("completedEdited"), GallerySizes::sidePanel(SidePanels::taskDetail),
                     [](GalleryFixture& fixture) -> QWidget* {
                         seedTasks(fixture);
                         // The completed seeded task, with an edited title left unsaved in the
                         // field.
                         auto* panel = new TaskDetailPanel(fixture.viewContext(), firstTask(fixture, true));
                         panel->titleField()->setText(QStringLiteral("Choose a colour palette (dark too)"));
                         return panel;
                     }},
        filterEntry(QStringLiteral("choices"), true,
                    [](GalleryFixture& fixture, TaskFilterState& filter) {
                        // Chooses a day two days ahead, the goal last in store order and the tag
                        // Work, all three at once.
                        filter.setDay(Clock::now().toLocalTime().date().addDays(2));
                        filter.setGoalId(fixture.session().goalStore().goals().last().id);
                        filter.setTag(QStringLiteral("Work"));
                    }),
        [] {
            // The chosen goal and tag rows and "Done", below the panel's first screen.
            GalleryEntry end =
                filterEntry(QStringLiteral("choicesScrolledToEnd"), true,
                            [](GalleryFixture& fixture, TaskFilterState& filter) {
                                filter.setGoalId(fixture.session().goalStore().goals().last().id);
                                filter.setTag(QStringLiteral("Work"));
                            });
            // prepareShown is set after filterEntry returns; passing scrollToEnd as the last
            // argument, as scrolledToEnd does, gives the same kind of entry.
            end.prepareShown = scrollToEnd;
            return end;
        }(),
        filterEntry(QStringLiteral("completedNoGoals"), false,
                    [](GalleryFixture&, TaskFilterState& filter) { filter.setShowCompleted(true); }),
        filterEntry(QStringLiteral("nothingChosen"), true, [](GalleryFixture&, TaskFilterState&) {}),
        filterEntry(
            QStringLiteral("scrolledToEnd"), true, [](GalleryFixture&, TaskFilterState&) {}, scrollToEnd),
        GalleryEntry{
            QStringLiteral("tasks"), QStringLiteral("GoalPickerView"), QStringLiteral("open"), QSize(),
            [](GalleryFixture& fixture) -> QWidget* {
                seedTasks(fixture);
                // offeredGoals narrows the store's goals to the ones the add sheet offers, and
                // first() below requires at least one; that first goal is shown as selected.
                const QList<Goal> offered = AddTaskSheet::offeredGoals(fixture.session().goalStore().goals());
                auto* view =
                    new GoalPickerView(offered.first().id, offered, [](const std::optional<QUuid>&) {});
                // Made a plain widget, so the gallery captures it in place and not as a popup
                // window.
                view->setWindowFlags(Qt::Widget);
                return view;
            }},
    };
}

} // namespace lirn::test
