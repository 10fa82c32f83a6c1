#pragma once

namespace lirn {

// The main panel's state: on screen, or slid out beyond the left edge.
enum class PanelState
{
    expanded,
    collapsed,
};

constexpr PanelState opposite(PanelState state)
{
    return state == PanelState::expanded ? PanelState::collapsed : PanelState::expanded;
}

} // namespace lirn
