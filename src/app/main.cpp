// The lirn executable: checks for a display, then opens the main panel.
#include "core/Log.h"
#include "core/Settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>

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

QColor panelColor(bool darkMode)
{
    return darkMode ? QColor::fromRgbF(0.035f, 0.035f, 0.043f) : QColor::fromRgbF(0.957f, 0.957f, 0.961f);
}

} // namespace

int main(int argc, char* argv[])
{
    // Our window handling is built on X11; on a Wayland session that means XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (!displayAvailable()) {
        std::fprintf(stderr, "lirn: no X display available (DISPLAY is not set); Lirn needs a graphical session\n");
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lirn"));
    QApplication::setOrganizationName(QStringLiteral("Lirn"));
    quitOnSignals(app);

    lirn::Log::write(QStringLiteral("🚀 APP LAUNCHED"));

    const bool darkMode = lirn::Settings::instance().boolValue(QStringLiteral("lirn.isDarkMode"), true);
    // Tool windows do not count for quit-on-last-window-closed, so closing the panel quits here.
    QPointer<QWidget> panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(panel, &QObject::destroyed, &app, &QApplication::quit);
    panel->setWindowTitle(QStringLiteral("Lirn"));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, panelColor(darkMode));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    panel->setGeometry(screen.left(), screen.top() + 36, 360, screen.height() - 36);
    panel->show();

    const int status = QApplication::exec();
    delete panel.data();
    return status;
}
