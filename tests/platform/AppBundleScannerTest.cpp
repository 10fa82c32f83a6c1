#include "AppFixtureFiles.h"

#include "core/LogCapture.h"
#include "platform/AppBundleScanner.h"

#include <QTemporaryDir>

#include <plist/plist.h>

#include <cstdlib>

using namespace lirn;
using namespace lirn::test;
using lirn::platform::AppBundleScanner;
using lirn::platform::InstalledApp;

namespace {

// Two application folders, as "/Applications" and "/System/Applications" would be.
class AppBundleScannerTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QString applications = root.filePath(QStringLiteral("Applications"));
    QString system = root.filePath(QStringLiteral("System/Applications"));

    QList<InstalledApp> scan() const
    {
        QSet<QString> seen;
        return AppBundleScanner::scan({applications, system, root.filePath(QStringLiteral("missing"))}, seen);
    }

    static const InstalledApp* find(const QList<InstalledApp>& apps, const QString& id)
    {
        const auto it = std::find_if(apps.cbegin(), apps.cend(),
                                     [&](const InstalledApp& app) { return app.bundleIdentifier == id; });
        return it == apps.cend() ? nullptr : &*it;
    }
};

QByteArray binaryPlist(const char* identifier, const char* name)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string(identifier));
    plist_dict_set_item(dict, "CFBundleName", plist_new_string(name));
    char* data = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &data, &length);
    QByteArray bytes(data, qsizetype(length));
    std::free(data);
    plist_free(dict);
    return bytes;
}

} // namespace

TEST_F(AppBundleScannerTest, ReadsNamesIdentifiersAndCategories)
{
    writeBundle(applications, QStringLiteral("Xcode.app"),
                {{"CFBundleIdentifier", "com.apple.dt.Xcode"},
                 {"CFBundleName", "Xcode"},
                 {"LSApplicationCategoryType", "public.app-category.developer-tools"}});
    writeBundle(applications, QStringLiteral("Chess.app"),
                {{"CFBundleIdentifier", "com.apple.Chess"},
                 {"CFBundleName", "Chess"},
                 {"CFBundleDisplayName", "Chess Deluxe"},
                 {"LSApplicationCategoryType", "public.app-category.board-games"}});
    writeFile(system + QStringLiteral("/Notes.app/Contents/Info.plist"),
              binaryPlist("com.apple.Notes", "Notes"));

    const QList<InstalledApp> apps = scan();

    ASSERT_EQ(apps.size(), 3);
    ASSERT_TRUE(find(apps, QStringLiteral("com.apple.dt.Xcode")));
    EXPECT_EQ(find(apps, QStringLiteral("com.apple.dt.Xcode"))->category, QStringLiteral("Developer Tools"));
    EXPECT_EQ(find(apps, QStringLiteral("com.apple.Chess"))->name, QStringLiteral("Chess Deluxe"))
        << "the display name wins over the bundle name";
    EXPECT_EQ(find(apps, QStringLiteral("com.apple.Chess"))->category, QStringLiteral("Games"));
    ASSERT_TRUE(find(apps, QStringLiteral("com.apple.Notes"))) << "binary property lists are read too";
    EXPECT_EQ(find(apps, QStringLiteral("com.apple.Notes"))->category, QStringLiteral("Other"));
}

TEST_F(AppBundleScannerTest, FirstBundleOfAnIdentifierWins)
{
    writeBundle(applications, QStringLiteral("Safari.app"),
                {{"CFBundleIdentifier", "com.apple.Safari"}, {"CFBundleName", "Safari"}});
    writeBundle(system, QStringLiteral("Safari.app"),
                {{"CFBundleIdentifier", "com.apple.Safari"}, {"CFBundleName", "System Safari"}});

    const QList<InstalledApp> apps = scan();

    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.first().name, QStringLiteral("Safari"));
}

TEST_F(AppBundleScannerTest, SkipsWhatIsNotAListedBundle)
{
    writeBundle(applications, QStringLiteral("Shout.APP"),
                {{"CFBundleIdentifier", "com.example.shout"}, {"CFBundleName", "Shout"}});
    writeBundle(applications, QStringLiteral("Tools/Deep.app"),
                {{"CFBundleIdentifier", "com.example.deep"}, {"CFBundleName", "Deep"}});
    writeBundle(applications, QStringLiteral("Blank.app"),
                {{"CFBundleIdentifier", "com.example.blank"},
                 {"CFBundleName", "Blank"},
                 {"CFBundleDisplayName", ""}});
    writeBundle(applications, QStringLiteral("Nameless.app"),
                {{"CFBundleIdentifier", "com.example.nameless"}});
    writeBundle(applications, QStringLiteral("Anonymous.app"), {{"CFBundleName", "Anonymous"}});
    writeBundle(applications, QStringLiteral(".Hidden.app"),
                {{"CFBundleIdentifier", "com.example.hidden"}, {"CFBundleName", "Hidden"}});
    ASSERT_TRUE(QDir().mkpath(applications + QStringLiteral("/Empty.app")));
    // A bundle skipped for its empty name leaves its identifier free for a later copy.
    writeBundle(system, QStringLiteral("Blank.app"),
                {{"CFBundleIdentifier", "com.example.blank"}, {"CFBundleName", "Blank"}});

    const QList<InstalledApp> apps = scan();

    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.first().bundleIdentifier, QStringLiteral("com.example.blank"));
}

TEST_F(AppBundleScannerTest, DamagedPropertyListIsReportedAndSkipped)
{
    LogCapture log;
    writeFile(applications + QStringLiteral("/Broken.app/Contents/Info.plist"), "<plist><dict><key>CFBundle");
    writeBundle(applications, QStringLiteral("Fine.app"),
                {{"CFBundleIdentifier", "com.example.fine"}, {"CFBundleName", "Fine"}});

    const QList<InstalledApp> apps = scan();

    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.first().bundleIdentifier, QStringLiteral("com.example.fine"));
    EXPECT_TRUE(log.contains(QStringLiteral("⚠️ [Apps] Skipped %1: not a readable property list")
                                 .arg(applications + QStringLiteral("/Broken.app/Contents/Info.plist"))));
}

TEST_F(AppBundleScannerTest, IconFromTheBundleResources)
{
    writeBundle(applications, QStringLiteral("Paint.app"),
                {{"CFBundleIdentifier", "com.example.paint"},
                 {"CFBundleName", "Paint"},
                 {"CFBundleIconFile", "Paint"}});
    writeFile(applications + QStringLiteral("/Paint.app/Contents/Resources/Paint.icns"), "icns");
    writeBundle(applications, QStringLiteral("Plain.app"),
                {{"CFBundleIdentifier", "com.example.plain"},
                 {"CFBundleName", "Plain"},
                 {"CFBundleIconFile", "../../x"}});

    const QList<InstalledApp> apps = scan();

    EXPECT_EQ(find(apps, QStringLiteral("com.example.paint"))->icon,
              applications + QStringLiteral("/Paint.app/Contents/Resources/Paint.icns"));
    EXPECT_TRUE(find(apps, QStringLiteral("com.example.plain"))->icon.isEmpty());
}

TEST(AppBundleScannerFoldersTest, TheFiveStandardFolders)
{
    const QStringList folders = AppBundleScanner::defaultFolders();
    ASSERT_EQ(folders.size(), 5);
    EXPECT_EQ(folders.first(), QStringLiteral("/Applications"));
    EXPECT_EQ(folders.last(), QDir::homePath() + QStringLiteral("/Applications"));
}
