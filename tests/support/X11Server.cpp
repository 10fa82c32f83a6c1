/*
 * Queries and drives a real X display through command-line tools, each call starting a process
 * through run() and parsing its text output. window() reads geometry and map state from xwininfo,
 * and stackingOrder() reads the window manager's client list through xprop. startOtherWindow() and
 * activate() let a test open a foreign window and focus it, using the id the former returns.
 * StoppedWindowManager pauses the window manager process with SIGSTOP while it lives and sends
 * SIGCONT on resume() or destruction.
 */
#include "support/X11Server.h"

#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <sys/types.h>

namespace lirn::test::X11Server {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // After a timeout, the process is killed and reaped before its output is read.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

Window window(const QWidget& widget)
{
    const QString info =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(widget.winId())});
    // Matches "Name:  number" and returns the number. For example, "Width: 400" gives 400. A
    // missing field gives toInt of an empty capture, which is 0.
    const auto field = [&](const char* name) {
        const QRegularExpression pattern(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return Window{QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                        field("Height")),
                  info.contains(QStringLiteral("IsViewable"))};
}

QList<WId> stackingOrder()
{
    const QString line =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> order;
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    // Every hexadecimal id on the line is taken in the order printed and parsed in base 16.
    for (auto match = id.globalMatch(line); match.hasNext();) {
        order.append(WId(match.next().captured().toULongLong(nullptr, 16)));
    }
    return order;
}

QString startOtherWindow(QProcess& process)
{
    process.start(QStringLiteral("xmessage"),
                  {QStringLiteral("-name"), QStringLiteral("lirn-other"), QStringLiteral("-geometry"),
                   QStringLiteral("400x100+500+300"), QStringLiteral("another application")});
    if (!process.waitForStarted()) {
        return {};
    }
    // With --sync, xdotool waits until a window with that class name exists. The first output line
    // is taken as its id.
    return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                           QStringLiteral("--classname"), QStringLiteral("lirn-other")})
        .split(QLatin1Char('\n'))
        .first();
}

void activate(const QString& windowId)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId});
}

StoppedWindowManager::StoppedWindowManager()
    : m_pid(qEnvironmentVariableIntValue("LIRN_XVFB_WM_PID"))
{
    if (m_pid > 0 && ::kill(pid_t(m_pid), SIGSTOP) != 0) {
        m_pid = 0;
    }
}

void StoppedWindowManager::resume()
{
    if (m_pid > 0) {
        ::kill(pid_t(m_pid), SIGCONT);
        // The reset keeps a later resume(), such as the destructor's, from signalling again.
        m_pid = 0;
    }
}

} // namespace lirn::test::X11Server
