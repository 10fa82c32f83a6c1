#include "ui/dashboard/ContentView.h"

#include "model/AppTask.h"
#include "model/FocusSession.h"
#include "model/Goal.h"
#include "model/Habit.h"
#include "shell/SlidingPanelWindowManager.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Fonts.h"
#include "ui/components/TaskFilterState.h"
#include "ui/dashboard/DashboardView.h"
#include "ui/dashboard/SidePanelRouter.h"

#include <QHBoxLayout>

namespace lirn {

ContentView::ContentView(ViewContext context, SidePanelViews panels, DashboardModeViews modes,
                         DashboardSectionViews sections, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_panels(std::move(panels))
{
    // Every text below takes the monospaced design unless its view chooses another.
    setFont(Fonts::font(13));
    bindActions();
    m_dashboard = new DashboardView(m_context, m_panels, std::move(modes), std::move(sections), this);
    auto* layout = BoxLayouts::row(this, {}, 0);
    layout->addWidget(m_dashboard);
}

ContentView::~ContentView()
{
    // An opening still waiting for the old panels to retract belongs to this session.
    if (m_context.sidePanels) {
        m_context.sidePanels->cancelPendingOpen();
    }
}

void ContentView::bindActions()
{
    PanelActions& actions = m_context.actions;
    const QPointer<ContentView> self(this);
    actions.showHabitDetail = [self](const Habit& habit) {
        if (self) {
            self->showHabitDetail(habit);
        }
    };
    actions.showTaskDetail = [self](const AppTask& task) {
        if (self) {
            self->showTaskDetail(task);
        }
    };
    actions.showFocusSessionDetail = [self](const FocusSession& session) {
        if (self) {
            self->showFocusSessionDetail(session);
        }
    };
    actions.showEditGoal = [self](const Goal& goal) {
        if (self) {
            self->showEditGoal(goal);
        }
    };
    actions.showTaskFilter = [self](QPointer<TaskFilterState> filter) {
        if (self) {
            self->showTaskFilter(filter);
        }
    };
    auto bind = [self](void (ContentView::*show)()) {
        return [self, show] {
            if (self) {
                (self.data()->*show)();
            }
        };
    };
    actions.showCreateHabit = bind(&ContentView::showCreateHabit);
    actions.showAddTask = bind(&ContentView::showAddTask);
    actions.showAnalytics = bind(&ContentView::showAnalytics);
    actions.showFocusFilter = bind(&ContentView::showFocusFilter);
    // Each panel's builder sets its own.
    actions.dismissPanel = [] {};
}

void ContentView::showRecordPanel(OpenId openId, const QUuid& recordId, const SidePanelId& panel,
                                  const std::function<QWidget*(const ViewContext&)>& build)
{
    std::optional<QUuid>& remembered = this->*openId;
    if (remembered == recordId && SidePanelRouter::isOpen(m_context, panel)) {
        SidePanelRouter::close(m_context, panel);
        remembered.reset();
        return;
    }
    remembered = recordId;
    const QPointer<ContentView> self(this);
    SidePanelRouter::open(m_context, panel, build, [self, openId, recordId] {
        // Only while this record is still the one remembered: a newer one keeps its id.
        if (self && self.data()->*openId == recordId) {
            (self.data()->*openId).reset();
        }
    });
}

void ContentView::showHabitDetail(const Habit& habit)
{
    showRecordPanel(
        &ContentView::m_openHabitDetailId, habit.id, SidePanels::habitDetail,
        [build = m_panels.habitDetail, habit](const ViewContext& context) { return build(context, habit); });
}

void ContentView::showTaskDetail(const AppTask& task)
{
    showRecordPanel(
        &ContentView::m_openTaskDetailId, task.id, SidePanels::taskDetail,
        [build = m_panels.taskDetail, task](const ViewContext& context) { return build(context, task); });
}

void ContentView::showFocusSessionDetail(const FocusSession& session)
{
    showRecordPanel(&ContentView::m_openSessionDetailId, session.id, SidePanels::sessionDetail,
                    [build = m_panels.sessionDetail, session](const ViewContext& context) {
                        return build(context, session);
                    });
}

void ContentView::showEditGoal(const Goal& goal)
{
    showRecordPanel(
        &ContentView::m_openEditGoalId, goal.id, SidePanels::editGoal,
        [build = m_panels.editGoal, goal](const ViewContext& context) { return build(context, goal); });
}

void ContentView::showCreateHabit()
{
    SidePanelRouter::toggle(m_context, SidePanels::createHabit, m_panels.createHabit);
}

void ContentView::showAddTask()
{
    SidePanelRouter::toggle(m_context, SidePanels::addTask, m_panels.addTask);
}

void ContentView::showTaskFilter(QPointer<TaskFilterState> filter)
{
    SidePanelRouter::toggle(
        m_context, SidePanels::taskFilter,
        [build = m_panels.taskFilter, filter](const ViewContext& context) { return build(context, filter); });
}

void ContentView::showAnalytics()
{
    SidePanelRouter::toggle(m_context, SidePanels::analytics, m_panels.analytics);
}

void ContentView::showFocusFilter()
{
    SidePanelRouter::toggle(m_context, SidePanels::focusFilter, m_panels.focusFilter);
}

} // namespace lirn
