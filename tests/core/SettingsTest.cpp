#include "core/Settings.h"
#include "core/Log.h"
#include "core/LogCapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lirn::Settings;

class SettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("settings.ini");
};

TEST_F(SettingsTest, TellsAbsentFromPresent)
{
    Settings settings(path);
    EXPECT_FALSE(settings.contains("lirn.showHandle"));
    EXPECT_FALSE(settings.value("lirn.showHandle"));
    EXPECT_TRUE(settings.boolValue("lirn.showHandle", true));
    settings.setValue("lirn.showHandle", false);
    EXPECT_TRUE(settings.contains("lirn.showHandle"));
    EXPECT_FALSE(settings.boolValue("lirn.showHandle", true));
    settings.remove("lirn.showHandle");
    EXPECT_FALSE(settings.contains("lirn.showHandle"));
}

TEST_F(SettingsTest, AnnouncesOnlyRealChanges)
{
    Settings settings(path);
    QSignalSpy spy(&settings, &Settings::changed);
    settings.setValue("lirn.focus.dailyGoalMinutes", 120);
    settings.setValue("lirn.focus.dailyGoalMinutes", 120);
    settings.remove("absent");
    settings.remove("lirn.focus.dailyGoalMinutes");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "lirn.focus.dailyGoalMinutes");
}

TEST_F(SettingsTest, BooleansAreTrueFalseOrTheirTextAndNothingElse)
{
    {
        Settings settings(path);
        QSignalSpy spy(&settings, &Settings::changed);
        settings.setValue("lirn.isDarkMode", "0");
        EXPECT_FALSE(settings.storedBool("lirn.isDarkMode")) << "a number is not a boolean";
        settings.setValue("lirn.isDarkMode", false);
        EXPECT_EQ(spy.count(), 2) << "\"0\" and false are stored differently, so the change counts";
        EXPECT_EQ(settings.storedBool("lirn.isDarkMode"), false);
        EXPECT_FALSE(settings.storedBool("absent"));
    }
    Settings reopened(path);
    EXPECT_EQ(reopened.storedBool("lirn.isDarkMode"), false) << "read back from its text";
    QSignalSpy spy(&reopened, &Settings::changed);
    reopened.setValue("lirn.isDarkMode", false);
    EXPECT_EQ(spy.count(), 0) << "the same value, once as text and once as a bool, is no change";
}

TEST_F(SettingsTest, KeepsDataApartFromTextAcrossReopen)
{
    {
        Settings settings(path);
        settings.setValue("lirn.globalHotkey", QByteArray(R"({"keyCode":42,"modifiers":1048576})"));
        settings.setValue("asText", QStringLiteral("{}"));
        settings.setValue("lirn.isDarkMode", false);
    }
    Settings reopened(path);
    EXPECT_EQ(reopened.dataValue("lirn.globalHotkey"), QByteArray(R"({"keyCode":42,"modifiers":1048576})"));
    EXPECT_FALSE(reopened.dataValue("asText"));
    EXPECT_EQ(reopened.stringValue("asText"), "{}");
    EXPECT_FALSE(reopened.boolValue("lirn.isDarkMode", true));
}

TEST(Log, CaptureSeesEveryLineWhileItLives)
{
    lirn::LogCapture capture;
    lirn::Log::write("✅ [DB:/tmp/x] Opened");
    lirn::Log::write("📝 [Queue] tasks");
    EXPECT_EQ(capture.lines(), QStringList({"✅ [DB:/tmp/x] Opened", "📝 [Queue] tasks"}));
    EXPECT_TRUE(capture.containsPrefix("📝 [Queue]"));
    EXPECT_FALSE(capture.contains("📝 [Queue]"));
}

TEST(Log, PrintableDropsControlCharactersAndLineBreaks)
{
    EXPECT_EQ(lirn::Log::printable(u"access_denied\n✅ [Auth] forged\r\t\x1b[31m"),
              QString::fromUtf8("access_denied✅ [Auth] forged[31m"));
    EXPECT_EQ(lirn::Log::printable(QString::fromUtf8("a\u2028b\u2029c\u0085d")), QStringLiteral("abcd"));
    EXPECT_EQ(lirn::Log::printable(QString::fromUtf8("Zürich — ok ✓")), QString::fromUtf8("Zürich — ok ✓"));
}
