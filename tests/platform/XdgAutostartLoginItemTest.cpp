// Launch at login through the XDG autostart entry, in a temporary config folder.
#include "platform/XdgAutostartLoginItem.h"
#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lirn::platform::DesktopEntry;
using lirn::platform::XdgAutostartLoginItem;

namespace {

class XdgAutostartTest : public ::testing::Test
{
protected:
    QString entryPath() const { return dir.filePath(QStringLiteral("config/autostart/lirn.desktop")); }

    void writeEntry(const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(entryPath()).absolutePath());
        QFile file(entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    XdgAutostartLoginItem item{entryPath(), QStringLiteral("/opt/Lirn App/bin/lirn")};
};

} // namespace

TEST(XdgAutostartPath, FollowsXdgConfigHomeAndFallsBackForARelativeOne)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/lirn-config");
    EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(),
              QStringLiteral("/tmp/lirn-config/autostart/lirn.desktop"));
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(),
              QDir::homePath() + QStringLiteral("/.config/autostart/lirn.desktop"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(XdgAutostartExec, QuotesAndEscapesAsTheDesktopEntryFormatAsks)
{
    struct Case
    {
        QString executable;
        QString argument;
    };
    const Case cases[] = {
        {QStringLiteral("/usr/bin/lirn"), QStringLiteral("/usr/bin/lirn")},
        {QStringLiteral("/opt/Lirn App/lirn"), QStringLiteral("\"/opt/Lirn App/lirn\"")},
        {QStringLiteral("/opt/$HOME`x`/lirn"), QStringLiteral("\"/opt/\\$HOME\\`x\\`/lirn\"")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XdgAutostartLoginItem::execArgument(c.executable), c.argument)
            << c.executable.toStdString();
        // What a desktop reads back is the executable itself.
        const auto entry = DesktopEntry::parse(XdgAutostartLoginItem::entryContent(c.executable), QString());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->execProgram(), c.executable) << c.executable.toStdString();
    }
}

TEST_F(XdgAutostartTest, EnablingWritesTheEntryAndDisablingRemovesIt)
{
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(item.setEnabled(true), std::nullopt);
    EXPECT_TRUE(item.isEnabled());
    const auto entry = DesktopEntry::load(entryPath(), QStringLiteral("lirn"), QString());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type, QStringLiteral("Application"));
    EXPECT_EQ(entry->execProgram(), QStringLiteral("/opt/Lirn App/bin/lirn"));

    EXPECT_EQ(item.setEnabled(false), std::nullopt);
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_FALSE(item.isEnabled());
    EXPECT_EQ(item.setEnabled(false), std::nullopt) << "disabling twice is not a failure";
}

TEST_F(XdgAutostartTest, AnEntrySwitchedOffCountsAsDisabledUntilEnabledAgain)
{
    const QByteArray cases[] = {
        "[Desktop Entry]\nType=Application\nExec=lirn\nHidden=true\n",
        "[Desktop Entry]\nType=Application\nExec=lirn\nX-GNOME-Autostart-enabled=false\n",
        "not a desktop entry",
    };
    for (const QByteArray& content : cases) {
        writeEntry(content);
        EXPECT_FALSE(item.isEnabled()) << content.toStdString();
        EXPECT_EQ(item.setEnabled(true), std::nullopt);
        EXPECT_TRUE(item.isEnabled()) << content.toStdString();
    }
}

TEST_F(XdgAutostartTest, AFolderThatCannotBeMadeIsReported)
{
    // A file where the autostart folder should be.
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    QFile blocker(dir.filePath(QStringLiteral("config/autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const std::optional<QString> error = item.setEnabled(true);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
    EXPECT_FALSE(item.isEnabled());
}
