#pragma once

#include "core/Settings.h"

#include <QTemporaryDir>

#include <memory>

namespace lirn::test {

// A Settings store on a temporary INI file, installed as the process-wide store while it lives.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    Settings& operator*() const { return *m_settings; }
    Settings* operator->() const { return m_settings.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
};

} // namespace lirn::test
