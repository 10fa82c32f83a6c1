// What the focus-session history costs: building the Focus Sessions section over 2,000 finished
// sessions with no day chosen, up to its first layout and paint.
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/ViewContext.h"
#include "ui/focus/FocusSessionsSectionView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace lirn;

namespace {

constexpr int kFinishedSessions = 2000;

struct HistoryFixture
{
    FileDatabase file;
    FocusSessionStore sessions{std::make_shared<FocusSessionRepository>(file.db)};

    HistoryFixture()
    {
        const QDateTime now = Clock::now();
        QList<FocusSession> finished;
        for (int s = 0; s < kFinishedSessions; ++s) {
            FocusSession session;
            session.id = UuidText::create();
            session.title = QStringLiteral("Session %1").arg(s);
            session.startTime = now.addSecs(-3600LL * (s + 1));
            session.endTime = session.startTime.addSecs(1500);
            session.duration = 1500;
            session.updatedAt = session.startTime;
            finished.append(session);
        }
        sessions.setSessions(finished);
        sessions.setSelectedDate(std::nullopt);
    }
};

HistoryFixture& historyFixture()
{
    static HistoryFixture shared;
    return shared;
}

void BM_FocusSessionsSectionBuildAndFirstPaint(benchmark::State& state)
{
    HistoryFixture& f = historyFixture();
    ViewContext context;
    context.focusSessionStore = &f.sessions;
    for (auto _ : state) {
        FocusSessionsSectionView section(context);
        section.resize(340, 320);
        benchmark::DoNotOptimize(section.grab());
    }
}
BENCHMARK(BM_FocusSessionsSectionBuildAndFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
