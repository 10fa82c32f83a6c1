#pragma once

#include "support/FakeClock.h"
#include "support/TempSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace lirn::test {

// What every view test runs under: the en_US locale, a clock standing at 10:00 on Tuesday,
// 10 February 2026 (New York), settings in a temporary INI in the dark appearance, and every
// animation landing at once.
class UiTestEnvironment : public ::testing::Environment
{
public:
    static QDateTime now();
    // The clock the views read; a test that moves it sets it back to now() when it ends.
    static FakeClock& clock();

    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TempSettings> m_settings;
    std::unique_ptr<ScopedFakeClock> m_clock;
};

// Chooses the appearance through the setting, as the app does.
void setDarkMode(bool dark);

} // namespace lirn::test
