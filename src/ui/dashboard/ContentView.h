#pragma once

#include "ui/components/SidePanelId.h"
#include "ui/components/ViewContext.h"
#include "ui/dashboard/DashboardModeViews.h"
#include "ui/dashboard/DashboardSectionViews.h"
#include "ui/dashboard/SidePanelViews.h"

#include <QUuid>
#include <QWidget>

#include <optional>

namespace lirn {

class DashboardView;

// The main panel's root: the dashboard, and the routing of every panel action to its side panel.
// Built anew for each session; the side panels belong to the shell and may outlive it.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    explicit ContentView(ViewContext context, SidePanelViews panels = SidePanelViews::stubs(),
                         DashboardModeViews modes = DashboardModeViews::stubs(),
                         DashboardSectionViews sections = {}, QWidget* parent = nullptr);
    ~ContentView() override;

    // The context handed to the dashboard: the one given, with the panel actions set.
    const ViewContext& context() const { return m_context; }
    DashboardView* dashboard() const { return m_dashboard; }

    // Whose detail panel was opened last; cleared only by that panel's own close.
    const std::optional<QUuid>& openHabitDetailId() const { return m_openHabitDetailId; }
    const std::optional<QUuid>& openTaskDetailId() const { return m_openTaskDetailId; }
    const std::optional<QUuid>& openSessionDetailId() const { return m_openSessionDetailId; }
    const std::optional<QUuid>& openEditGoalId() const { return m_openEditGoalId; }

    void showHabitDetail(const Habit& habit);
    void showCreateHabit();
    void showAddTask();
    void showTaskDetail(const AppTask& task);
    void showTaskFilter(QPointer<TaskFilterState> filter);
    void showFocusSessionDetail(const FocusSession& session);
    void showAnalytics();
    void showEditGoal(const Goal& goal);
    void showFocusFilter();

private:
    using OpenId = std::optional<QUuid> ContentView::*;

    void bindActions();
    void showRecordPanel(OpenId openId, const QUuid& recordId, const SidePanelId& panel,
                         const std::function<QWidget*(const ViewContext&)>& build);

    ViewContext m_context;
    SidePanelViews m_panels;
    DashboardView* m_dashboard = nullptr;
    std::optional<QUuid> m_openHabitDetailId;
    std::optional<QUuid> m_openTaskDetailId;
    std::optional<QUuid> m_openSessionDetailId;
    std::optional<QUuid> m_openEditGoalId;
};

} // namespace lirn
