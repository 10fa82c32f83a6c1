#pragma once

namespace lirn {

// The appearance colours are resolved for.
enum class Appearance
{
    dark,
    light,
};

// The app's own appearance setting; absent, or anything but a boolean, means dark.
inline constexpr char kIsDarkModeSettingsKey[] = "lirn.isDarkMode";

// The appearance chosen in the settings. Main thread only (it reads Settings).
Appearance currentAppearance();

} // namespace lirn
