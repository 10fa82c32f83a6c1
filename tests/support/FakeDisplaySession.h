#pragma once

#include "platform/DisplaySession.h"

namespace lirn::test {

// A session that is Wayland or X11 as the test says.
class FakeDisplaySession : public platform::DisplaySession
{
public:
    bool isWayland() const override { return wayland; }

    bool wayland = false;
};

} // namespace lirn::test
