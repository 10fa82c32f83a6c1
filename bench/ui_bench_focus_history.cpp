// What the focus-session history and the app picker cost: building the Focus Sessions section over
// 2,000 finished sessions with no day chosen, up to its first layout and paint; and one keystroke in
// the new-group editor's search over 500 applications in 20 categories (filter, regroup, relayout).
#include "FileDatabase.h"

#include "core/Clock.h"
#include "core/UuidText.h"
#include "platform/InstalledAppSource.h"
#include "stores/AppGroupStore.h"
#include "stores/DistractingAppsManager.h"
#include "stores/FocusSessionStore.h"
#include "ui/components/ViewContext.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupEditorView.h"
#include "ui/focus/FocusSessionsSectionView.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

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

constexpr int kInstalledApps = 500;
constexpr int kCategories = 20;

class ManyApps : public platform::InstalledAppSource
{
public:
    QList<platform::InstalledApp> scanInstalledApplications() const override
    {
        QList<platform::InstalledApp> apps;
        for (int a = 0; a < kInstalledApps; ++a) {
            const QString name = QStringLiteral("%1 Studio %2").arg(QChar(u'A' + a % 26)).arg(a);
            apps.append({name, QStringLiteral("org.example.app%1").arg(a), QString(),
                         QStringLiteral("Category %1").arg(a % kCategories)});
        }
        return apps;
    }
};

// One keystroke at a time: the search grows and shrinks between these.
void BM_AppPickerSearchKeystroke(benchmark::State& state)
{
    DistractingAppsManager apps;
    apps.setInstalledAppSource(std::make_shared<ManyApps>());
    apps.loadInstalledApps();
    while (apps.isLoadingApps()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    AppGroupStore groups;
    AppGroupEditorState editorState;
    editorState.startNewGroup();
    AppGroupEditorView editor(&editorState, &groups, &apps);
    editor.resize(376, 320);
    editor.show();
    QCoreApplication::processEvents();
    const QStringList searches{QStringLiteral("s"),  QStringLiteral("st"), QStringLiteral("stu"),
                               QStringLiteral("st"), QStringLiteral("s"),  QString()};
    qsizetype next = 0;
    for (auto _ : state) {
        editorState.setGroupSearchText(searches.at(next));
        next = (next + 1) % searches.size();
    }
}
BENCHMARK(BM_AppPickerSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
