#include "platform/WebPageUpdater.h"

#include "core/LogCapture.h"
#include "support/RecordingUrlOpener.h"

#include <gtest/gtest.h>

using lirn::LogCapture;
using lirn::platform::WebPageUpdater;
using lirn::test::RecordingUrlOpener;

TEST(WebPageUpdater, CheckingOpensTheDownloadPage)
{
    LogCapture log;
    const auto opener = std::make_shared<RecordingUrlOpener>();
    WebPageUpdater updater(QUrl("https://lirn.example/download"), opener);
    updater.start();
    EXPECT_TRUE(opener->urls().isEmpty()) << "starting opens nothing";
    updater.checkForUpdates();
    EXPECT_EQ(opener->urls(), QList<QUrl>{QUrl("https://lirn.example/download")});

    WebPageUpdater withoutPage(QUrl(), opener);
    withoutPage.checkForUpdates();
    EXPECT_EQ(opener->urls().size(), 1);
    EXPECT_EQ(log.lines(), QStringList{"⚠️ [Update] Could not open the download page"});
}
