#include "support/QtWarningGuard.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace lirn::test {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Audio and other backends warn from their own threads.
std::mutex& allowedMutex()
{
    static std::mutex mutex;
    return mutex;
}

QStringList& allowedPrefixes()
{
    static QStringList prefixes;
    return prefixes;
}

bool isAllowed(const QString& message)
{
    const std::lock_guard lock(allowedMutex());
    for (const QString& prefix : std::as_const(allowedPrefixes())) {
        if (message.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

// The headless platform cannot raise, mask or grab its windows and says so on every call; on a
// real display these calls work, so the notice says nothing about the views.
bool isHeadlessPlatformNotice(const QString& message)
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") &&
           message.startsWith(QLatin1String("This plugin does not support"));
}

CollectedQtWarnings* g_collector = nullptr;

// A warning or critical message that is neither the headless platform's notice nor allowed.
bool isReportable(QtMsgType type, const QString& message)
{
    return (type == QtWarningMsg || type == QtCriticalMsg) && !isHeadlessPlatformNotice(message) &&
           !isAllowed(message);
}

void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
    if (!isReportable(type, message) || ::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
        return;
    }
    const char* category = context.category != nullptr ? context.category : "default";
    ADD_FAILURE() << "Qt warning [" << category << "]: " << message.toStdString();
}

} // namespace

void failTestsOnQtWarnings()
{
    g_previousHandler = qInstallMessageHandler(&failOnWarning);
}

AllowedQtWarnings::AllowedQtWarnings(QStringList prefixes)
    : m_prefixes(std::move(prefixes))
{
    const std::lock_guard lock(allowedMutex());
    allowedPrefixes() << m_prefixes;
}

AllowedQtWarnings::~AllowedQtWarnings()
{
    const std::lock_guard lock(allowedMutex());
    for (const QString& prefix : std::as_const(m_prefixes)) {
        allowedPrefixes().removeOne(prefix);
    }
}

CollectedQtWarnings::CollectedQtWarnings()
    : m_previous(qInstallMessageHandler(&CollectedQtWarnings::collect))
{
    g_collector = this;
}

CollectedQtWarnings::~CollectedQtWarnings()
{
    g_collector = nullptr;
    qInstallMessageHandler(m_previous);
}

QStringList CollectedQtWarnings::take()
{
    return std::exchange(m_messages, {});
}

void CollectedQtWarnings::collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    CollectedQtWarnings* collector = g_collector;
    if (collector == nullptr || !isReportable(type, message)) {
        if (collector != nullptr && collector->m_previous != nullptr) {
            collector->m_previous(type, context, message);
        }
        return;
    }
    const QString category = QString::fromLatin1(context.category != nullptr ? context.category : "default");
    std::fprintf(stderr, "Qt warning [%s]: %s\n", qPrintable(category), qPrintable(message));
    collector->m_messages.append(QStringLiteral("[%1] %2").arg(category, message));
}

} // namespace lirn::test
