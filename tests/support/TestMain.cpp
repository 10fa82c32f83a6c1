// Shared main of every test program: a Qt application object, headless.
#include <QCoreApplication>
#include <QtGlobal>

#ifdef LIRN_TEST_WIDGETS
#include "support/QtWarningGuard.h"

#include <QApplication>
#endif

#ifdef LIRN_TEST_UI
#include "support/UiTestEnvironment.h"
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#ifndef LIRN_TEST_TZ
#define LIRN_TEST_TZ "America/New_York"
#endif

int main(int argc, char** argv)
{
    // Day keys and daylight-saving boundaries must not depend on the machine's zone.
    qputenv("TZ", LIRN_TEST_TZ);
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    // Also set here because CTest runs the program at discovery time without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Never let a test start a session bus daemon that outlives it.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    }
    ::testing::InitGoogleMock(&argc, argv);
#ifdef LIRN_TEST_WIDGETS
    QApplication app(argc, argv);
    lirn::test::failTestsOnQtWarnings();
#else
    QCoreApplication app(argc, argv);
#endif
#ifdef LIRN_TEST_UI
    ::testing::AddGlobalTestEnvironment(new lirn::test::UiTestEnvironment);
#endif
    return RUN_ALL_TESTS();
}
