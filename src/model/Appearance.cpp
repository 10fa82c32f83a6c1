#include "model/Appearance.h"

#include "core/Settings.h"

namespace lirn {

Appearance currentAppearance()
{
    const bool dark =
        Settings::instance().storedBool(QString::fromLatin1(kIsDarkModeSettingsKey)).value_or(true);
    return dark ? Appearance::dark : Appearance::light;
}

} // namespace lirn
