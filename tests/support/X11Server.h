#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QProcess;

namespace lirn::test {

// What the X server and the window manager say, through the X command-line tools, for tests
// that run on a real display (with-xvfb.sh).
namespace X11Server {

// A tool's standard output; empty when it did not finish within ten seconds.
QString run(const QString& program, const QStringList& arguments);

// A window as the X server has it.
struct Window
{
    QRect geometry;
    bool viewable = false;
};
Window window(const QWidget& widget);

// The window manager's stacking order of its client windows, bottom to top.
QList<WId> stackingOrder();

// Starts another application's window (xmessage, 400x100 at 500,300) in process: its window id once
// the X server has it, or empty when it did not start.
QString startOtherWindow(QProcess& process);
// Gives a window the focus, as the user choosing it does.
void activate(const QString& windowId);

// Stops the X server's window manager (SIGSTOP, the process with-xvfb.sh names in
// LIRN_XVFB_WM_PID) for as long as it lives: a window manager too busy to answer, without the
// minutes a real burst of work takes it on a loaded machine.
class StoppedWindowManager
{
public:
    StoppedWindowManager();
    ~StoppedWindowManager() { resume(); }
    StoppedWindowManager(const StoppedWindowManager&) = delete;
    StoppedWindowManager& operator=(const StoppedWindowManager&) = delete;

    bool isStopped() const { return m_pid > 0; }
    void resume();

private:
    qint64 m_pid = 0;
};

} // namespace X11Server

} // namespace lirn::test
