// The app as src/app composes it, on a real X server with a window manager (run through
// with-xvfb.sh with openbox): every area's views over the real stores of a user signed in
// against the local backend, with a seeded day, in the real windows at their real sizes. Each
// scenario fails on a Qt warning, a list row that draws nothing, a section that does not follow
// its content, a widget past its window's edge, a label cut without an ellipsis, a timer window
// under the panel, or a panel that does not come back; each leaves a screenshot of the whole
// screen in LIRN_APP_ARTIFACTS_DIR, and fails on a text or mark in it too faint to read.
#include "SyncDevice.h"
#include "app/AppInstance.h"
#include "app/AppViews.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/UuidText.h"
#include "database/FocusSessionRepository.h"
#include "model/Appearance.h"
#include "session/UserSession.h"
#include "shell/AppDelegate.h"
#include "shell/HandlePanel.h"
#include "shell/LirnPanel.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/TimerPanel.h"
#include "shell/UserAppSession.h"
#include "shell/UserSessionFactory.h"
#include "shell/WindowManager.h"
#include "stores/FocusSessionPresetStore.h"
#include "stores/FocusSessionStore.h"
#include "stores/GoalStore.h"
#include "stores/HabitStore.h"
#include "stores/TaskStore.h"
#include "support/ContrastAudit.h"
#include "support/FakeSecretStore.h"
#include "support/FakeSoundPlayer.h"
#include "support/LayoutAudit.h"
#include "support/TempSettings.h"
#include "support/TestBackend.h"
#include "support/X11Server.h"
#include "sync/AuthManager.h"
#include "sync/SupabaseSession.h"
#include "ui/analytics/AnalyticsView.h"
#include "ui/analytics/DailyMomentumSection.h"
#include "ui/analytics/ExplainerPopover.h"
#include "ui/analytics/WeeklyFocusBlockView.h"
#include "ui/components/AnchoredPopup.h"
#include "ui/components/Animations.h"
#include "ui/components/CollapsibleSection.h"
#include "ui/components/CustomDatePicker.h"
#include "ui/components/DatePickerDayCell.h"
#include "ui/components/DatePickerPopover.h"
#include "ui/components/FilledButton.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/IconButton.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PopupSurface.h"
#include "ui/components/RoundedTextField.h"
#include "ui/components/TaskFilterState.h"
#include "ui/components/Theme.h"
#include "ui/dashboard/ContentView.h"
#include "ui/dashboard/DashboardView.h"
#include "ui/dashboard/MainColumnView.h"
#include "ui/focus/FocusSessionRowView.h"
#include "ui/focus/FocusSessionTimerOverlay.h"
#include "ui/focus/SessionTaskRow.h"
#include "ui/focus/SidewaysRow.h"
#include "ui/focus/TimerCardView.h"
#include "ui/focus/TimerTaskSection.h"
#include "ui/goals/EditGoalSheet.h"
#include "ui/goals/GoalCardView.h"
#include "ui/goals/GoalLinkedTaskRow.h"
#include "ui/habits/CompactHabitRow.h"
#include "ui/tasks/AddTaskSheet.h"
#include "ui/tasks/GoalPickerButton.h"
#include "ui/tasks/GoalPickerView.h"
#include "ui/tasks/TaskRowView.h"
#include "ui/tasks/TasksSectionView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace lirn;
namespace audit = lirn::test::LayoutAudit;

namespace {

// MARK: - The X server's view

using test::X11Server::run;
using ServerWindow = test::X11Server::Window;

void xdotool(const QStringList& arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

ServerWindow serverWindow(const QWidget& window)
{
    return test::X11Server::window(window);
}

bool isAbove(const QWidget& upper, const QWidget& lower)
{
    const QList<WId> order = test::X11Server::stackingOrder();
    const qsizetype up = order.indexOf(upper.winId());
    const qsizetype low = order.indexOf(lower.winId());
    return up >= 0 && low >= 0 && up > low;
}

// One real click of the pointer's left button at the centre of a widget.
void clickOn(const QWidget& widget)
{
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

bool eventually(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

QImage grabScreen(const QRect& rect = QRect())
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = rect.isNull() ? screen->geometry() : rect;
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The X server shows what a window painted a moment after the paint: a window that has just
// grown or scrolled may still show its old pixels on a loaded machine.
bool drawnOnScreen(const QRect& rect)
{
    return eventually([&] { return audit::drawsSomething(grabScreen(rect)); });
}

// Fails with one line per fault.
void expectNoFaults(const QStringList& faults, const QString& context)
{
    EXPECT_TRUE(faults.isEmpty()) << context.toStdString() << ":\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Every text and mark of the app's shown windows against the screen's pixels, each window where no
// window above it covers it.
void expectReadable(const QImage& screen, const QString& scenario)
{
    const QList<WId> order = test::X11Server::stackingOrder();
    const QWidgetList windows = QApplication::topLevelWidgets();
    QStringList faults;
    for (QWidget* window : windows) {
        const qsizetype level = order.indexOf(window->winId());
        if (!window->isVisible() || level < 0) {
            continue;
        }
        const QPoint origin = audit::globalRect(window).topLeft();
        QRegion covered;
        for (const QWidget* other : windows) {
            if (other->isVisible() && order.indexOf(other->winId()) > level) {
                covered += audit::globalRect(other).translated(-origin);
            }
        }
        faults += test::ContrastAudit::auditWindow(window, {scenario, screen, origin, covered});
    }
    expectNoFaults(faults, scenario + QStringLiteral(" is not readable"));
}

// The screen once the app's last frames have reached the server: two grabs 100 ms apart alike,
// or the last of three seconds' grabs where something keeps moving.
QImage settledScreen()
{
    QImage last = grabScreen();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        QTest::qWait(100);
        QImage next = grabScreen();
        if (next == last) {
            break;
        }
        last = std::move(next);
    }
    return last;
}

// A point of the screen over none of the app's windows, where the pointer rests away from them.
QPoint awayFromTheWindows()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint corners[] = {screen.bottomRight() - QPoint(5, 5), screen.bottomLeft() + QPoint(5, -5),
                              screen.topRight() + QPoint(-5, 5), screen.topLeft() + QPoint(5, 5)};
    for (const QPoint& corner : corners) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (std::none_of(windows.begin(), windows.end(), [&](const QWidget* window) {
                return window->isVisible() && audit::globalRect(window).contains(corner);
            })) {
            return corner;
        }
    }
    return corners[0];
}

void movePointerTo(const QPoint& at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

// Whether every kit scroll bar of the app's shown windows has faded.
bool everyScrollBarRests()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        const QList<OverlayScrollBar*> bars = window->findChildren<OverlayScrollBar*>();
        if (std::any_of(bars.begin(), bars.end(),
                        [](const OverlayScrollBar* bar) { return bar->isVisible(); })) {
            return false;
        }
    }
    return true;
}

// What a picture shows: the app at rest as a user who has let go of the pointer sees it (the
// pointer away from the windows, no scroll bar still flashing), or the screen as it is now.
enum class Moment
{
    atRest,
    asItIs,
};

// Saves the screen, and checks that what it shows can be read.
void screenshot(const QString& scenario, Moment moment = Moment::atRest)
{
    const QString dir = QStringLiteral(LIRN_APP_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    if (moment == Moment::atRest) {
        movePointerTo(awayFromTheWindows());
        EXPECT_TRUE(eventually(everyScrollBarRests, 2 * OverlayScrollBar::kFlashMs + 1000))
            << scenario.toStdString() << ": a scroll bar still shows at rest";
    }
    const QImage screen = settledScreen();
    EXPECT_TRUE(screen.save(dir + QLatin1Char('/') + scenario + QStringLiteral(".png")));
    expectReadable(screen, scenario);
}

// A clock running with the wall clock that a test can move ahead, as if time had passed.
class MovableClock : public Clock
{
public:
    QDateTime currentTime() const override { return QDateTime::currentDateTimeUtc().addMSecs(m_offsetMs); }
    void advanceSeconds(int seconds) { m_offsetMs += qint64(seconds) * 1000; }

private:
    qint64 m_offsetMs = 0;
};

// MARK: - The app

// The lirn program's app on a temporary data folder and settings, signed in as a fresh user of
// the local backend, with a seeded day.
class ComposedApp
{
public:
    ComposedApp()
    {
        Clock::setInstance(clock);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        Animations::setDurationScale(0);
        settings->setValue(QString::fromLatin1(AppDelegate::kHasSeenExplainerKey), true);
        settings->setValue(QString::fromLatin1(MainColumnView::kHasSeenControlsTipKey), true);
        settings->setValue(QString::fromLatin1(kIsDarkModeSettingsKey), true);

        UserSession::Environment environment;
        environment.dataRoot = dataRoot.path();
        environment.sync = SyncEngine::Services{&auth, test::SyncDevice::backend(), &network};
        AppInstance::Options options;
        options.sessions =
            std::make_shared<UserSessionFactory>(environment, AppViews::rootView(), AppViews::timerView());
        options.auth = &auth;
        options.sounds = &sounds;
        instance = std::make_unique<AppInstance>(std::move(options));
        QTest::qWait(0);
    }

    ~ComposedApp()
    {
        instance.reset();
        Clock::setInstance(nullptr);
        Animations::setDurationScale(1);
    }

    bool signIn()
    {
        const std::optional<SupabaseSession> session =
            SupabaseSession::fromJson(test::TestBackend::signIn(account.email, test::SyncAccount::kPassword));
        if (!session) {
            return false;
        }
        QCoro::waitFor(
            auth.signInWithTokens(session->accessToken, session->refreshToken, session->expiresAt));
        return eventually([this] { return user() != nullptr && mainColumn() != nullptr; });
    }

    AppDelegate& delegate() const { return instance->delegate(); }
    LirnPanel& panel() const { return *delegate().myWindow(); }
    TimerPanel& timer() const { return *delegate().timerWindow(); }
    WindowManager& windows() const { return WindowManager::shared(); }
    SlidingPanelWindowManager& sidePanels() const { return SlidingPanelWindowManager::shared(); }

    UserSession* user() const
    {
        auto* session = dynamic_cast<UserAppSession*>(delegate().userSession());
        return session && session->userId() != UserSession::kPlaceholderUserId ? &session->session()
                                                                               : nullptr;
    }
    ContentView* content() const { return qobject_cast<ContentView*>(panel().contentView()); }
    MainColumnView* mainColumn() const
    {
        return content() && content()->dashboard() ? content()->dashboard()->mainColumn() : nullptr;
    }

    // The widgets holding the main column's four lists, each with the kind of row it shows.
    CollapsibleSection* section(int index) const { return mainColumn()->sections().value(index); }

    void seedDay();

    test::TempSettings settings;
    QTemporaryDir dataRoot;
    std::shared_ptr<MovableClock> clock = std::make_shared<MovableClock>();
    test::SyncAccount account = test::SyncAccount::create();
    std::shared_ptr<test::FakeSecretStore> secrets = std::make_shared<test::FakeSecretStore>();
    QNetworkAccessManager network;
    AuthManager auth{AuthManager::Dependencies{secrets, nullptr, &network, test::SyncDevice::backend()}};
    test::FakeSoundPlayer sounds;
    std::unique_ptr<AppInstance> instance;
};

void ComposedApp::seedDay()
{
    UserSession& session = *user();
    const QDateTime now = Clock::now();
    const QDateTime today = QDateTime(now.toLocalTime().date(), QTime(17, 0));
    const QString colors[] = {QStringLiteral("#34C759"), QStringLiteral("#007AFF"),
                              QStringLiteral("#FF9500")};
    const QString goals[] = {QStringLiteral("Ship the spring release"), QStringLiteral("Run a half marathon"),
                             QStringLiteral("Read twelve books this year, one a month")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(session.goalStore().createGoal(goals[i], QStringLiteral("Why it matters"), colors[i],
                                                   i == 1 ? std::optional<QDateTime>(today.addDays(40))
                                                          : std::nullopt));
    }

    const QString titles[] = {QStringLiteral("Review the pull request"),
                              QStringLiteral("Write the release notes"),
                              QStringLiteral("Book the dentist"),
                              QStringLiteral("Plan the week"),
                              QStringLiteral("Answer the support queue before the weekly sync with the team"),
                              QStringLiteral("Order running shoes"),
                              QStringLiteral("Fix the flaky test"),
                              QStringLiteral("Water the plants"),
                              QStringLiteral("Call the bank"),
                              QStringLiteral("Draft the quarterly report"),
                              QStringLiteral("Clean the desk"),
                              QStringLiteral("Renew the passport")};
    const std::optional<AppTask::Priority> priorities[] = {AppTask::Priority::high, AppTask::Priority::medium,
                                                           AppTask::Priority::low, std::nullopt};
    const std::optional<QString> tags[] = {QStringLiteral("work"), QStringLiteral("home"), std::nullopt};
    for (int i = 0; i < 12; ++i) {
        const std::optional<QDateTime> due =
            i % 3 == 0 ? std::optional<QDateTime>(today.addDays(i / 3 - 1)) : std::nullopt;
        EXPECT_TRUE(
            session.taskStore().addTask(titles[i], priorities[i % 4], due, tags[i % 3], std::nullopt));
    }

    const QString habits[] = {QStringLiteral("Meditate"), QStringLiteral("Stretch"),
                              QStringLiteral("Journal"), QStringLiteral("Practice Spanish"),
                              QStringLiteral("No phone after 10 pm")};
    const HabitColor habitColors[] = {HabitColor::blue, HabitColor::green, HabitColor::orange,
                                      HabitColor::purple, HabitColor::red};
    for (int i = 0; i < 5; ++i) {
        Habit habit;
        habit.id = UuidText::create();
        habit.name = habits[i];
        habit.color = habitColors[i];
        habit.weeklyFrequencyGoal = 3 + i % 3;
        habit.sortOrder = i;
        habit.createdAt = now.addDays(-60);
        habit.updatedAt = now;
        EXPECT_TRUE(session.habitStore().createHabit(habit));
        for (int day = 1; day < 30; ++day) {
            if ((day + i) % (i + 2) != 0) {
                session.habitStore().toggleCompletion(habit, now.addDays(-day));
            }
        }
    }

    // Three sessions ended earlier on one day: today where it has had the room, else the evening
    // before (the tests keep New York time, whose day may have begun minutes ago), which the list
    // then shows as it does for a user who picked that day.
    const bool todayHasRoom = now.toLocalTime().time() >= QTime(5, 0);
    const QDateTime latestStart =
        todayHasRoom ? now.addSecs(-2 * 3600) : QDateTime(now.toLocalTime().date().addDays(-1), QTime(20, 0));
    FocusSessionRepository sessions(session.db());
    const QString sessionTitles[] = {QStringLiteral("Deep work: release"), QStringLiteral("Reading"),
                                     QStringLiteral("Inbox zero")};
    for (int i = 0; i < 3; ++i) {
        FocusSession focus = FocusSession::newSession(sessionTitles[i]);
        focus.startTime = latestStart.addSecs(-3600 * i);
        focus.duration = 1500 + 600 * i;
        focus.endTime = focus.startTime.addSecs(qint64(focus.duration));
        focus.updatedAt = now;
        EXPECT_TRUE(sessions.insert(focus));
    }
    session.focusSessionStore().loadSessions();
    if (!todayHasRoom) {
        session.focusSessionStore().setSelectedDate(latestStart);
    }
}

ComposedApp* g_app = nullptr;

// MARK: - The scenarios' checks

class ComposedAppTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        g_app = new ComposedApp();
        ASSERT_TRUE(g_app->signIn()) << "signed in against the local backend";
        g_app->seedDay();
        // Every list open, as a user who has opened them once finds them.
        for (CollapsibleSection* section : g_app->mainColumn()->sections()) {
            if (!section->isExpanded()) {
                section->toggle();
            }
        }
        QTest::qWait(300);
    }

    static void TearDownTestSuite()
    {
        delete g_app;
        g_app = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(g_app, nullptr);
        ASSERT_NE(g_app->user(), nullptr);
    }

    // Every Qt warning fails the running scenario (the shared test main installs the guard).
    void TearDown() override
    {
        // The next scenario starts from the dashboard on screen with nothing open.
        closeEverything();
    }

    ComposedApp& app() const { return *g_app; }

    static void closeEverything()
    {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        for (const QString& id : g_app->sidePanels().activeWindowIds()) {
            g_app->sidePanels().closePanel(id, false);
        }
        if (g_app->content() && g_app->content()->dashboard()->showSettings()) {
            g_app->content()->dashboard()->setShowSettings(false);
        }
        g_app->windows().setPanelState(PanelState::expanded);
        eventually([] { return g_app->windows().isPanelShown() && !g_app->windows().isAnimating(); });
        QTest::qWait(50);
    }

    // The rows the four lists show, each list with its card.
    struct ListRows
    {
        QString name;
        CollapsibleSection* card = nullptr;
        QList<QWidget*> rows;
    };

    template<typename Row> static QList<QWidget*> visibleRows(QWidget* list)
    {
        QList<QWidget*> rows;
        if (!list) {
            return rows;
        }
        for (Row* row : list->findChildren<Row*>()) {
            if (row->isVisibleTo(list->window()) && !row->size().isEmpty()) {
                rows.append(row);
            }
        }
        return rows;
    }

    QList<ListRows> lists() const
    {
        MainColumnView* column = app().mainColumn();
        const QList<CollapsibleSection*> sections = column->sections();
        return {
            {QStringLiteral("goals"), sections[0], visibleRows<GoalCardView>(sections[0]->content())},
            {QStringLiteral("habits"), sections[1], visibleRows<CompactHabitRow>(sections[1]->content())},
            {QStringLiteral("tasks"), sections[2], visibleRows<TaskRowView>(sections[2]->content())},
            {QStringLiteral("focus sessions"), sections[3],
             visibleRows<FocusSessionRowView>(sections[3]->content())},
        };
    }

    // Scrolls each row into view and probes the screen over it.
    void expectEveryRowDrawn(const QString& scenario)
    {
        QScrollArea* scroll = app().mainColumn()->scrollArea();
        for (const ListRows& list : lists()) {
            EXPECT_FALSE(list.rows.isEmpty())
                << scenario.toStdString() << ": the " << list.name.toStdString() << " list shows no row";
            for (QWidget* row : list.rows) {
                scroll->ensureWidgetVisible(row, 0, 0);
                QTest::qWait(60);
                const QRect shown = audit::visibleGlobalRect(row);
                ASSERT_FALSE(shown.isEmpty()) << audit::describe(row).toStdString();
                EXPECT_TRUE(drawnOnScreen(shown))
                    << scenario.toStdString() << ": nothing drawn over " << audit::describe(row).toStdString()
                    << " of the " << list.name.toStdString() << " list";
            }
        }
        scroll->ensureVisible(0, 0);
    }

    // The layout audit on a window: its widgets against its edges, its labels against their
    // text, its scroll areas against their content, its controls and popups.
    static void expectLaidOut(const QWidget& window, const QString& scenario)
    {
        expectNoFaults(audit::auditWindow(&window), scenario);
    }

    // Each open section as tall as its content wants, no blank gap and nothing cut, and its rows
    // apart from one another inside its card.
    void expectSectionsFollowContent(const QString& change)
    {
        for (const ListRows& list : lists()) {
            QWidget* content = list.card->content();
            ASSERT_NE(content, nullptr) << list.name.toStdString();
            const int width = content->width();
            const int wanted =
                content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
            EXPECT_NEAR(content->parentWidget()->height(), wanted, 1)
                << "after " << change.toStdString() << ": the " << list.name.toStdString()
                << " section's content shows " << content->parentWidget()->height() << " px of " << wanted;
            expectNoFaults(audit::rowsOverlappingOrCut(list.rows, list.card),
                           QStringLiteral("after ") + change);
        }
    }

    static int count(const QList<ListRows>& all, const QString& name)
    {
        for (const ListRows& list : all) {
            if (list.name == name) {
                return int(list.rows.size());
            }
        }
        return -1;
    }

    void openSidePanel(const SidePanelId& panel, const std::function<void()>& open)
    {
        open();
        ASSERT_TRUE(eventually([&] {
            SlidingPanelWindow* window = app().sidePanels().activeWindow(QString::fromLatin1(panel.id));
            return window && !window->isSliding() && serverWindow(*window).viewable;
        })) << panel.id;
    }

    SlidingPanelWindow* sidePanel(const SidePanelId& panel) const
    {
        return app().sidePanels().activeWindow(QString::fromLatin1(panel.id));
    }

    // The scroll area of a window that holds the widget.
    static QScrollArea* scrollAreaHolding(const QWidget* widget)
    {
        for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(parent->parentWidget());
                area && area->viewport() == parent) {
                return area;
            }
        }
        return nullptr;
    }

    // The scroll area that holds a side panel's form: the tallest of its window.
    static QScrollArea* formScrollArea(const QWidget* window)
    {
        QScrollArea* tallest = nullptr;
        for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
            if (!tallest || area->height() > tallest->height()) {
                tallest = area;
            }
        }
        return tallest;
    }

    // The lowest control of a scroll area's content: what a user scrolls down to reach.
    static QWidget* lastControl(const QScrollArea* area)
    {
        QWidget* last = nullptr;
        for (auto* button : area->widget()->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(area->window()) &&
                (!last || audit::globalRect(button).bottom() > audit::globalRect(last).bottom())) {
                last = button;
            }
        }
        return last;
    }

    // Turns the wheel down over the area with real X input until it scrolls no further.
    static void wheelToEnd(QScrollArea* area)
    {
        const QPoint over = area->viewport()->mapToGlobal(area->viewport()->rect().center());
        xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())});
        QScrollBar* bar = area->verticalScrollBar();
        for (int turn = 0; turn < 60 && bar->value() < bar->maximum(); ++turn) {
            xdotool({QStringLiteral("click"), QStringLiteral("5")});
            QTest::qWait(20);
        }
        eventually([bar] { return bar->value() == bar->maximum(); }, 1000);
    }

    // A side panel taller than its window: the wheel reaches its end, the kit's scroll bar shows
    // while it turns, and there the last widget shows whole. (The flash as a panel opens is timed
    // from before the opening, by ASidePanelThatOpensWithMoreThanItShowsFlashesItsScrollBar: on a
    // loaded machine the slide alone may outlast it.)
    void expectScrolledToItsEnd(const SidePanelId& panel, QWidget* last, const QString& scenario)
    {
        SlidingPanelWindow* window = sidePanel(panel);
        ASSERT_NE(window, nullptr) << scenario.toStdString();
        ASSERT_NE(last, nullptr) << scenario.toStdString();
        QScrollArea* area = scrollAreaHolding(last);
        ASSERT_NE(area, nullptr) << scenario.toStdString();
        ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << scenario.toStdString() << ": fits its panel";
        const OverlayScrollBar* bar = OverlayScrollBar::of(area);
        ASSERT_NE(bar, nullptr) << scenario.toStdString();

        wheelToEnd(area);
        EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum())
            << scenario.toStdString() << ": the wheel did not reach the end";
        EXPECT_TRUE(bar->isVisible()) << scenario.toStdString() << ": no scroll bar while the wheel turns";
        EXPECT_TRUE(drawnOnScreen(audit::visibleGlobalRect(bar)))
            << scenario.toStdString() << ": the scroll bar draws nothing";
        // At the end, the thumb lies above the panel's rounded bottom corner, inside the shape the
        // window takes on screen.
        const QRect thumb(bar->mapTo(window, bar->thumbRect().topLeft()), bar->thumbRect().size());
        const QRect wideThumb = thumb.adjusted(thumb.width() - OverlayScrollBar::kWideThumb, 0, 0, 0);
        EXPECT_TRUE(window->mask().isEmpty() || (QRegion(wideThumb) - window->mask()).isEmpty())
            << scenario.toStdString() << ": the thumb at " << wideThumb.x() << "," << wideThumb.y() << " "
            << wideThumb.width() << "x" << wideThumb.height() << " leaves the panel's rounded shape";
        screenshot(QStringLiteral("scrolled-to-end-") + QString::fromLatin1(panel.id) +
                       QStringLiteral("-bar-at-its-end"),
                   Moment::asItIs);
        QTest::qWait(100);
        const QRect whole = audit::globalRect(last);
        EXPECT_EQ(audit::visibleGlobalRect(last), whole)
            << scenario.toStdString() << ": " << audit::describe(last).toStdString() << " is cut";
        EXPECT_TRUE(audit::globalRect(window).contains(whole)) << scenario.toStdString();
        expectLaidOut(*window, scenario);
        const QString name = QStringLiteral("scrolled-to-end-") + QString::fromLatin1(panel.id);
        screenshot(name + QStringLiteral("-dark"));
        Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), false);
        screenshot(name + QStringLiteral("-light"));
        Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), true);
    }

    QString panelState() const
    {
        const ServerWindow server = serverWindow(app().panel());
        return QStringLiteral(
                   "state %1, shown %2, visible %3, minimised %4, animating %5, mapped %6 at %7,%8 %9x%10")
            .arg(int(app().windows().currentState()))
            .arg(app().windows().isPanelShown())
            .arg(app().panel().isVisible())
            .arg(app().panel().isMinimized())
            .arg(app().windows().isAnimating())
            .arg(server.viewable)
            .arg(server.geometry.x())
            .arg(server.geometry.y())
            .arg(server.geometry.width())
            .arg(server.geometry.height());
    }

    FocusSessionTimerOverlay* timerOverlay() const
    {
        return qobject_cast<FocusSessionTimerOverlay*>(app().timer().content());
    }

    // The timer window mapped, at the size its overlay asked for last, done moving.
    bool timerSettled(const QSize& size) const
    {
        const ServerWindow server = serverWindow(app().timer());
        return server.viewable && !app().timer().isAnimating() && server.geometry.size() == size;
    }

    static void clickOnScreen(const QPoint& at)
    {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }

    // A session on the first habit, whose one-minute goal the clock can pass, and its card opened
    // by a real click on the pill; true once the window has grown to the card.
    bool openCardOfAHabitSession()
    {
        const Habit habit = app().user()->habitStore().habits().first();
        app().user()->focusSessionStore().startSession(QStringLiteral("Write the release notes"), habit.id,
                                                       60);
        if (!eventually([&] { return timerSettled(TimerPanel::kCompactSize); })) {
            return false;
        }
        clickOnScreen(audit::globalRect(&app().timer()).center());
        // Grown to the card's size on the X server too: a loaded server may still show a size
        // between the pill's and the card's when the window's own animation has ended.
        return eventually([&] {
            const QRect shown = serverWindow(app().timer()).geometry;
            return timerOverlay()->isExpanded() && !app().timer().isAnimating() &&
                   shown.height() > TimerPanel::kCompactSize.height() && shown.size() == app().timer().size();
        });
    }

    // The card's task rows that its list shows: as many as fit, up to five, each whole inside the
    // list and the window on screen.
    void expectTaskRowsWhole(const QString& scenario) const
    {
        TimerCardView* card = timerOverlay() ? timerOverlay()->cardView() : nullptr;
        ASSERT_NE(card, nullptr) << scenario.toStdString() << ": the card is not open";
        const QList<SessionTaskRow*> rows = card->taskSection()->rows();
        ASSERT_FALSE(rows.isEmpty()) << scenario.toStdString();
        const QRect window = serverWindow(app().timer()).geometry;
        int whole = 0;
        for (SessionTaskRow* row : rows) {
            const QRect full = audit::globalRect(row);
            const QRect shown = audit::visibleGlobalRect(row);
            if (shown.isEmpty()) {
                continue;
            }
            EXPECT_EQ(shown, full) << scenario.toStdString() << ": " << audit::describe(row).toStdString()
                                   << " shows " << shown.height() << " px of " << full.height();
            EXPECT_TRUE(window.contains(full))
                << scenario.toStdString() << ": " << audit::describe(row).toStdString() << " past the window";
            EXPECT_TRUE(drawnOnScreen(shown))
                << scenario.toStdString() << ": nothing drawn over " << audit::describe(row).toStdString();
            ++whole;
        }
        EXPECT_EQ(whole, std::min(int(rows.size()), 5))
            << scenario.toStdString() << ": " << whole << " of " << rows.size() << " rows show";
    }

    // What the user sees: the panel where it belongs, mapped, on top of the app's other windows
    // but the timer.
    bool panelIsBack() const
    {
        const QRect expanded =
            WindowManager::panelFrame().intersected(QGuiApplication::primaryScreen()->geometry());
        return app().windows().isPanelShown() && !app().windows().isAnimating() &&
               serverWindow(app().panel()).viewable && serverWindow(app().panel()).geometry == expanded;
    }
};

} // namespace

// MARK: - Scenarios

TEST_F(ComposedAppTest, DashboardDarkDrawsEveryRowAndFitsThePanel)
{
    const QList<ListRows> all = lists();
    EXPECT_EQ(count(all, QStringLiteral("goals")), 3);
    EXPECT_EQ(count(all, QStringLiteral("habits")), 5);
    EXPECT_GE(count(all, QStringLiteral("tasks")), 10);
    EXPECT_EQ(count(all, QStringLiteral("focus sessions")), 3);
    expectEveryRowDrawn(QStringLiteral("dark"));
    expectLaidOut(app().panel(), QStringLiteral("dashboard dark"));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(serverWindow(app().panel()).geometry.bottom(), available.bottom())
        << "the panel ends above the bottom edge";
    screenshot(QStringLiteral("dashboard-dark"));
}

TEST_F(ComposedAppTest, DashboardLightDrawsEveryRow)
{
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), false);
    QTest::qWait(100);
    expectEveryRowDrawn(QStringLiteral("light"));
    screenshot(QStringLiteral("dashboard-light"));
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), true);
}

TEST_F(ComposedAppTest, SectionsFollowStoreChangesWithinOneTurn)
{
    UserSession& session = *app().user();
    expectSectionsFollowContent(QStringLiteral("nothing"));

    ASSERT_TRUE(session.goalStore().createGoal(QStringLiteral("Learn to sail"), std::nullopt,
                                               QStringLiteral("#5AC8FA"), std::nullopt));
    QCoreApplication::processEvents();
    expectSectionsFollowContent(QStringLiteral("a goal added"));
    EXPECT_EQ(count(lists(), QStringLiteral("goals")), 4);

    const AppTask first = session.taskStore().incompleteTasks().first();
    ASSERT_TRUE(session.taskStore().toggleCompletion(first.id));
    QCoreApplication::processEvents();
    expectSectionsFollowContent(QStringLiteral("a task completed"));

    const Habit last = session.habitStore().habits().last();
    ASSERT_TRUE(session.habitStore().deleteHabit(last));
    QCoreApplication::processEvents();
    expectSectionsFollowContent(QStringLiteral("a habit removed"));
    EXPECT_EQ(count(lists(), QStringLiteral("habits")), 4);

    const Goal goal = session.goalStore().goals().first();
    const AppTask task = session.taskStore().incompleteTasks().first();
    ASSERT_TRUE(session.taskStore().modifyTask(task.id, [&](AppTask& changed) { changed.goalId = goal.id; }));
    QCoreApplication::processEvents();
    expectSectionsFollowContent(QStringLiteral("a goal's first linked task"));

    QTest::qWait(200);
    expectEveryRowDrawn(QStringLiteral("after the changes"));
    screenshot(QStringLiteral("after-store-changes"));
}

TEST_F(ComposedAppTest, EverySidePanelFitsItsWindow)
{
    UserSession& session = *app().user();
    ContentView& content = *app().content();
    const Goal goal = session.goalStore().goals().first();
    const AppTask task = session.taskStore().tasks().first();
    const Habit habit = session.habitStore().habits().first();
    const FocusSession focus = session.focusSessionStore().sessions().first();
    struct Case
    {
        SidePanelId panel;
        std::function<void()> open;
    };
    const Case cases[] = {
        {SidePanels::addGoal, [&] { content.dashboard()->toggleAddGoalPanel(); }},
        {SidePanels::editGoal, [&] { content.showEditGoal(goal); }},
        {SidePanels::addTask, [&] { content.showAddTask(); }},
        {SidePanels::taskDetail, [&] { content.showTaskDetail(task); }},
        {SidePanels::taskFilter,
         [&] { content.showTaskFilter(app().mainColumn()->findChild<TasksSectionView*>()->filter()); }},
        {SidePanels::createHabit, [&] { content.showCreateHabit(); }},
        {SidePanels::habitDetail, [&] { content.showHabitDetail(habit); }},
        {SidePanels::sessionDetail, [&] { content.showFocusSessionDetail(focus); }},
        {SidePanels::focusFilter, [&] { content.showFocusFilter(); }},
        {SidePanels::startFocusSession, [&] { content.dashboard()->toggleStartFocusSessionPanel(); }},
        {SidePanels::analytics, [&] { content.showAnalytics(); }},
    };
    for (const Case& c : cases) {
        openSidePanel(c.panel, c.open);
        SlidingPanelWindow* window = sidePanel(c.panel);
        ASSERT_NE(window, nullptr) << c.panel.id;
        EXPECT_EQ(window->frame().width(), int(c.panel.width) - SlidingPanelWindowManager::kWidthInset);
        expectLaidOut(*window, QString::fromLatin1(c.panel.id));
        screenshot(QStringLiteral("side-panel-") + QString::fromLatin1(c.panel.id));
        closeEverything();
    }
}

TEST_F(ComposedAppTest, SettingsFitThePanel)
{
    app().content()->dashboard()->setShowSettings(true);
    QTest::qWait(200);
    expectLaidOut(app().panel(), QStringLiteral("settings"));
    screenshot(QStringLiteral("settings"));
}

TEST_F(ComposedAppTest, TimerWindowStaysAboveThePanelsWhileASessionRuns)
{
    FocusSessionStore& focus = app().user()->focusSessionStore();
    focus.startSession(QStringLiteral("Write the release notes"));
    ASSERT_TRUE(
        eventually([&] { return serverWindow(app().timer()).viewable && !app().timer().isAnimating(); }));
    // Starting a session slides the panel away; the user brings it back to pause or stop.
    app().windows().setPanelState(PanelState::expanded);
    ASSERT_TRUE(eventually([&] { return panelIsBack(); }));
    EXPECT_TRUE(eventually([&] { return isAbove(app().timer(), app().panel()); })) << "above the main panel";

    // A click into the panel makes the window manager raise it.
    const QPoint inPanel = app().panel().mapToGlobal(QPoint(200, 300));
    xdotool({QStringLiteral("mousemove"), QString::number(inPanel.x()), QString::number(inPanel.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(200);
    EXPECT_TRUE(eventually([&] { return isAbove(app().timer(), app().panel()); }))
        << "after a click into the panel";

    openSidePanel(SidePanels::analytics, [&] { app().content()->showAnalytics(); });
    EXPECT_TRUE(eventually([&] { return isAbove(app().timer(), *sidePanel(SidePanels::analytics)); }))
        << "above a side panel";
    app().sidePanels().closePanel(QStringLiteral("analytics"), false);
    expectLaidOut(app().panel(), QStringLiteral("running session"));
    expectLaidOut(app().timer(), QStringLiteral("timer window"));
    const QRect timerRect = audit::globalRect(&app().timer());
    EXPECT_TRUE(drawnOnScreen(timerRect));
    screenshot(QStringLiteral("running-session"));

    focus.stopSession();
    ASSERT_TRUE(eventually([&] { return !app().timer().isVisible(); }));
}

// The handle follows the panel's state: a minimised panel is away as a collapsed one is, and the
// handle waits at the screen's edge, not beside nothing, until its click brings the panel back.
TEST_F(ComposedAppTest, AfterAMinimiseNoHandleStaysWithoutItsPanel)
{
    HandlePanel& handle = *app().windows().handleWindow();
    xdotool({QStringLiteral("windowminimize"), QString::number(app().panel().winId())});
    ASSERT_TRUE(eventually([this] { return !serverWindow(app().panel()).viewable; }))
        << "not minimised; " << panelState().toStdString();
    EXPECT_TRUE(eventually([&handle] {
        const ServerWindow server = serverWindow(handle);
        return !server.viewable || server.geometry.x() == 0;
    })) << "the handle stays beside no panel at "
        << serverWindow(handle).geometry.x();
    EXPECT_EQ(app().windows().currentState(), PanelState::collapsed);
    screenshot(QStringLiteral("minimised"));

    clickOn(handle);
    EXPECT_TRUE(eventually([this] { return panelIsBack(); }))
        << "one click brings it back; " << panelState().toStdString();
    EXPECT_FALSE(app().panel().isMinimized());
}

// Turns the panel handle on or off as a user does: a real click on the settings' switch, which also
// shows or hides the handle's window. The settings stay open.
static void switchPanelHandle(bool show)
{
    DashboardView* dashboard = g_app->content()->dashboard();
    dashboard->setShowSettings(true);
    GreenSwitchToggle* toggle = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (auto* candidate : g_app->panel().findChildren<GreenSwitchToggle*>()) {
            if (candidate->accessibleName() == QStringLiteral("Show panel handle") &&
                candidate->isVisible()) {
                toggle = candidate;
            }
        }
        return toggle != nullptr;
    })) << "the settings show no \"Show panel handle\" switch";
    if (toggle->isChecked() != show) {
        for (QWidget* parent = toggle->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(parent)) {
                area->ensureWidgetVisible(toggle);
            }
        }
        QTest::qWait(100);
        clickOn(*toggle);
        // Off the panel, so that the screenshots show no row under the pointer.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        xdotool({QStringLiteral("mousemove"), QString::number(screen.right() - 10),
                 QString::number(screen.bottom() - 10)});
    }
    ASSERT_TRUE(eventually([&] {
        return toggle->isChecked() == show && WindowManager::isHandleEnabled() == show;
    })) << "the switch did not turn the handle "
        << (show ? "on" : "off");
    HandlePanel* handle = g_app->windows().handleWindow();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(eventually([&] { return serverWindow(*handle).viewable == show; }))
        << "the handle's window is " << (show ? "hidden" : "still shown");
}

// Without a compositor the panel's window takes the views' shape: its leading 16 px and three
// corners show the desktop, and the top-right corner where the handle sits is square while it does.
TEST_F(ComposedAppTest, MainPanelCornersAreRoundedOnScreen)
{
    // Light, so that the panel stands apart from the X server's black desktop.
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), false);
    const QColor panel = Theme::resolve(Theme::kPanelBackground, Appearance::light);
    const auto isPanel = [&panel](const QColor& pixel) {
        return std::abs(pixel.red() - panel.red()) + std::abs(pixel.green() - panel.green()) +
                   std::abs(pixel.blue() - panel.blue()) <
               24;
    };
    const QRect frame = WindowManager::panelFrame();
    const int left = frame.left() + 16;
    const int right = frame.right();
    const int top = frame.top();
    const int bottom = frame.bottom();
    const int middle = frame.center().y();
    const struct
    {
        const char* name;
        bool settings;
        bool showHandle;
    } cases[] = {
        {"dashboard", false, true},
        {"dashboard without the handle", false, false},
        {"settings", true, true},
        {"settings without the handle", true, false},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(switchPanelHandle(c.showHandle)) << c.name;
        app().content()->dashboard()->setShowSettings(c.settings);
        const QImage screen = settledScreen();
        const auto at = [&screen](int x, int y) { return screen.pixelColor(x, y); };
        EXPECT_TRUE(isPanel(at(left + 2, middle))) << c.name << ": inside its leading edge";
        EXPECT_FALSE(isPanel(at(left - 2, middle))) << c.name << ": the leading padding";
        EXPECT_FALSE(isPanel(at(left, top))) << c.name << ": top-left";
        EXPECT_FALSE(isPanel(at(left, bottom))) << c.name << ": bottom-left";
        EXPECT_FALSE(isPanel(at(right, bottom))) << c.name << ": bottom-right";
        EXPECT_EQ(isPanel(at(right, top)), c.showHandle) << c.name << ": top-right";
        EXPECT_TRUE(isPanel(at(left + 12, top + 12))) << c.name << ": inside the top-left arc";
        screenshot(QStringLiteral("corners-") + QString::fromLatin1(c.name).replace(QLatin1Char(' '), '-'));
    }
    ASSERT_NO_FATAL_FAILURE(switchPanelHandle(true));
    app().content()->dashboard()->setShowSettings(false);
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), true);
}

// A popup holds the pointer: the click that closes it must not be lost on its way to the button.
TEST_F(ComposedAppTest, OneClickOnAddTaskAfterPickingADueDateSavesTheTask)
{
    openSidePanel(SidePanels::addTask, [this] { app().content()->showAddTask(); });
    auto* sheet = sidePanel(SidePanels::addTask)->findChild<AddTaskSheet*>();
    ASSERT_NE(sheet, nullptr);
    const QString title = QStringLiteral("Pick up the parcel");
    sheet->titleField()->setText(title);

    clickOn(*sheet->dueDatePicker());
    ASSERT_TRUE(eventually([sheet] { return sheet->dueDatePicker()->popover() != nullptr; }));
    DatePickerPopover* popover = sheet->dueDatePicker()->popover();
    ASSERT_TRUE(eventually([popover] { return serverWindow(*popover).viewable; }));
    DatePickerDayCell* day = nullptr;
    for (DatePickerDayCell* cell : popover->dayCells()) {
        if (cell->entry().isCurrentMonth && !cell->isToday()) {
            day = cell;
        }
    }
    ASSERT_NE(day, nullptr);
    const QDate picked = day->entry().date;
    clickOn(*day);
    ASSERT_TRUE(eventually([sheet, picked] {
        const std::optional<QDateTime> date = sheet->dueDatePicker()->date();
        return date && date->toLocalTime().date() == picked;
    })) << "the day was picked";
    screenshot(QStringLiteral("add-task-date-picked"));

    clickOn(*sheet->addButton());
    const auto saved = [this, &title] {
        for (const AppTask& task : app().user()->taskStore().tasks()) {
            if (task.title == title) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(eventually(saved)) << "the first click saved the task";
    EXPECT_TRUE(eventually([this] { return sidePanel(SidePanels::addTask) == nullptr; }))
        << "and closed the panel";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Every state a user can leave the panel in, left by the shortcut and by the handle.
TEST_F(ComposedAppTest, ShortcutAndHandleBringThePanelBackFromEveryState)
{
    const auto pressShortcut = [] { xdotool({QStringLiteral("key"), QStringLiteral("super+backslash")}); };
    const auto clickHandle = [this] {
        const QPoint centre = audit::globalRect(app().windows().handleWindow()).center();
        xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    };
    QProcess other;
    QString otherId;
    struct State
    {
        const char* name;
        std::function<void()> leave;
        // Presses until the panel should be back: the first hides it where it showed.
        int presses;
        int pauseMs;
        // The window manager stopped from before leaving to after the last press: one too busy to
        // answer maps and moves none of the windows it manages, and the panel shows once it runs.
        bool windowManagerBusy = false;
    };
    const State states[] = {
        {"mid-slide", [this] { app().windows().setPanelState(PanelState::collapsed); }, 1, 0},
        {"popup open",
         [this] {
             QWidget* row = lists().first().rows.first();
             const QPoint at = row->mapToGlobal(QPoint(row->width() / 2, row->height() / 2));
             xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                      QStringLiteral("click"), QStringLiteral("3")});
             ASSERT_TRUE(eventually([] { return QApplication::activePopupWidget() != nullptr; }));
         },
         2, 400},
        {"side panel open, pressed twice within 0.2 s",
         [this] { openSidePanel(SidePanels::addTask, [this] { app().content()->showAddTask(); }); }, 2, 100},
        {"dialog open",
         [this] {
             openSidePanel(SidePanels::editGoal, [this] {
                 app().content()->showEditGoal(app().user()->goalStore().goals().first());
             });
             auto* sheet = sidePanel(SidePanels::editGoal)->findChild<EditGoalSheet*>();
             ASSERT_NE(sheet, nullptr);
             sheet->showDeleteConfirmation();
             ASSERT_TRUE(eventually([sheet] {
                 return sheet->deleteConfirmation() && serverWindow(*sheet->deleteConfirmation()).viewable;
             }));
         },
         2, 500},
        {"focus in another window",
         [&other, &otherId] {
             if (other.state() == QProcess::NotRunning) {
                 otherId = test::X11Server::startOtherWindow(other);
                 ASSERT_FALSE(otherId.isEmpty());
             }
             test::X11Server::activate(otherId);
         },
         2, 500},
        {"hidden by show-desktop",
         [this] {
             xdotool({QStringLiteral("key"), QStringLiteral("super+d")});
             // The window manager hides the panel in its own time; a press before that would be
             // answered before the desktop is shown at all.
             ASSERT_TRUE(eventually([this] { return !serverWindow(app().panel()).viewable; }))
                 << "show-desktop did not hide the panel; " << panelState().toStdString();
         },
         1, 0},
        {"while the window manager is busy", [] {}, 2, 500, true},
        {"1 px on screen and unmapped while the window manager is busy",
         [this] {
             // The last step of a slide out leaves the window 1 px wide at the edge, then unmaps it.
             const QRect expanded = WindowManager::panelFrame();
             app().panel().setFrame(expanded.translated(-expanded.right(), 0));
             app().windows().setPanelState(PanelState::collapsed);
             ASSERT_TRUE(eventually([this] {
                 return !app().windows().isAnimating() && !serverWindow(app().panel()).viewable;
             })) << panelState().toStdString();
         },
         1, 0, true},
    };
    for (const bool byShortcut : {true, false}) {
        for (const State& state : states) {
            const bool showDesktop = state.name == std::string("hidden by show-desktop");
            if (showDesktop && !byShortcut) {
                continue; // show-desktop hides the handle too
            }
            const std::string name = std::string(state.name) + (byShortcut ? " (shortcut)" : " (handle)");
            ASSERT_TRUE(eventually([&] { return panelIsBack(); }))
                << name << ": not on screen before; " << panelState().toStdString();
            std::optional<test::X11Server::StoppedWindowManager> busy;
            if (state.windowManagerBusy) {
                busy.emplace();
                ASSERT_TRUE(busy->isStopped()) << "with-xvfb.sh names the window manager's process";
            }
            state.leave();
            for (int press = 0; press < state.presses; ++press) {
                if (press > 0) {
                    QTest::qWait(state.pauseMs);
                }
                byShortcut ? pressShortcut() : clickHandle();
            }
            // Every press has arrived and a slide it started has ended.
            QTest::qWait(WindowManager::kAnimationDurationMs + 200);
            if (busy) {
                EXPECT_FALSE(serverWindow(app().panel()).viewable)
                    << name << ": mapped while the window manager was stopped";
                busy->resume();
            }
            EXPECT_TRUE(eventually([&] { return panelIsBack(); }, busy ? 15000 : 5000))
                << name << ": the panel did not come back; " << panelState().toStdString();
            closeEverything();
        }
    }
    other.kill();
    other.waitForFinished();
}

TEST_F(ComposedAppTest, ShowingThePanelPullsAnotherDevicesChanges)
{
    test::SyncDevice otherDevice(app().account);
    otherDevice.saveTask(test::SyncDevice::newTask(QStringLiteral("Added on the laptop")));
    otherDevice.sync();
    const auto arrived = [&] {
        for (const AppTask& task : app().user()->taskStore().tasks()) {
            if (task.title == QLatin1String("Added on the laptop")) {
                return true;
            }
        }
        return false;
    };

    app().windows().setPanelState(PanelState::collapsed);
    ASSERT_TRUE(eventually([&] { return !app().windows().isAnimating(); }));
    QTest::qWait(500);
    EXPECT_FALSE(arrived()) << "nothing pulls while the panel is away";
    // Past the minute that holds back a sync after the one of becoming active at start-up.
    app().clock->advanceSeconds(AppDelegate::kPanelShownSyncIntervalSeconds);

    xdotool({QStringLiteral("key"), QStringLiteral("super+backslash")});
    EXPECT_TRUE(eventually(arrived, 10000)) << "the row arrives once the panel shows";
}

// The side panels in their fullest states are taller than the 643 px a side panel has on a 900-px
// screen: each is turned to its end with the wheel, as a user does.
TEST_F(ComposedAppTest, TaskDetailsWithAProjectTagScrollToTheirLastButton)
{
    std::optional<AppTask> tagged;
    for (const AppTask& task : app().user()->taskStore().incompleteTasks()) {
        if (task.projectTag) {
            tagged = task;
            break;
        }
    }
    ASSERT_TRUE(tagged) << "a seeded task with a project tag";
    openSidePanel(SidePanels::taskDetail, [&] { app().content()->showTaskDetail(*tagged); });
    expectScrolledToItsEnd(SidePanels::taskDetail,
                           lastControl(formScrollArea(sidePanel(SidePanels::taskDetail))),
                           QStringLiteral("task details with a project tag"));
}

TEST_F(ComposedAppTest, SessionSummaryWithFiveEventsScrollsToItsLastButton)
{
    FocusSession focus = app().user()->focusSessionStore().sessions().first();
    using Type = FocusSessionEvent::EventType;
    const std::pair<Type, std::optional<FocusSessionEvent::Metadata>> events[] = {
        {Type::sessionStarted, std::nullopt},
        {Type::distractingAppOpened,
         FocusSessionEvent::Metadata{{QStringLiteral("app"), QStringLiteral("Firefox")}}},
        {Type::taskCompleted,
         FocusSessionEvent::Metadata{{QStringLiteral("title"), QStringLiteral("Write the release notes")}}},
        {Type::milestone30Min, std::nullopt},
        {Type::sessionEnded, std::nullopt},
    };
    // Linked to a habit, whose result shows above the timeline.
    focus.habitId = app().user()->habitStore().habits().first().id;
    focus.events.clear();
    for (const auto& [type, metadata] : events) {
        focus.events.append(FocusSessionEvent{
            QUuid::createUuid(), focus.startTime.addSecs(300 * focus.events.size()), type, metadata});
    }
    openSidePanel(SidePanels::sessionDetail, [&] { app().content()->showFocusSessionDetail(focus); });
    expectScrolledToItsEnd(SidePanels::sessionDetail,
                           lastControl(formScrollArea(sidePanel(SidePanels::sessionDetail))),
                           QStringLiteral("session summary with five timeline events"));
}

TEST_F(ComposedAppTest, EditGoalWithFourLinkedTasksScrollsToTheLastTask)
{
    UserSession& session = *app().user();
    const Goal goal = session.goalStore().goals().first();
    const QList<AppTask> open = session.taskStore().incompleteTasks();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(
            session.taskStore().modifyTask(open[i].id, [&](AppTask& task) { task.goalId = goal.id; }));
    }
    openSidePanel(SidePanels::editGoal, [&] { app().content()->showEditGoal(goal); });
    auto* sheet = sidePanel(SidePanels::editGoal)->findChild<EditGoalSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(sheet->linkedTaskRows().size(), 4);
    expectScrolledToItsEnd(SidePanels::editGoal, sheet->linkedTaskRows().last(),
                           QStringLiteral("edit goal with four linked tasks"));
}

TEST_F(ComposedAppTest, TaskFilterScrollsToItsDoneButton)
{
    TaskFilterState filter;
    openSidePanel(SidePanels::taskFilter, [&] { app().content()->showTaskFilter(&filter); });
    expectScrolledToItsEnd(SidePanels::taskFilter,
                           lastControl(formScrollArea(sidePanel(SidePanels::taskFilter))),
                           QStringLiteral("task filter"));
}

// The goal picker opens with a real click as the kit's popups do: below its button, lined up with it,
// rounded and outlined.
TEST_F(ComposedAppTest, GoalPickerOpensLinedUpWithItsButton)
{
    openSidePanel(SidePanels::addTask, [this] { app().content()->showAddTask(); });
    auto* sheet = sidePanel(SidePanels::addTask)->findChild<AddTaskSheet*>();
    ASSERT_NE(sheet, nullptr);
    GoalPickerButton* button = sheet->goalPicker();
    const QPoint centre = audit::globalRect(button).center();
    xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(eventually([button] { return button->picker() && button->picker()->isVisible(); }));
    GoalPickerView* picker = button->picker();
    ASSERT_TRUE(eventually([picker] { return serverWindow(*picker).viewable; }));
    expectNoFaults(audit::popupsAwayFromAnchors(sidePanel(SidePanels::addTask)),
                   QStringLiteral("goal picker"));
    const QRect list = serverWindow(*picker).geometry;
    EXPECT_EQ(list.left() + PopupSurface::shadowMargins().left(), audit::globalRect(button).left())
        << "on the X server, lined up with its button";
    EXPECT_GT(list.top(), audit::globalRect(button).bottom());
    screenshot(QStringLiteral("goal-picker-open-dark"));
}

// MARK: - Popups on the kit's surface

namespace {

bool nearColor(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// On the X server, in the current appearance: in dark the body's outline where the kit paints it
// and apart from the body's fill, in light the shadow under the body, darker than the panel it
// falls on; and the body a gap from the anchor, the popup placed as the audit wants it.
void expectPopupSurfaceOnScreen(const AnchoredPopup& popup, const QWidget& window, const QString& scenario)
{
    const QRect frame = serverWindow(popup).geometry;
    QImage painted(frame.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&painted);
    PopupSurface::paint(painter, QRect(QPoint(0, 0), frame.size()));
    painter.end();
    const QRect body = PopupSurface::bodyRect(QRect(QPoint(0, 0), frame.size()));
    const bool dark = currentAppearance() == Appearance::dark;
    const QPoint probe =
        dark ? QPoint(body.left(), body.center().y()) : QPoint(body.center().x(), body.bottom() + 2);
    const QColor expected = painted.pixelColor(probe);
    const auto shown = [&] { return grabScreen(frame).pixelColor(probe); };
    EXPECT_TRUE(eventually([&] { return nearColor(shown(), expected, 8); }))
        << scenario.toStdString() << ": " << shown().name().toStdString()
        << " on screen where the kit paints " << expected.name().toStdString();
    if (dark) {
        EXPECT_GE(Theme::contrastRatio(shown(), Theme::resolve(Theme::kCardFill)), 1.8)
            << scenario.toStdString() << ": the outline is lost on the body";
    } else {
        EXPECT_LE(shown().lightness() + 16, Theme::resolve(Theme::kPanelBackground).lightness())
            << scenario.toStdString() << ": no shadow under the body";
    }
    expectNoFaults(audit::popupsAwayFromAnchors(&window), scenario);
    ASSERT_NE(popup.anchor(), nullptr);
    const QRect anchor = audit::globalRect(popup.anchor());
    const QRect shownBody = PopupSurface::bodyRect(frame);
    if (popup.opensBelow()) {
        EXPECT_EQ(shownBody.top(), anchor.bottom() + 1 + AnchoredPopup::kGap)
            << scenario.toStdString() << ": the body hangs a gap below its anchor";
    } else {
        EXPECT_EQ(shownBody.bottom(), anchor.top() - 1 - AnchoredPopup::kGap)
            << scenario.toStdString() << ": the body stands a gap above its anchor";
    }
}

void setDarkAppearance(bool dark)
{
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), dark);
}

// The open popup in dark, then in light, with a screenshot of each; dark again after.
void expectPopupSurfaceInBothAppearances(const AnchoredPopup& popup, const QWidget& window,
                                         const QString& name)
{
    for (const bool dark : {true, false}) {
        setDarkAppearance(dark);
        const QString scenario = name + QString::fromLatin1(dark ? "-dark" : "-light");
        expectPopupSurfaceOnScreen(popup, window, scenario);
        screenshot(scenario);
    }
    setDarkAppearance(true);
}

} // namespace

// The calendar popover lies over the form's fields: as every popup of the kit, a rounded body
// outlined and shadowed, so that it stands apart from what it covers.
TEST_F(ComposedAppTest, DatePopoverShowsThePopupSurfaceBelowItsField)
{
    openSidePanel(SidePanels::addTask, [this] { app().content()->showAddTask(); });
    auto* sheet = sidePanel(SidePanels::addTask)->findChild<AddTaskSheet*>();
    ASSERT_NE(sheet, nullptr);
    const auto opened = [sheet] { return sheet->dueDatePicker()->popover() != nullptr; };
    clickOn(*sheet->dueDatePicker());
    // A panel that has just slid in may not take the first click on a loaded machine; the user
    // clicks again.
    if (!eventually(opened, 2000) && !opened()) {
        clickOn(*sheet->dueDatePicker());
    }
    ASSERT_TRUE(eventually(opened));
    DatePickerPopover* popover = sheet->dueDatePicker()->popover();
    ASSERT_TRUE(eventually([popover] { return serverWindow(*popover).viewable; }));
    expectPopupSurfaceInBothAppearances(*popover, *sidePanel(SidePanels::addTask),
                                        QStringLiteral("date-popover"));
}

TEST_F(ComposedAppTest, MomentumExplainerShowsThePopupSurfaceBelowItsInfoButton)
{
    openSidePanel(SidePanels::analytics, [this] { app().content()->showAnalytics(); });
    auto* today = sidePanel(SidePanels::analytics)->findChild<DailyMomentumSection*>();
    ASSERT_NE(today, nullptr);
    clickOn(*today->infoButton());
    ASSERT_TRUE(eventually([today] { return today->isExplainerShown(); }));
    ExplainerPopover* popover = today->explainer();
    ASSERT_TRUE(eventually([popover] { return serverWindow(*popover).viewable; }));
    expectPopupSurfaceInBothAppearances(*popover, *sidePanel(SidePanels::analytics),
                                        QStringLiteral("momentum-explainer"));
}

TEST_F(ComposedAppTest, TimerCardShowsEveryTaskRowWholePausedWarnedAndPastTheHabitGoal)
{
    FocusSessionStore& focus = app().user()->focusSessionStore();
    ASSERT_TRUE(openCardOfAHabitSession());
    const QSize plain = serverWindow(app().timer()).geometry.size();
    expectTaskRowsWhole(QStringLiteral("timer card"));

    struct Case
    {
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
        int extraHeight;
    };
    const Case cases[] = {
        {"paused", [&] { focus.pauseSession(); }, [&] { focus.resumeSession(); },
         TimerCardView::kPausedLineRoom},
        {"warned",
         [&] { focus.setDistractionState(DistractionState::warning(QStringLiteral("Discord"), 4)); },
         [&] { focus.setDistractionState(DistractionState::clear()); }, TimerCardView::kBannerRoom},
        // The goal banner stays for the rest of the session.
        {"goal-reached",
         [&] {
             app().clock->advanceSeconds(120);
             focus.handleTimerTick();
         },
         [] {}, TimerCardView::kBannerRoom},
    };
    for (const Case& c : cases) {
        const QString scenario = QStringLiteral("timer card ") + QString::fromLatin1(c.name);
        c.enter();
        const QSize grown = plain + QSize(0, c.extraHeight);
        EXPECT_TRUE(eventually([&] { return timerSettled(grown); }))
            << scenario.toStdString() << ": the window is " << serverWindow(app().timer()).geometry.height()
            << " px high, not " << grown.height();
        QTest::qWait(100);
        expectTaskRowsWhole(scenario);
        expectLaidOut(app().timer(), scenario);
        screenshot(QStringLiteral("timer-card-") + QString::fromLatin1(c.name));
        c.leave();
    }
    focus.stopSession();
    ASSERT_TRUE(eventually([&] { return !app().timer().isVisible(); }));
}

TEST_F(ComposedAppTest, TimerShrinksToItsDotAwayFromThePointer)
{
    FocusSessionStore& focus = app().user()->focusSessionStore();
    // The pointer rests far from where the pill shows, which then shrinks after five idle
    // seconds. Moved first: a pill shown under the pointer hears of it late on a loaded machine,
    // and that counts as the latest interaction.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
             QString::number(screen.center().y())});
    focus.startSession(QStringLiteral("Read the design notes"));
    ASSERT_TRUE(eventually([&] { return timerSettled(TimerPanel::kCompactSize); }));
    ASSERT_TRUE(eventually([&] { return !timerOverlay()->isHovered(); }));
    app().clock->advanceSeconds(6);
    focus.handleTimerTick();
    const QSize dot = FocusSessionTimerOverlay::windowSize(FocusSessionTimerOverlay::DisplayState::dot, 0);
    ASSERT_TRUE(eventually([&] { return timerSettled(dot); }))
        << "the pill did not become the dot; " << int(timerOverlay()->displayState());
    struct Case
    {
        const char* name;
        bool paused;
        bool dark;
    };
    const Case cases[] = {{"timer-dot", false, true},
                          {"timer-dot-paused", true, true},
                          {"timer-dot-paused-light", true, false}};
    for (const Case& c : cases) {
        if (c.paused && !focus.currentSession()->isPaused) {
            focus.pauseSession();
        }
        Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), c.dark);
        // The 10 px dot in its colour at the centre, nothing of the pill's text.
        const auto centre = [&] {
            const QImage shot = grabScreen(serverWindow(app().timer()).geometry);
            return shot.pixelColor(shot.rect().center());
        };
        const QColor expected = Theme::resolve(c.paused ? Theme::kDangerRed : Theme::kGreen);
        const auto showsExpected = [&] {
            const QColor shown = centre();
            return std::abs(shown.red() - expected.red()) <= 12 &&
                   std::abs(shown.green() - expected.green()) <= 12 &&
                   std::abs(shown.blue() - expected.blue()) <= 12;
        };
        EXPECT_TRUE(eventually(showsExpected))
            << c.name << ": the centre shows " << centre().name().toStdString() << ", not "
            << expected.name().toStdString();
        EXPECT_EQ(timerOverlay()->displayState(), FocusSessionTimerOverlay::DisplayState::dot) << c.name;
        screenshot(QString::fromLatin1(c.name));
    }
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), true);
    focus.stopSession();
    ASSERT_TRUE(eventually([&] { return !app().timer().isVisible(); }));
}

// MARK: - Overlay scroll bars

namespace {

// One notch of the wheel under the pointer: down (towards the end) or up.
void turnWheel(bool down)
{
    xdotool({QStringLiteral("click"), down ? QStringLiteral("5") : QStringLiteral("4")});
}

// A session an earlier scenario stopped opens its summary a moment later: let it come, and close
// it, so that it does not take the place of the panel a scenario opens.
void settleEarlierScenarios()
{
    eventually([] { return !g_app->windows().hasOnExpandCompleted(); }, 3000);
    if (g_app->user()->focusSessionStore().showSessionSummary()) {
        g_app->user()->focusSessionStore().setShowSessionSummary(false);
    }
    for (const QString& id : g_app->sidePanels().activeWindowIds()) {
        g_app->sidePanels().closePanel(id, false);
    }
    QTest::qWait(50);
}

// Hidden, and gone from the screen: no pixel of it in its strip.
bool restsHidden(const OverlayScrollBar* bar)
{
    return eventually(
        [bar] { return !bar->isVisible() && !audit::drawsSomething(grabScreen(audit::globalRect(bar))); },
        2 * OverlayScrollBar::kFlashMs + 1000);
}

// Opens every list of the dashboard (leaving the settings builds the column anew, two of them
// closed) and returns the main column's scroll area at its top, once the seeded day fills more than
// it shows; null when it does not.
QScrollArea* openEveryList(MainColumnView* column)
{
    for (CollapsibleSection* section : column->sections()) {
        if (!section->isExpanded()) {
            section->toggle();
        }
    }
    QScrollArea* scroll = column->scrollArea();
    QScrollBar* position = scroll->verticalScrollBar();
    if (!eventually([position] { return position->maximum() > 0; })) {
        ADD_FAILURE() << "the seeded day with every list open fills no more than the panel: "
                      << scroll->height() << " px for " << scroll->widget()->height();
        return nullptr;
    }
    position->setValue(0);
    return scroll;
}

// Records, from its making on, each kit scroll bar that shows: how long it stays, and whether the
// screen showed it meanwhile (probed every 50 ms while it is shown, whatever the test waits for).
class ScrollBarShows : public QObject
{
public:
    struct Showing
    {
        QPointer<OverlayScrollBar> bar;
        QElapsedTimer since;
        qint64 shownMs = -1;
        bool onScreen = false;
    };

    ScrollBarShows()
    {
        qApp->installEventFilter(this);
        connect(&m_probe, &QTimer::timeout, this, [this] { probe(); });
        m_probe.start(50);
    }

    ~ScrollBarShows() override { qApp->removeEventFilter(this); }

    // Its first showing since the record began, if any.
    const Showing* first(const OverlayScrollBar* bar) const
    {
        const auto found = std::find_if(m_shows.begin(), m_shows.end(),
                                        [bar](const Showing& showing) { return showing.bar == bar; });
        return found == m_shows.end() ? nullptr : &*found;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* bar = qobject_cast<OverlayScrollBar*>(watched);
        if (bar && event->type() == QEvent::Show && !first(bar)) {
            m_shows.push_back(Showing{bar, {}, -1, false});
            m_shows.back().since.start();
        } else if (bar && event->type() == QEvent::Hide) {
            for (Showing& showing : m_shows) {
                if (showing.bar == bar && showing.shownMs < 0) {
                    showing.shownMs = showing.since.elapsed();
                }
            }
        }
        return false;
    }

private:
    void probe()
    {
        for (Showing& showing : m_shows) {
            if (showing.bar && showing.bar->isVisible() && showing.shownMs < 0 && !showing.onScreen) {
                showing.onScreen = audit::drawsSomething(grabScreen(audit::globalRect(showing.bar)));
            }
        }
    }

    std::vector<Showing> m_shows;
    QTimer m_probe;
};

} // namespace

// The dashboard's list: no bar at rest; the bar beside the cards while the pointer moves over the
// list or the wheel turns, gone a moment after. A user who reaches for the faded bar finds it: the
// pointer, resting over the list until the bar has gone, moves onto the bar's strip, where the bar
// shows wide and stays, and a drag of its thumb scrolls the list.
TEST_F(ComposedAppTest, TheListsScrollBarRestsHiddenShowsForThePointerAndTheWheelAndDrags)
{
    settleEarlierScenarios();
    QScrollArea* scroll = openEveryList(app().mainColumn());
    ASSERT_NE(scroll, nullptr);
    QScrollBar* position = scroll->verticalScrollBar();
    const OverlayScrollBar* bar = OverlayScrollBar::of(scroll);
    ASSERT_NE(bar, nullptr);
    movePointerTo(awayFromTheWindows());
    EXPECT_TRUE(restsHidden(bar)) << "at rest, with the pointer away";

    // The pointer's coming over the list shows the bar; left there, it goes.
    const QPoint overTheList = scroll->viewport()->mapToGlobal(scroll->viewport()->rect().center());
    movePointerTo(overTheList);
    EXPECT_TRUE(eventually([bar] { return bar->isVisible(); })) << "the pointer came over the list";
    EXPECT_TRUE(restsHidden(bar)) << "and rested there";

    turnWheel(true);
    EXPECT_TRUE(eventually([position] { return position->value() > 0; })) << "the wheel scrolls the list";
    EXPECT_TRUE(bar->isVisible()) << "the bar shows while it scrolls";
    EXPECT_TRUE(drawnOnScreen(audit::globalRect(bar))) << "and the screen shows it";
    EXPECT_FALSE(audit::globalRect(bar).intersects(audit::globalRect(app().mainColumn()->sections().first())))
        << "beside the cards, not over them";
    screenshot(QStringLiteral("main-column-scrolling"), Moment::asItIs);
    EXPECT_TRUE(restsHidden(bar)) << "gone a moment after the last turn, the pointer still over the list";

    position->setValue(0);
    ASSERT_TRUE(restsHidden(bar));
    const QRect strip = audit::globalRect(bar);
    const QPoint onThumb(strip.center().x(), strip.top() + bar->thumbRect().center().y());
    movePointerTo(onThumb);
    EXPECT_TRUE(eventually([bar] { return bar->isVisible(); })) << "the pointer on the strip shows the bar";
    EXPECT_EQ(bar->thumbRect().width(), OverlayScrollBar::kWideThumb) << "wide under the pointer";
    EXPECT_TRUE(drawnOnScreen(strip)) << "and the screen shows it";
    QTest::qWait(OverlayScrollBar::kFlashMs);
    EXPECT_TRUE(bar->isVisible()) << "it stays while the pointer is on it";
    screenshot(QStringLiteral("main-column-bar-under-the-pointer"), Moment::asItIs);

    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    movePointerTo(onThumb + QPoint(0, 4));
    movePointerTo(onThumb + QPoint(0, strip.height() / 3));
    EXPECT_TRUE(eventually([position] { return position->value() > 0; }))
        << "dragging the thumb scrolls the list";
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(bar->isVisible()) << "the bar is still there as the drag ends under the pointer";

    movePointerTo(awayFromTheWindows());
    EXPECT_TRUE(restsHidden(bar)) << "left, it goes";
    position->setValue(0);
}

// A chip row that fits hands a turn of the wheel over it on to the sheet around it: with many presets
// the start sheet is taller than its panel, and the wheel over the app-group row, whose chips fit,
// scrolls the sheet.
TEST_F(ComposedAppTest, TheWheelOverAChipRowThatFitsScrollsTheSheet)
{
    settleEarlierScenarios();
    FocusSessionPresetStore& presets = app().user()->focusSessionPresetStore();
    QSet<QUuid> before;
    for (const FocusSessionPreset& preset : presets.presets()) {
        before.insert(preset.id);
    }
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(presets.savePreset(QStringLiteral("Preset %1").arg(i + 1)));
    }
    openSidePanel(SidePanels::startFocusSession,
                  [&] { app().content()->dashboard()->toggleStartFocusSessionPanel(); });
    SlidingPanelWindow* window = sidePanel(SidePanels::startFocusSession);
    ASSERT_NE(window, nullptr);
    QScrollArea* sheet = formScrollArea(window);
    ASSERT_NE(sheet, nullptr);
    QScrollBar* position = sheet->verticalScrollBar();
    ASSERT_TRUE(eventually([position] { return position->maximum() > 0; }))
        << "sixty presets make the sheet taller than its panel";
    SidewaysRow* fitting = nullptr;
    for (SidewaysRow* row : window->findChildren<SidewaysRow*>()) {
        if (row->isVisible() && row->horizontalScrollBar()->maximum() == 0) {
            fitting = row;
        }
    }
    ASSERT_NE(fitting, nullptr) << "no chip row that fits";
    sheet->ensureWidgetVisible(fitting);
    QTest::qWait(100);
    const int start = position->value();
    const bool down = start < position->maximum();
    movePointerTo(fitting->viewport()->mapToGlobal(fitting->viewport()->rect().center()));
    turnWheel(down);
    EXPECT_TRUE(eventually([&] { return down ? position->value() > start : position->value() < start; }))
        << "the wheel over the row that fits scrolls the sheet, from " << start;

    // A copy: each deletion replaces the store's list.
    const QList<FocusSessionPreset> added = presets.presets();
    for (const FocusSessionPreset& preset : added) {
        if (!before.contains(preset.id)) {
            presets.deletePreset(preset.id);
        }
    }
}

// The task filter, taller than its panel, says so as it opens: its bar flashes for about 1.5 s,
// then rests hidden.
TEST_F(ComposedAppTest, ASidePanelThatOpensWithMoreThanItShowsFlashesItsScrollBar)
{
    settleEarlierScenarios();
    movePointerTo(awayFromTheWindows());
    ScrollBarShows shows;
    TaskFilterState filter;
    openSidePanel(SidePanels::taskFilter, [&] { app().content()->showTaskFilter(&filter); });
    QScrollArea* area = formScrollArea(sidePanel(SidePanels::taskFilter));
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the filter's choices fit their panel";
    const OverlayScrollBar* bar = OverlayScrollBar::of(area);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(restsHidden(bar)) << "it rests after its flash, with the pointer away";
    const ScrollBarShows::Showing* flash = shows.first(bar);
    ASSERT_NE(flash, nullptr) << "no flash as the panel opened";
    EXPECT_GE(flash->shownMs, OverlayScrollBar::kFlashMs - 100) << "a flash of about 1.5 s";
    EXPECT_TRUE(flash->onScreen) << "the screen showed the flash";
}

// The weekly schedule takes each turn of the wheel over it, its bar's strip included, while it can
// move that way; at its ends the turn scrolls the analytics column. At rest neither shows a bar.
TEST_F(ComposedAppTest, TheWeeklyScheduleTakesTheWheelOverItAndHandsItOnAtItsEnds)
{
    settleEarlierScenarios();
    openSidePanel(SidePanels::analytics, [&] { app().content()->showAnalytics(); });
    auto* analytics = sidePanel(SidePanels::analytics)->findChild<AnalyticsView*>();
    ASSERT_NE(analytics, nullptr);
    auto* schedule = analytics->findChild<WeeklyFocusBlockView*>();
    ASSERT_NE(schedule, nullptr);
    QScrollArea* gridArea = schedule->scrollArea();
    QScrollBar* grid = gridArea->verticalScrollBar();
    QScrollBar* column = analytics->scrollArea()->verticalScrollBar();
    ASSERT_GT(grid->maximum(), 0);
    ASSERT_GT(column->maximum(), 0);
    analytics->scrollArea()->ensureWidgetVisible(gridArea, 0, 40);
    const OverlayScrollBar* gridBar = OverlayScrollBar::of(gridArea);
    const OverlayScrollBar* columnBar = OverlayScrollBar::of(analytics->scrollArea());
    ASSERT_NE(gridBar, nullptr);
    ASSERT_NE(columnBar, nullptr);
    movePointerTo(awayFromTheWindows());
    EXPECT_TRUE(restsHidden(gridBar)) << "no bar beside the grid at rest";
    EXPECT_TRUE(restsHidden(columnBar)) << "no bar beside the cards at rest";

    const QPoint overGrid = gridArea->viewport()->mapToGlobal(gridArea->viewport()->rect().center());
    const QPoint overStrip(audit::globalRect(gridBar).center().x(), overGrid.y());
    struct Case
    {
        const char* what;
        QPoint at;
        bool atEnd;
        bool down;
        bool gridMoves;
    };
    const Case cases[] = {
        {"down over the grid", overGrid, false, true, true},
        {"up over the grid", overGrid, true, false, true},
        {"down over the bar's strip", overStrip, false, true, true},
        {"down at the grid's end", overGrid, true, true, false},
        {"down at the grid's end over the bar's strip", overStrip, true, true, false},
        {"up at the grid's top", overGrid, false, false, false},
    };
    for (const Case& c : cases) {
        movePointerTo(awayFromTheWindows());
        grid->setValue(c.atEnd ? grid->maximum() : 0);
        column->setValue(column->maximum() / 2);
        analytics->scrollArea()->ensureWidgetVisible(gridArea, 0, 40);
        // Coming over the strip, the pointer finds the bar there once it shows.
        ASSERT_TRUE(restsHidden(gridBar)) << c.what;
        movePointerTo(c.at);
        ASSERT_TRUE(gridArea->rect().contains(gridArea->mapFromGlobal(c.at))) << c.what;
        QTest::qWait(50);
        const int gridStart = grid->value();
        const int columnStart = column->value();
        turnWheel(c.down);
        const auto moved = [&] { return grid->value() != gridStart || column->value() != columnStart; };
        ASSERT_TRUE(eventually(moved)) << c.what << ": nothing scrolled";
        QTest::qWait(100);
        EXPECT_EQ(grid->value() != gridStart, c.gridMoves) << c.what;
        EXPECT_EQ(column->value() != columnStart, !c.gridMoves) << c.what;
        EXPECT_EQ((c.gridMoves ? grid->value() > gridStart : column->value() > columnStart), c.down)
            << c.what << ": the wheel's way";
    }
    movePointerTo(awayFromTheWindows());
    EXPECT_TRUE(restsHidden(gridBar)) << "gone a moment after the last turn";
    EXPECT_TRUE(restsHidden(columnBar));
    screenshot(QStringLiteral("analytics-schedule-at-rest"));
}

// In light the distraction warning and the habit goal banner stand on the same amber tint: on
// screen they keep hues of their own, the warning's orange and the goal's gold.
TEST_F(ComposedAppTest, TimerCardWarningAndGoalBannersKeepTheirOwnHuesInLight)
{
    FocusSessionStore& focus = app().user()->focusSessionStore();
    ASSERT_TRUE(openCardOfAHabitSession());
    const QSize plain = serverWindow(app().timer()).geometry.size();
    setDarkAppearance(false);
    app().clock->advanceSeconds(120);
    focus.handleTimerTick();
    focus.setDistractionState(DistractionState::warning(QStringLiteral("Discord"), 4));
    TimerCardView* card = timerOverlay()->cardView();
    // Both banners in, the window grown for them on the X server too. The goal may have been
    // reached as the card opened, by the habit's focus of the earlier scenarios, so the warning's
    // banner is the one the card is sure to grow by.
    ASSERT_TRUE(eventually([&] {
        const QRect shown = serverWindow(app().timer()).geometry;
        return card->goalBanner()->isVisible() && card->distractionBanner()->isVisible() &&
               !app().timer().isAnimating() && shown.size() == app().timer().size() &&
               shown.height() >= plain.height() + TimerCardView::kBannerRoom;
    })) << "the window is "
        << serverWindow(app().timer()).geometry.height() << " px high";
    expectLaidOut(app().timer(), QStringLiteral("timer card with both banners"));
    screenshot(QStringLiteral("timer-card-banners-light"));

    // Each banner's most saturated pixels are its symbol and text.
    const auto inkHue = [](const QWidget* banner) {
        const QImage shot = grabScreen(audit::globalRect(banner));
        QColor ink = Qt::white;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (pixel.hslSaturation() * (255 - pixel.lightness()) >
                    ink.hslSaturation() * (255 - ink.lightness())) {
                    ink = pixel;
                }
            }
        }
        return ink.hslHue();
    };
    const int apart = std::abs(inkHue(card->goalBanner()) - inkHue(card->distractionBanner()));
    EXPECT_GE(std::min(apart, 360 - apart), 12) << "the goal's and the warning's hues on screen";

    setDarkAppearance(true);
    focus.setDistractionState(DistractionState::clear());
    focus.stopSession();
    ASSERT_TRUE(eventually([&] { return !app().timer().isVisible(); }));
    // The session's summary opens a moment later: here, not over the next scenario's panel.
    eventually([this] { return sidePanel(SidePanels::sessionSummary) != nullptr; });
}
