#include "support/TempSettings.h"

namespace lirn::test {

TempSettings::TempSettings()
    : m_settings(std::make_unique<Settings>(m_dir.filePath(QStringLiteral("settings.ini"))))
{
    Settings::setInstance(m_settings.get());
}

TempSettings::~TempSettings()
{
    Settings::setInstance(nullptr);
}

} // namespace lirn::test
