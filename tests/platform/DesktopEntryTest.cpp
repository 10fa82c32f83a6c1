#include "AppFixtureFiles.h"

#include "core/LogCapture.h"
#include "platform/DesktopEntryIndex.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lirn;
using namespace lirn::test;
using lirn::platform::DesktopEntry;
using lirn::platform::DesktopEntryIndex;

TEST(DesktopEntryTest, ReadsTheDesktopEntryGroup)
{
    const QByteArray content = "# comment\n"
                               "[Desktop Action New]\n"
                               "Name=New Window\n"
                               "[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Text Editor\n"
                               "Name[de]=Texteditor\n"
                               "Name[de_AT]=Texteditor (AT)\n"
                               "Icon=accessories-text-editor\n"
                               "Categories=GTK;Utility;TextEditor;\n"
                               "Keywords=a\\;b;\n"
                               "Exec=\"/opt/My Editor/bin/editor\" --new %U\n"
                               "StartupWMClass=Editor\n"
                               "NoDisplay=false\n"
                               "Comment=Line\\none\\stwo\n"
                               "[Desktop Action Other]\n"
                               "Name=Other\n";
    const auto entry = DesktopEntry::parse(content, QStringLiteral("de_DE"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type, QStringLiteral("Application"));
    EXPECT_EQ(entry->name, QStringLiteral("Texteditor")) << "language match when the region has none";
    EXPECT_EQ(DesktopEntry::parse(content, QStringLiteral("de_AT"))->name, QStringLiteral("Texteditor (AT)"));
    EXPECT_EQ(DesktopEntry::parse(content, QStringLiteral("C"))->name, QStringLiteral("Text Editor"));
    EXPECT_EQ(entry->icon, QStringLiteral("accessories-text-editor"));
    EXPECT_EQ(entry->categories, (QStringList{"GTK", "Utility", "TextEditor"}));
    EXPECT_EQ(entry->startupWMClass, QStringLiteral("Editor"));
    EXPECT_EQ(entry->execProgram(), QStringLiteral("/opt/My Editor/bin/editor"));
    EXPECT_TRUE(entry->isListed());
}

TEST(DesktopEntryTest, ProgramOfAnExecLine)
{
    const struct
    {
        const char* exec;
        const char* program;
    } cases[] = {
        {"firefox-esr %u", "firefox-esr"},
        {"env GDK_BACKEND=x11 FOO=1 /usr/bin/app --flag", "/usr/bin/app"},
        {"\"/opt/App \\\"X\\\"/run\" %F", "/opt/App \"X\"/run"},
        {"", ""},
    };
    for (const auto& c : cases) {
        DesktopEntry entry;
        entry.exec = QString::fromUtf8(c.exec);
        EXPECT_EQ(entry.execProgram(), QString::fromUtf8(c.program)) << c.exec;
    }
}

TEST(DesktopEntryTest, RefusesAFileWithoutTheGroup)
{
    QString error;
    EXPECT_FALSE(DesktopEntry::parse("Name=Loose\n", QStringLiteral("C"), &error));
    EXPECT_EQ(error, QStringLiteral("no [Desktop Entry] group"));
}

namespace {

// A user applications folder in front of a system one.
class DesktopEntryIndexTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QString user = root.filePath(QStringLiteral("home/applications"));
    QString system = root.filePath(QStringLiteral("usr/applications"));

    void entry(const QString& folder, const QString& file, const QByteArray& lines)
    {
        writeFile(folder + QLatin1Char('/') + file, "[Desktop Entry]\nType=Application\n" + lines);
    }

    DesktopEntryIndex load() const { return DesktopEntryIndex::load({user, system}); }
};

} // namespace

TEST_F(DesktopEntryIndexTest, FirstFolderWinsAndSubfoldersNameTheId)
{
    entry(user, QStringLiteral("org.example.Editor.desktop"), "Name=Mine\n");
    entry(system, QStringLiteral("org.example.Editor.desktop"), "Name=System\n");
    entry(system, QStringLiteral("kde4/kate.desktop"), "Name=Kate\n");
    entry(user, QStringLiteral("org.example.Gone.desktop"), "Name=Gone\nHidden=true\n");
    entry(system, QStringLiteral("org.example.Gone.desktop"), "Name=Gone\n");

    const DesktopEntryIndex index = load();

    QStringList ids;
    for (const DesktopEntry& e : index.entries()) {
        ids.append(e.id + QLatin1Char('=') + e.name);
    }
    EXPECT_EQ(ids, (QStringList{"org.example.Editor=Mine", "org.example.Gone=Gone", "kde4-kate=Kate"}));
    EXPECT_TRUE(index.entries().at(1).hidden) << "a hidden entry in front deletes the system one";
    EXPECT_FALSE(index.isStale());
    QTest::qWait(20); // past the file system's timestamp granularity
    entry(system, QStringLiteral("new.desktop"), "Name=New\n");
    EXPECT_TRUE(index.isStale());
}

TEST_F(DesktopEntryIndexTest, DamagedEntryIsReportedAndLeavesItsPlace)
{
    LogCapture log;
    writeFile(user + QStringLiteral("/org.example.Editor.desktop"), "garbage without a group");
    entry(system, QStringLiteral("org.example.Editor.desktop"), "Name=System\n");

    const DesktopEntryIndex index = load();

    ASSERT_EQ(index.entries().size(), 1);
    EXPECT_EQ(index.entries().first().name, QStringLiteral("System"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("⚠️ [Apps] Skipped desktop entry %1: no [Desktop Entry] group")
                         .arg(user + QStringLiteral("/org.example.Editor.desktop"))));
}

TEST_F(DesktopEntryIndexTest, ResolvesAWindowToItsEntry)
{
    entry(system, QStringLiteral("a-terminal.desktop"), "Name=Terminal\nStartupWMClass=XTerm\nExec=xterm\n");
    entry(system, QStringLiteral("org.gnome.Nautilus.desktop"), "Name=Files\nExec=nautilus --new-window\n");
    entry(system, QStringLiteral("firefox-esr.desktop"),
          "Name=Firefox\nExec=/usr/lib/firefox-esr/firefox-esr %u\n");
    entry(system, QStringLiteral("tool.desktop"), "Name=Tool\nExec=/usr/bin/wrapper\nTryExec=realtool\n");
    entry(user, QStringLiteral("removed.desktop"), "Name=Removed\nStartupWMClass=Removed\nHidden=true\n");
    entry(system, QStringLiteral("xterm.desktop"), "Name=XTerm by id\n");
    const DesktopEntryIndex index = load();

    const struct
    {
        const char* wmClass;
        const char* wmInstance;
        const char* executable;
        const char* id; // "" for none
    } cases[] = {
        {"XTerm", "xterm", "/usr/bin/xterm", "a-terminal"}, // StartupWMClass before the id
        {"Org.gnome.Nautilus", "org.gnome.Nautilus", "", "org.gnome.Nautilus"},
        {"Nautilus", "nautilus", "", "org.gnome.Nautilus"},                            // last dotted part
        {"Firefox-esr", "Navigator", "", "firefox-esr"},                               // id, ignoring case
        {"Navigator", "Navigator", "/usr/lib/firefox-esr/firefox-esr", "firefox-esr"}, // Exec path
        {"Realtool", "realtool-main", "/opt/tool/realtool", "tool"},                   // TryExec by file name
        {"Removed", "removed", "", ""}, // hidden entries never match
        {"Unknown", "unknown", "/usr/bin/unknown", ""},
    };
    for (const auto& c : cases) {
        const auto found = index.resolveWindow(QString::fromUtf8(c.wmClass), QString::fromUtf8(c.wmInstance),
                                               QString::fromUtf8(c.executable));
        EXPECT_EQ(found ? found->id : QString(), QString::fromUtf8(c.id)) << c.wmClass;
    }
}
