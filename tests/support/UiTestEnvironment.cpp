/*
 * Sets up what every view test runs under, once for the whole program: a fixed default locale,
 * animations with zero duration, settings in a temporary store, a fake clock at a fixed local
 * time, and the dark appearance. TearDown releases the clock before the settings. clock() reaches
 * the fake clock through a file-level pointer, so it may only be called between SetUp and
 * TearDown.
 */
#include "support/UiTestEnvironment.h"
#include "support/TestMainOptions.h"

#include "model/Appearance.h"
#include "ui/components/Animations.h"
#include "ui/components/AppTheme.h"

#include <QApplication>
#include <QLocale>

namespace lirn::test {

QDateTime UiTestEnvironment::now()
{
    return localTime(2026, 2, 10, 10);
}

namespace {
FakeClock* g_clock = nullptr;
}

FakeClock& UiTestEnvironment::clock()
{
    return *g_clock;
}

void UiTestEnvironment::SetUp()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Animations::setDurationScale(0);
    m_settings = std::make_unique<TempSettings>();
    m_clock = std::make_unique<ScopedFakeClock>(now());
    // The unique_ptr is dereferenced, then the ScopedFakeClock, to reach the FakeClock that
    // clock() hands out.
    g_clock = &**m_clock;
    // Called after the temporary settings exist, so the appearance value lands in them.
    setDarkMode(true);
}

void UiTestEnvironment::TearDown()
{
    // The pointer is cleared before the clock it points to is destroyed.
    g_clock = nullptr;
    m_clock.reset();
    m_settings.reset();
}

void setDarkMode(bool dark)
{
    Settings::instance().setValue(QString::fromLatin1(kIsDarkModeSettingsKey), dark);
    // Standard widgets (buttons, fields) take the appearance's palette, as in the app.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        AppTheme::apply(dark ? Appearance::dark : Appearance::light);
    }
}

void addUiTestEnvironment()
{
    ::testing::AddGlobalTestEnvironment(new UiTestEnvironment);
}

} // namespace lirn::test
