#include "model/Appearance.h"

#include "core/Settings.h"

namespace lirn {

Appearance currentAppearance()
{
    const bool dark = Settings::instance().boolValue(QString::fromLatin1(kIsDarkModeSettingsKey), true);
    return dark ? Appearance::dark : Appearance::light;
}

} // namespace lirn
