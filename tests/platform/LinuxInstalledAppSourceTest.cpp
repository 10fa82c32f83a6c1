#include "AppFixtureFiles.h"

#include "platform/LinuxInstalledAppSource.h"

#include <QTemporaryDir>

using namespace lirn::test;
using lirn::platform::InstalledApp;
using lirn::platform::LinuxInstalledAppSource;

namespace {

QStringList describe(const QList<InstalledApp>& apps)
{
    QStringList lines;
    for (const InstalledApp& app : apps) {
        lines.append(
            QStringLiteral("%1|%2|%3|%4").arg(app.name, app.bundleIdentifier, app.category, app.icon));
    }
    return lines;
}

} // namespace

TEST(LinuxInstalledAppSourceTest, BundlesThenListedDesktopEntriesSortedByName)
{
    QTemporaryDir root;
    const QString bundles = root.filePath(QStringLiteral("Applications"));
    const QString user = root.filePath(QStringLiteral("data/applications"));
    const QString system = root.filePath(QStringLiteral("usr/applications"));
    writeBundle(bundles, QStringLiteral("Chat.app"),
                {{"CFBundleIdentifier", "org.example.Chat"},
                 {"CFBundleName", "Chat (bundle)"},
                 {"LSApplicationCategoryType", "public.app-category.social-networking"}});
    const auto desktop = [](const QString& folder, const QString& file, const QByteArray& lines) {
        writeFile(folder + QLatin1Char('/') + file, "[Desktop Entry]\nType=Application\n" + lines);
    };
    desktop(system, QStringLiteral("org.example.Chat.desktop"), "Name=Chat (desktop)\n");
    desktop(system, QStringLiteral("zed.desktop"), "Name=zed\nIcon=zed\nCategories=Development;\n");
    desktop(system, QStringLiteral("Zed2.desktop"), "Name=Zed\nCategories=Game;\n");
    desktop(system, QStringLiteral("apple.desktop"), "Name=Apple\nIcon=/opt/apple.png\n");
    desktop(system, QStringLiteral("helper.desktop"), "Name=Helper\nNoDisplay=true\n");
    desktop(user, QStringLiteral("removed.desktop"), "Name=Removed\nHidden=true\n");
    desktop(system, QStringLiteral("removed.desktop"), "Name=Removed\n");
    desktop(system, QStringLiteral("nameless.desktop"), "Name=\n");
    desktop(system, QStringLiteral("link.desktop"), "Name=Link\n");
    writeFile(system + QStringLiteral("/site.desktop"),
              "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");

    const QList<InstalledApp> apps =
        LinuxInstalledAppSource({bundles}, {user, system}).scanInstalledApplications();

    EXPECT_EQ(describe(apps), (QStringList{
                                  "Apple|apple|Other|/opt/apple.png",
                                  "Chat (bundle)|org.example.Chat|Social Networking|",
                                  "Link|link|Other|",
                                  "Zed|Zed2|Games|",
                                  "zed|zed|Developer Tools|zed",
                              }))
        << "names equal but for case keep their scan order (Zed2.desktop is read before zed.desktop)";
}

TEST(LinuxInstalledAppSourceTest, NothingToScan)
{
    QTemporaryDir root;
    EXPECT_TRUE(LinuxInstalledAppSource({root.filePath(QStringLiteral("none"))},
                                        {root.filePath(QStringLiteral("none"))})
                    .scanInstalledApplications()
                    .isEmpty());
}
