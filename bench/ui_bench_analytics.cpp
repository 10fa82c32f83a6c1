// What the analytics panel costs over five years of heavy use (30 habits, about 40,000
// completions, 15,000 focus sessions, 10,000 tasks, a few open goals) on a database file: opening
// it warm (the figures loaded before, nothing written since) in each range, from building the
// view through its load to its first painting; a range switch from the click to the repainted
// panel; and each chart card taking a load's new figures and painting them.
#include "HeavyHistory.h"
#include "OffscreenRender.h"

#include "analytics/AnalyticsRepository.h"
#include "analytics/AnalyticsStore.h"
#include "database/DatabaseManager.h"
#include "database/FocusSessionRepository.h"
#include "database/GoalRepository.h"
#include "database/HabitCompletionRepository.h"
#include "database/HabitRepository.h"
#include "database/TaskRepository.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "ui/analytics/AnalyticsView.h"
#include "ui/analytics/ConsistencySection.h"
#include "ui/analytics/FocusQualitySection.h"
#include "ui/analytics/RangeSegmentedControl.h"
#include "ui/analytics/TimeAllocationSection.h"
#include "ui/analytics/TrendsSection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

using namespace lirn;

namespace {

constexpr int kPanelYears = 5;
const QSize kPanelSize(500, 760);
// A card in the 500 px panel.
constexpr int kCardWidth = 472;

struct AnalyticsPanelFixture
{
    HeavyHistory& history = HeavyHistory::ofYears(kPanelYears);
    std::shared_ptr<DatabaseManager> db = std::make_shared<DatabaseManager>(history.path());
    std::shared_ptr<HabitRepository> habitRepo = std::make_shared<HabitRepository>(db);
    std::shared_ptr<GoalRepository> goalRepo = std::make_shared<GoalRepository>(db);
    std::shared_ptr<FocusSessionRepository> sessionRepo = std::make_shared<FocusSessionRepository>(db);
    TaskStore tasks{std::make_shared<TaskRepository>(db)};
    HabitStore habits{habitRepo, std::make_shared<HabitCompletionRepository>(db), sessionRepo};
    FocusSessionStore sessions{sessionRepo};
    GoalStore goals{goalRepo};
    AnalyticsStore analytics{std::make_shared<AnalyticsRepository>(db)};

    AnalyticsPanelFixture()
    {
        tasks.load();
        habits.setHabits(habitRepo->fetchAll());
        sessions.loadSessions();
        goals.setGoals(goalRepo->fetchAll());
    }

    ViewContext context()
    {
        ViewContext context;
        context.taskStore = &tasks;
        context.habitStore = &habits;
        context.focusSessionStore = &sessions;
        context.goalStore = &goals;
        context.analyticsStore = &analytics;
        return context;
    }

    void warm(AnalyticsTimeRange range)
    {
        analytics.setTimeRange(range);
        analytics.load(habits.habits());
    }
};

AnalyticsPanelFixture& analyticsPanelFixture()
{
    static AnalyticsPanelFixture shared;
    return shared;
}

AnalyticsTimeRange rangeOf(const benchmark::State& state)
{
    return AnalyticsTimeRange::allCases()[size_t(state.range(0))];
}

// Each of the four ranges (see rangeOf), in wall-clock milliseconds.
void everyRange(benchmark::internal::Benchmark* benchmark)
{
    benchmark->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Builds the panel, shows it (which loads) and paints it once.
void BM_AnalyticsOpenWarm(benchmark::State& state)
{
    AnalyticsPanelFixture& f = analyticsPanelFixture();
    f.warm(rangeOf(state));
    for (auto _ : state) {
        AnalyticsView view(f.context());
        view.resize(kPanelSize);
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
    state.SetLabel(rangeOf(state).rawValue().toStdString());
}
BENCHMARK(BM_AnalyticsOpenWarm)->Apply(everyRange);

// From the week to the given range: the click, the load and the repainted panel.
void BM_AnalyticsRangeSwitch(benchmark::State& state)
{
    AnalyticsPanelFixture& f = analyticsPanelFixture();
    f.warm(AnalyticsTimeRange::week);
    AnalyticsView view(f.context());
    view.resize(kPanelSize);
    view.show();
    view.grab();
    QButtonGroup* segments = view.rangeControl()->group();
    for (auto _ : state) {
        state.PauseTiming();
        segments->button(0)->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        segments->button(int(state.range(0)))->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view.grab());
    }
    state.SetLabel(QStringLiteral("7D to %1").arg(rangeOf(state).rawValue()).toStdString());
}
BENCHMARK(BM_AnalyticsRangeSwitch)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A chart card after a load in the given range: taking the store's new figures (what the load's
// signal runs) and painting itself whole into an image.
template<typename Card> void BM_AnalyticsChartCardRepaint(benchmark::State& state)
{
    AnalyticsPanelFixture& f = analyticsPanelFixture();
    f.warm(rangeOf(state));
    Card card(f.context());
    card.resize(kCardWidth, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        card.refresh();
        bench::renderInto(card, image);
    }
    state.SetLabel(rangeOf(state).rawValue().toStdString());
}
BENCHMARK_TEMPLATE(BM_AnalyticsChartCardRepaint, FocusQualitySection)->Apply(everyRange);
BENCHMARK_TEMPLATE(BM_AnalyticsChartCardRepaint, ConsistencySection)->Apply(everyRange);
BENCHMARK_TEMPLATE(BM_AnalyticsChartCardRepaint, TimeAllocationSection)->Apply(everyRange);
BENCHMARK_TEMPLATE(BM_AnalyticsChartCardRepaint, TrendsSection)->Apply(everyRange);

} // namespace
