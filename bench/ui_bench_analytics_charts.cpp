// What the analytics panel's two painted week grids cost over five years of heavy use (15,000
// focus sessions, about 60 a week): the heat map's grid from every session, and painting the heat
// map and the current week's schedule offscreen into an image.
#include "OffscreenRender.h"

#include "core/Clock.h"
#include "core/DayCalendar.h"
#include "support/FakeClock.h"
#include "ui/analytics/FocusHeatmapView.h"
#include "ui/analytics/WeeklyFocusBlockView.h"

#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace lirn;

namespace {

constexpr int kChartYears = 5;
constexpr int kSessionsPerYear = 3'000;
// The width the cards' content gets in the 500 px panel.
constexpr int kContentWidth = 444;

// A Saturday evening, so that the current week is a whole week of sessions.
QDateTime saturdayEvening()
{
    return test::localTime(2026, 3, 14, 21);
}

// Newest first, as the focus store lists them: about eight sessions a day between 6 am and
// midnight, 10 to 120 minutes each, up to the Saturday evening.
const QList<FocusSession>& fiveYearsOfSessions()
{
    static const QList<FocusSession> sessions = [] {
        const test::ScopedFakeClock clock(saturdayEvening());
        QRandomGenerator random(26);
        const QDate today = DayCalendar::today();
        const int total = kChartYears * kSessionsPerYear;
        const int days = kChartYears * 365;
        QList<FocusSession> list;
        list.reserve(total);
        for (int i = 0; i < total; ++i) {
            const int day = int(qint64(i) * days / total);
            FocusSession session;
            session.id = QUuid::createUuid();
            session.title = QStringLiteral("Session %1").arg(i);
            session.startTime = DayCalendar::startOfDay(today.addDays(-day))
                                    .addSecs(6 * 3600 + random.bounded(18 * 3600 - 7200));
            session.duration = 600 + random.bounded(6600);
            session.endTime = session.startTime.addSecs(qint64(session.duration));
            session.distractionTimeSeconds = random.bounded(4) == 0 ? random.bounded(600) : 0;
            list << session;
        }
        return list;
    }();
    return sessions;
}

void BM_HeatmapGridFromAllSessions(benchmark::State& state)
{
    const QList<FocusSession>& sessions = fiveYearsOfSessions();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FocusHeatmapView::grid(sessions));
    }
    state.counters["sessions"] = double(sessions.size());
}
BENCHMARK(BM_HeatmapGridFromAllSessions)->Unit(benchmark::kMillisecond);

void BM_HeatmapPaint(benchmark::State& state)
{
    FocusHeatmapView view;
    view.setSessions(fiveYearsOfSessions());
    view.resize(kContentWidth, view.heightForWidth(kContentWidth));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::renderInto(view, image);
    }
}
BENCHMARK(BM_HeatmapPaint)->Unit(benchmark::kMillisecond);

void BM_WeeklySchedulePaint(benchmark::State& state)
{
    const test::ScopedFakeClock clock(saturdayEvening());
    WeeklyFocusBlockView view;
    view.setSessions(fiveYearsOfSessions());
    view.resize(kContentWidth, view.sizeHint().height());
    view.show();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::renderInto(view, image);
    }
    state.counters["week_sessions"] = double(view.shownSessions().size());
}
BENCHMARK(BM_WeeklySchedulePaint)->Unit(benchmark::kMillisecond);

} // namespace
