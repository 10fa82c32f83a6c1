#include "AppFixtureFiles.h"

#include "platform/AppIconProvider.h"

#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

using namespace lirn::test;
using lirn::platform::AppIconProvider;
using lirn::platform::InstalledApp;

namespace {

// A private icon theme with one application icon and the generic one.
class AppIconProviderTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QStringList savedPaths = QIcon::themeSearchPaths();
    QString savedTheme = QIcon::themeName();

    void SetUp() override
    {
        const QString theme = root.filePath(QStringLiteral("icons/LirnTest"));
        writeFile(
            theme + QStringLiteral("/index.theme"),
            "[Icon Theme]\nName=LirnTest\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        for (const QString& name :
             {QStringLiteral("lirn-test-app"), QStringLiteral("application-x-executable")}) {
            writePng(theme + QStringLiteral("/48x48/apps/") + name + QStringLiteral(".png"), 48);
        }
        QIcon::setThemeSearchPaths({root.filePath(QStringLiteral("icons"))});
        QIcon::setThemeName(QStringLiteral("LirnTest"));
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedTheme);
    }

    static void writePng(const QString& path, int size)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    static InstalledApp app(const QString& icon)
    {
        return {QStringLiteral("App"), QStringLiteral("app"), icon, {}};
    }
};

} // namespace

TEST_F(AppIconProviderTest, ThemeNamesFilesAndTheGenericFallback)
{
    const QString file = root.filePath(QStringLiteral("own.png"));
    writePng(file, 32);
    writeFile(root.filePath(QStringLiteral("not-an-image.png")), "text");
    AppIconProvider icons;

    EXPECT_EQ(icons.icon(app(QStringLiteral("lirn-test-app"))).name(), QStringLiteral("lirn-test-app"));
    EXPECT_EQ(icons.icon(app(file)).availableSizes(), QList{QSize(32, 32)});
    for (const QString& missing :
         {QStringLiteral("no-such-icon"), root.filePath(QStringLiteral("not-an-image.png")),
          root.filePath(QStringLiteral("absent.png")), QString()}) {
        EXPECT_EQ(icons.icon(app(missing)).name(), QStringLiteral("application-x-executable"))
            << missing.toStdString();
    }
    EXPECT_EQ(icons.icon(app(file)).cacheKey(), icons.icon(app(file)).cacheKey()) << "resolved once";
}
