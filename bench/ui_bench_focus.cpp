// What one second of a running focus session costs on the main thread: the store's tick, the timer
// overlay's refresh and its repaint, in the compact pill and in the card with five open tasks.
#include "session/UserSession.h"
#include "stores/FocusSessionStore.h"
#include "stores/TaskStore.h"
#include "support/FakeClock.h"
#include "support/FakeSoundPlayer.h"
#include "support/TempSettings.h"
#include "ui/focus/FocusSessionTimerOverlay.h"

#include <QCoreApplication>
#include <QThread>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

using namespace lirn;

namespace {

struct TimerFixture
{
    explicit TimerFixture(bool expanded)
    {
        TaskStore& tasks = session->taskStore();
        for (int i = 0; i < 5; ++i) {
            tasks.addTask(QStringLiteral("Open task %1").arg(i + 1), AppTask::Priority::medium, std::nullopt,
                          std::nullopt, std::nullopt);
        }
        FocusSessionStore& sessions = session->focusSessionStore();
        sessions.startSession(QStringLiteral("Deep Work"));
        overlay = std::make_unique<FocusSessionTimerOverlay>(&sessions, &tasks);
        if (expanded) {
            overlay->handleTap();
        }
        const QSize size = FocusSessionTimerOverlay::windowSize(overlay->displayState(), 5);
        overlay->resize(size);
        overlay->show();
        // Until the window is exposed a repaint paints nothing.
        for (int i = 0; i < 20 && !overlay->windowHandle()->isExposed(); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        overlay->repaint();
    }

    ~TimerFixture()
    {
        overlay.reset();
        session->focusSessionStore().endActiveSession();
    }

    test::TempSettings settings;
    test::FakeSoundPlayer sound;
    // Each tick is a second later, so the time text changes as it does in the app.
    test::ScopedFakeClock clock{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<UserSession> session = UserSession::initPlaceholder();
    std::unique_ptr<FocusSessionTimerOverlay> overlay;
};

// One tick: the store raises timerTick, the overlay updates its time text, and the window paints
// what changed.
void BM_TimerTickAndRepaint(benchmark::State& state)
{
    TimerFixture fixture(state.range(0) == 1);
    FocusSessionStore& sessions = fixture.session->focusSessionStore();
    const qint64 firstTick = sessions.timerTick();
    for (auto _ : state) {
        fixture.clock->advanceSeconds(1);
        sessions.handleTimerTick();
        QCoreApplication::processEvents();
    }
    if (sessions.timerTick() == firstTick || !fixture.overlay->windowHandle()->isExposed()) {
        state.SkipWithError("the session did not tick or the overlay was not on screen");
    }
    state.SetLabel(state.range(0) == 1 ? "card, 5 tasks" : "pill");
}
BENCHMARK(BM_TimerTickAndRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
