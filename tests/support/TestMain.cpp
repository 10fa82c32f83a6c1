// Shared main of every test program: a Qt application object, headless.
#include "support/QtWarningGuard.h"
#include "support/TestMainOptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

int main(int argc, char** argv)
{
    using lirn::test::kTestMainOptions;
    // Day keys and daylight-saving boundaries must not depend on the machine's zone.
    qputenv("TZ", kTestMainOptions.timeZone);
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
    std::unique_ptr<QCoreApplication> app;
    if (kTestMainOptions.widgets) {
        app = std::make_unique<QApplication>(argc, argv);
        lirn::test::failTestsOnQtWarnings();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (kTestMainOptions.addEnvironments) {
        kTestMainOptions.addEnvironments();
    }
    return RUN_ALL_TESTS();
}
