// The lirn executable: checks for a display, then builds the shell's windows and runs.
#include "core/Log.h"
#include "core/Settings.h"
#include "platform/X11WorkspaceMonitor.h"
#include "shell/GlobalHotkeyManager.h"
#include "shell/LirnPanel.h"
#include "shell/ShellWindowsAdapter.h"
#include "shell/SlidingPanelWindowManager.h"
#include "shell/TimerPanel.h"
#include "shell/WindowManager.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

// Ctrl+C and SIGTERM end the event loop instead of killing the process, so shutdown runs.
void quitOnSignals(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
        QApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) {
        return true;
    }
    return !qgetenv("DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    // Our window handling is built on X11; on a Wayland session that means XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "lirn: no X display available (DISPLAY is not set); Lirn needs a graphical session\n");
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lirn"));
    QApplication::setOrganizationName(QStringLiteral("Lirn"));
    quitOnSignals(app);

    lirn::Log::write(QStringLiteral("🚀 APP LAUNCHED"));

    // The main panel at its expanded frame; the window manager only points at it.
    lirn::WindowManager& windowManager = lirn::WindowManager::shared();
    lirn::LirnPanel panel;
    windowManager.setWindow(&panel);
    panel.applyPanelCorners();
    QObject::connect(&lirn::Settings::instance(), &lirn::Settings::changed, &panel,
                     &lirn::LirnPanel::applyPanelCorners);
    // Tool windows do not count for quit-on-last-window-closed, so closing the panel quits here.
    QObject::connect(&panel, &lirn::LirnPanel::closed, &app, &QApplication::quit);
    panel.orderFront();
    panel.makeKey();

    lirn::platform::X11WorkspaceMonitor workspace;
    const std::unique_ptr<lirn::TimerPanel> timerWindow = lirn::TimerPanel::setupTimerWindow(&workspace);
    windowManager.setupHandleWindow();

    lirn::GlobalHotkeyManager& hotkey = lirn::GlobalHotkeyManager::shared();
    hotkey.setupGlobalHotkey();
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        lirn::Log::write(
            QStringLiteral("⌨️ [Hotkey] Wayland session: the shortcut works only while an X11 "
                           "(XWayland) window has the keyboard"));
    }
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &hotkey,
                     [&hotkey](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             hotkey.retryOnActivation();
                         }
                     });
    panel.installKeyRestoreMonitor();
    windowManager.setupDistributedObservers(workspace);

    lirn::ShellWindowsAdapter shellWindows(windowManager, lirn::SlidingPanelWindowManager::shared());
    lirn::platform::ShellWindows::setInstance(&shellWindows);

    const int status = QApplication::exec();

    hotkey.stop();
    hotkey.removeLocalMonitor();
    lirn::platform::ShellWindows::setInstance(nullptr);
    return status;
}
