/*
 * Drives the program from launch to exit. It forces the X11 platform, lets a second launch hand
 * its arguments to the first and leave, and checks for a display. It then builds the application,
 * the signal handling and an AppInstance, runs the event loop and closes the instance guard. The
 * AppInstance lives in an inner block, so its shutdown finishes before the guard is closed. Quit
 * signals reach the event loop through a socket pair watched by a notifier.
 */
#include "app/AppMain.h"

#include "app/AppInstance.h"
#include "app/FirstDataPaint.h"

#include "core/Log.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DisplaySession.h"
#include "platform/InstanceGuard.h"
#include "shell/AppDelegate.h"
#include "shell/AppSessionFactory.h"
#include "shell/LirnPanel.h"
#include "sync/AuthManager.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace lirn {

namespace {

// Both ends of the socket pair: the signal handler writes to the first and the notifier reads the
// second; they stay -1 until quitOnSignals succeeds.
int signalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    // Only a one-byte write: the handler does no Qt work and leaves the quit to the event loop.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

// Ctrl+C and SIGTERM end the event loop instead of killing the process, so shutdown runs.
void quitOnSignals(QApplication& app)
{
    // Without the pair, the default signal behaviour stays in place.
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
    // SA_RESTART keeps interrupted system calls from failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A non-X platform set explicitly needs no DISPLAY; an xcb or unset platform does.
    if (!platform.isEmpty() && !platform.startsWith("xcb")) {
        return true;
    }
    return !qgetenv("DISPLAY").isEmpty();
}

// A later launch: its arguments (the sign-in callback URL) go to the running instance.
int forwardToRunningInstance(int argc, char* argv[], platform::InstanceGuard& guard)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // A plain second launch with no URL only reports and exits successfully.
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "lirn: Lirn is already running\n");
        return 0;
    }
    if (!guard.forward(arguments)) {
        std::fprintf(stderr, "lirn: could not hand the arguments to the running Lirn\n");
        return 1;
    }
    return 0;
}

void noteWaylandSession()
{
    if (platform::DisplaySession::current().isWayland()) {
        Log::write(QStringLiteral("⌨️ [Hotkey] Wayland session: the shortcut works only while an X11 "
                                  "(XWayland) window has the keyboard"));
    }
}

} // namespace

int AppMain::run(int argc, char* argv[], const Options& options)
{
    // Our window handling is built on X11; on a Wayland session that means XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set before the application object is built, since Qt picks its platform then.
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    platform::InstanceGuard guard;
    if (guard.acquire() == platform::InstanceGuard::Role::secondary) {
        return forwardToRunningInstance(argc, argv, guard);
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
    AuthManager::shared().setUrlOpener(std::make_shared<platform::DesktopUrlOpener>());
    if (options.configure) {
        options.configure();
    }

    AppInstance::Options instanceOptions;
    instanceOptions.sessions = options.sessions();
    instanceOptions.guard = &guard;
    int status = 0;
    {
        AppInstance instance(std::move(instanceOptions));
        AppDelegate& delegate = instance.delegate();
        noteWaylandSession();
        // Built before the loop runs, so it catches the first authSessionDidChange.
        FirstDataPaint firstDataPaint(*delegate.myWindow(), AuthManager::shared());
        // Tool windows do not count for quit-on-last-window-closed, so closing the panel quits here.
        QObject::connect(delegate.myWindow(), &LirnPanel::closed, &app, &QApplication::quit);

        // A URL this launch was started with is opened once start-up is over, like a forwarded one.
        const QStringList arguments = QApplication::arguments().mid(1);
        if (!arguments.isEmpty()) {
            QTimer::singleShot(0, &delegate, [&delegate, arguments] { delegate.openUrlLines(arguments); });
        }
        status = QApplication::exec();
    }
    // Reached only after the inner block has destroyed the instance and its shutdown has run.
    guard.close();
    return status;
}

} // namespace lirn
