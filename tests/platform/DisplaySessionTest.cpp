#include "platform/DisplaySession.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace lirn::platform {
namespace {

// Sets or unsets an environment variable for the scope and restores it after.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(EnvironmentDisplaySession, WaylandWhenEitherVariableSaysSo)
{
    struct Case
    {
        const char* waylandDisplay;
        const char* sessionType;
        bool wayland;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},  {nullptr, "x11", false},    {"wayland-0", nullptr, true},
        {nullptr, "wayland", true}, {nullptr, "Wayland", true}, {"", "tty", false},
    };
    for (const Case& c : cases) {
        ScopedEnv display("WAYLAND_DISPLAY", c.waylandDisplay);
        ScopedEnv type("XDG_SESSION_TYPE", c.sessionType);
        EXPECT_EQ(EnvironmentDisplaySession().isWayland(), c.wayland)
            << "WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "(unset)")
            << " XDG_SESSION_TYPE=" << (c.sessionType ? c.sessionType : "(unset)");
    }
}

} // namespace
} // namespace lirn::platform
