#include "support/QtWarningGuard.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace lirn::test {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The headless platform cannot raise, mask or grab its windows and says so on every call; on a
// real display these calls work, so the notice says nothing about the views.
bool isHeadlessPlatformNotice(const QString& message)
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") &&
           message.startsWith(QLatin1String("This plugin does not support"));
}

void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !isHeadlessPlatformNotice(message)) {
        const char* category = context.category != nullptr ? context.category : "default";
        ADD_FAILURE() << "Qt warning [" << category << "]: " << message.toStdString();
    }
}

} // namespace

void failTestsOnQtWarnings()
{
    g_previousHandler = qInstallMessageHandler(&failOnWarning);
}

} // namespace lirn::test
