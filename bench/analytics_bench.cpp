// Speed of the analytics panel on long, heavy histories (5, 10 and 20 years), on database files:
// the first load once the history worker has had its time, the same without it, a warm load, and
// how long the main thread stalls while the worker computes.
#include "HeavyHistory.h"

#include "analytics/AnalyticsHistoryWorker.h"
#include "analytics/AnalyticsRepository.h"
#include "analytics/AnalyticsStore.h"
#include "database/DatabaseManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

using namespace lirn;

namespace {

HeavyHistory& historyOf(const benchmark::State& state)
{
    return HeavyHistory::ofYears(int(state.range(0)));
}

void loadRange(benchmark::State& state, AnalyticsStore& store)
{
    store.setTimeRange(AnalyticsTimeRange::allCases()[size_t(state.range(1))]);
    store.load(historyOf(state).habits());
    state.SetLabel(
        QStringLiteral("%1y %2").arg(state.range(0)).arg(store.timeRange().rawValue()).toStdString());
}

// Runs the main thread's events until the worker has published, or gives up after a while.
bool waitForWorker(AnalyticsHistoryWorker& worker)
{
    QEventLoop loop;
    QObject::connect(&worker, &AnalyticsHistoryWorker::historyComputed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    return !worker.isComputing();
}

// A user's database opened afresh, as at sign-in: SQLite's page cache empty and no statement
// prepared (the operating system's file cache stays warm).
struct FreshSession
{
    explicit FreshSession(const HeavyHistory& history)
        : db(std::make_shared<DatabaseManager>(history.path()))
        , store(std::make_shared<AnalyticsRepository>(db))
    {}
    ~FreshSession()
    {
        store.stopHistoryWorker();
        db->close();
    }

    std::shared_ptr<DatabaseManager> db;
    AnalyticsStore store;
};

// The first load of the panel on a freshly opened database, with the worker given the time to
// read the history after start-up, or without it, when the load reads the history itself.
void firstLoad(benchmark::State& state, bool withWorker)
{
    HeavyHistory& history = historyOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<FreshSession> session(std::in_place, history);
        if (withWorker) {
            session->store.startHistoryWorker();
            session->store.historyWorker()->setPause(std::chrono::milliseconds(0));
            if (!waitForWorker(*session->store.historyWorker())) {
                state.SkipWithError("the history worker did not finish");
                break;
            }
        }
        state.ResumeTiming();
        loadRange(state, session->store);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}

void BM_FirstLoad(benchmark::State& state)
{
    firstLoad(state, true);
}

void BM_FirstLoadReadingHistory(benchmark::State& state)
{
    firstLoad(state, false);
}

// The panel shown again: the same connection and store.
void BM_LoadWarm(benchmark::State& state)
{
    auto db = std::make_shared<DatabaseManager>(historyOf(state).path());
    AnalyticsStore store(std::make_shared<AnalyticsRepository>(db));
    loadRange(state, store);
    for (auto _ : state) {
        loadRange(state, store);
    }
}

// The main thread's longest gap between two turns of its event loop while the worker reads the
// history after start-up; each turn runs a statement on the main connection, as the views would.
// The time is the worker's, from start to publishing.
void BM_WorkerStall(benchmark::State& state)
{
    HeavyHistory& history = historyOf(state);
    double longestStall = 0;
    for (auto _ : state) {
        FreshSession session(history);
        session.store.startHistoryWorker();
        AnalyticsHistoryWorker& worker = *session.store.historyWorker();
        worker.setPause(std::chrono::milliseconds(0));
        const AnalyticsRepository views(session.db);
        QElapsedTimer sinceTurn;
        qint64 longest = 0;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed());
            views.historyStamp();
            sinceTurn.restart();
        });
        QElapsedTimer sinceStart;
        sinceStart.start();
        sinceTurn.start();
        turn.start();
        if (!waitForWorker(worker)) {
            state.SkipWithError("the history worker did not finish");
            break;
        }
        state.SetIterationTime(double(sinceStart.nsecsElapsed()) / 1e9);
        longestStall = std::max(longestStall, double(longest) / 1e6);
    }
    state.counters["stall_ms"] = benchmark::Counter(longestStall);
    state.SetLabel(QStringLiteral("%1y").arg(state.range(0)).toStdString());
}

void yearsAndRanges(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({{5, 10, 20}, {0, 1, 2, 3}})->ArgNames({"years", "range"});
}

} // namespace

// Wall-clock time: the user waits for the disk as much as for the processor.
BENCHMARK(BM_FirstLoad)->Apply(yearsAndRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstLoadReadingHistory)->Apply(yearsAndRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWarm)->Apply(yearsAndRanges)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkerStall)
    ->ArgsProduct({{5, 10, 20}})
    ->ArgNames({"years"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
