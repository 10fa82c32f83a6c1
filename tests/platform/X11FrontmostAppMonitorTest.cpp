// The frontmost-application monitor on a real X server with a window manager (run through
// with-xvfb.sh): windows of this process are switched with xdotool.
#include "AppFixtureFiles.h"

#include "core/LogCapture.h"
#include "platform/X11FrontmostAppMonitor.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstring>

using namespace lirn;
using namespace lirn::test;
using lirn::platform::AppIdentity;
using lirn::platform::X11FrontmostAppMonitor;

namespace {

// Plain top-level windows on a connection of the test's own.
class TestWindows
{
public:
    TestWindows()
        : m_connection(xcb_connect(nullptr, nullptr))
    {}
    ~TestWindows() { xcb_disconnect(m_connection); }

    bool ok() const { return !xcb_connection_has_error(m_connection); }

    // A mapped window with WM_CLASS instance and class, and _NET_WM_PID when withPid.
    xcb_window_t create(const QByteArray& instance, const QByteArray& className, bool withPid)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 150, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const QByteArray wmClass = instance + '\0' + className + '\0';
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                            8, uint32_t(wmClass.size()), wmClass.constData());
        if (withPid) {
            const auto pid = uint32_t(QCoreApplication::applicationPid());
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"),
                                XCB_ATOM_CARDINAL, 32, 1, &pid);
        }
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
        return window;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    xcb_connection_t* m_connection;
};

bool activate(xcb_window_t window)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QString::number(window)}) == 0;
}

// Waits until the monitor has reported the application, the last report first.
bool reported(QSignalSpy& spy, const AppIdentity& expected)
{
    return QTest::qWaitFor(
        [&] { return !spy.isEmpty() && spy.last().at(0).value<AppIdentity>() == expected; }, 5000);
}

} // namespace

TEST(X11FrontmostAppMonitorTest, ReportsTheApplicationOfEachNewlyActiveWindow)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    TestWindows windows;
    ASSERT_TRUE(windows.ok()) << "no X display";
    QTemporaryDir applications;
    writeFile(applications.filePath(QStringLiteral("alpha-app.desktop")),
              "[Desktop Entry]\nType=Application\nName=Alpha App\nStartupWMClass=AlphaClass\nExec=alpha\n");

    X11FrontmostAppMonitor monitor(QString(), {applications.path()});
    ASSERT_TRUE(monitor.isSupported());
    QSignalSpy spy(&monitor, &X11FrontmostAppMonitor::activated);

    const xcb_window_t alpha = windows.create("alpha", "AlphaClass", true);
    const xcb_window_t beta = windows.create("beta", "BetaClass", false);
    const xcb_window_t alphaTwo = windows.create("alpha", "AlphaClass", true);
    QTest::qWait(300);
    const qint64 pid = QCoreApplication::applicationPid();
    const AppIdentity alphaApp{QStringLiteral("alpha-app"), QStringLiteral("Alpha App"), pid};
    // No desktop entry: named by its class; its process found through the X-Resource extension.
    const AppIdentity betaApp{QStringLiteral("wmclass:BetaClass"), QStringLiteral("BetaClass"), pid};

    ASSERT_TRUE(activate(beta));
    ASSERT_TRUE(reported(spy, betaApp));
    ASSERT_TRUE(activate(alpha));
    ASSERT_TRUE(reported(spy, alphaApp));
    EXPECT_EQ(monitor.activeApplication(), alphaApp);

    // Another window of the same application is no change of application.
    const qsizetype before = spy.size();
    ASSERT_TRUE(activate(alphaTwo));
    QTest::qWait(400);
    EXPECT_EQ(spy.size(), before);

    ASSERT_TRUE(activate(beta));
    ASSERT_TRUE(reported(spy, betaApp));
    for (const QList<QVariant>& report : spy) {
        EXPECT_FALSE(report.at(0).value<AppIdentity>().id.isEmpty())
            << "the window manager's brief None is never reported";
    }
}

TEST(X11FrontmostAppMonitorTest, WithoutADisplayNothingIsFollowed)
{
    LogCapture log;
    X11FrontmostAppMonitor monitor(QStringLiteral(":65000"), {});
    EXPECT_FALSE(monitor.isSupported());
    EXPECT_FALSE(monitor.activeApplication());
    EXPECT_TRUE(log.contains(
        QStringLiteral("⚠️ [Apps] No X display: the application in front cannot be followed")));
}
