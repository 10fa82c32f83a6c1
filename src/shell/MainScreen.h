#pragma once

#include <QRect>

#include <functional>
#include <optional>

namespace lirn {

// The rectangles of the screen the shell's windows live on, in Qt's global coordinates (origin
// at the top left): the whole frame and the visible part that task bars and docks leave free.
struct MainScreen
{
    QRect frame;
    QRect visibleFrame;

    bool operator==(const MainScreen&) const = default;

    using Source = std::function<std::optional<MainScreen>()>;

    // The primary screen; nothing when there is no screen at all.
    static std::optional<MainScreen> current();
    // Replaces where current() looks (tests); an empty source restores the primary screen.
    static void setSource(Source source);
};

} // namespace lirn
