/*
 * Tests the installed-app picker behind the new-group editor at three levels:
 * InstalledAppGrouping's ordering and filtering, AppGroupDraft's name and count rules, and a live
 * AppGroupEditorView. The view is wired to an AppGroupEditorState, the session's app group store
 * and a DistractingAppsManager. The fixture opens the editor in SetUp and installs a FakeAppSource
 * whose scan blocks until the test sets its open flag, so a test can hold the manager in its
 * loading state. Widget tests click rows, type into the name and search fields, and press Save or
 * Cancel. They then check the widgets together with the state and store those actions write to.
 */
#include "FocusFixture.h"
#include "database/AppGroupRepository.h"
#include "platform/InstalledAppSource.h"
#include "stores/DistractingAppsManager.h"
#include "ui/components/FilledButton.h"
#include "ui/components/IconButton.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupEditorView.h"
#include "ui/focus/InstalledAppGrouping.h"
#include "ui/focus/InstalledAppPickerList.h"
#include "ui/focus/InstalledAppRow.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

namespace lirn::test {
namespace {

using platform::InstalledApp;

// With no id given, the id is org.example. plus the lowercased name, so "Chat" gives
// org.example.chat, which the widget tests use to look up rows. The third field is left empty.
InstalledApp app(const QString& name, const QString& category, const QString& id = {})
{
    return {name, id.isEmpty() ? QStringLiteral("org.example.") + name.toLower() : id, {}, category};
}

// Reduces apps to their names in order, so a whole ordering can be compared in one assertion.
QStringList names(const QList<InstalledApp>& apps)
{
    QStringList result;
    for (const InstalledApp& each : apps) {
        result.append(each.name);
    }
    return result;
}

TEST(InstalledAppGroupingTest, FixedCategoriesFirstThenCodePointOrderStably)
{
    // U+FF21 comes before U+1D49C, although UTF-16 would put the surrogate pair first.
    const QString fullwidthA = QStringLiteral("\uFF21pp");
    const QString scriptA = QString::fromUcs4(U"\U0001D49Cpp");
    // Two Maze apps share a name, which shows whether the sort is stable. The lowercase "games"
    // category tests whether category names are matched exactly.
    const QList<InstalledApp> apps{
        app("atlas", "Other"),
        app("Zed", "Other"),
        app(scriptA, "Other", "org.example.script"),
        app(fullwidthA, "Other", "org.example.fullwidth"),
        app("Tile", "Graphics & Design"),
        app("Maze", "Games", "org.example.maze1"),
        app("Chat", "Social Networking"),
        app("Maze", "Games", "org.example.maze2"),
        app("Builder", "Developer Tools"),
        app("Quest", "games"),
        app("Vid", "Video"),
        app(QStringLiteral("E\u0301diteur"), "Other", "org.example.decomposed"),
        app(QStringLiteral("\u00C9crire"), "Other", "org.example.composed"),
    };
    const InstalledAppGrouping grouping(apps);
    const QList<InstalledAppSection> sections = grouping.groupedApps(QString());
    QStringList categories;
    for (const InstalledAppSection& section : sections) {
        categories.append(section.category);
    }
    // The known categories come first in a fixed order rather than alphabetically. The lowercase
    // "games" is kept apart from "Games" and comes last.
    EXPECT_EQ(categories, (QStringList{"Social Networking", "Games", "Video", "Developer Tools",
                                       "Graphics & Design", "Other", "games"}));
    ASSERT_EQ(sections.size(), 7);
    // Equal names keep their input order: maze1 was listed before maze2.
    EXPECT_EQ(sections[1].apps.first().bundleIdentifier, QStringLiteral("org.example.maze1")) << "stable";
    EXPECT_EQ(sections[1].apps.last().bundleIdentifier, QStringLiteral("org.example.maze2"));
    // Composed, the decomposed "Éditeur" sorts after "Écrire"; as stored it would lead with a plain E.
    EXPECT_EQ(names(sections[5].apps), (QStringList{"Zed", "atlas", QStringLiteral("\u00C9crire"),
                                                    QStringLiteral("E\u0301diteur"), fullwidthA, scriptA}));

    // A search keeps the order and drops empty categories.
    const QList<InstalledAppSection> found = grouping.groupedApps(QStringLiteral("a"));
    // With "a", Chat keeps Social Networking, the two Maze apps keep Games and only atlas keeps
    // Other. The fullwidth and script A names do not match a plain a, and every other category
    // drops out.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].category, QStringLiteral("Social Networking"));
    EXPECT_EQ(names(found[2].apps), (QStringList{"atlas"}));
}

TEST(InstalledAppGroupingTest, SearchIsAPlainCaseInsensitiveContains)
{
    const QList<InstalledApp> apps{app("Visual Studio Code", "Developer Tools"), app("Chat", "Other"),
                                   app("a.b*c", "Other"), app("Mail", "Other")};
    struct Case
    {
        const char* search;
        QStringList expected;
    };
    // A space matches only the one name that contains a space. "*" and ".b" are matched literally,
    // as they would be in a plain substring search. An empty search returns every app in input
    // order.
    const Case cases[] = {
        {"", {"Visual Studio Code", "Chat", "a.b*c", "Mail"}},
        {" ", {"Visual Studio Code"}},
        {"CHAT", {"Chat"}},
        {"*", {"a.b*c"}},
        {".b", {"a.b*c"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(InstalledAppGrouping::filteredApps(apps, QString::fromLatin1(c.search))), c.expected)
            << '"' << c.search << '"';
    }
}

TEST(AppGroupDraftTest, NameTrimsSpacesAndTabsOnlyAndNeedsAPick)
{
    const QSet<QString> one{QStringLiteral("org.example.chat")};
    struct Case
    {
        QString name;
        QSet<QString> picks;
        QString trimmed;
        bool canSave;
    };
    // Trimming strips spaces, tabs and no-break spaces but keeps newlines, so "\nGames\n" is
    // returned as typed and can still be saved. A blank name or an empty pick set blocks saving.
    const Case cases[] = {
        {"  Games\t", one, "Games", true},
        {"   ", one, "", false},
        {"", one, "", false},
        {"Games", {}, "Games", false},
        {"\nGames\n", one, "\nGames\n", true},
        {QStringLiteral("\u00A0Work\u00A0"), one, "Work", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppGroupDraft::trimmedName(c.name), c.trimmed) << c.name.toStdString();
        EXPECT_EQ(AppGroupDraft::canSave(c.name, c.picks), c.canSave) << c.name.toStdString();
    }
    // The singular form is used for one app and the plural for two.
    EXPECT_EQ(AppGroupDraft::countText(1), QStringLiteral("1 app selected"));
    EXPECT_EQ(AppGroupDraft::countText(2), QStringLiteral("2 apps selected"));
}

// The applications a scan finds; each scan waits until the test opens the gate.
class FakeAppSource : public platform::InstalledAppSource
{
public:
    // With open set to false, each scan spins until the test sets the flag, which keeps the
    // manager loading for as long as a test needs.
    explicit FakeAppSource(QList<InstalledApp> apps, bool open = true)
        : m_apps(std::move(apps))
        , open(open)
    {}

    QList<InstalledApp> scanInstalledApplications() const override
    {
        // The loop polls every 2 ms. loadInstalledApps returns while this loop is still waiting,
        // so the flag is written from the test thread as the loop reads it, which is why it is
        // atomic.
        while (!open) {
            QThread::msleep(2);
        }
        return m_apps;
    }

    QList<InstalledApp> m_apps;
    // The gate read by each scan. It starts open unless the constructor is told otherwise.
    std::atomic<bool> open;
};

class AppGroupEditorTest : public FocusFixture
{
protected:
    void SetUp() override
    {
        // Creation starts before any view is built, so every view opens in new-group mode.
        state.startNewGroup();
        apps.setInstalledAppSource(source);
    }

    // The spy is created after the load starts, so a scan that has already finished skips the
    // wait. Otherwise the loop waits up to 2 s for each loading change, and a timeout fails the
    // test.
    void scan()
    {
        apps.loadInstalledApps();
        QSignalSpy done(&apps, &DistractingAppsManager::isLoadingAppsChanged);
        while (apps.isLoadingApps()) {
            ASSERT_TRUE(done.wait(2000));
        }
    }

    // Returns a fresh, visible 360 by 320 view on the fixture's state, the session's group store
    // and the manager. The caller owns it.
    std::unique_ptr<AppGroupEditorView> editor()
    {
        auto view = std::make_unique<AppGroupEditorView>(&state, &session->appGroupStore(), &apps);
        view->resize(360, 320);
        view->show();
        return view;
    }

    std::shared_ptr<FakeAppSource> source = std::make_shared<FakeAppSource>(
        QList<InstalledApp>{app("Chat", "Social Networking"), app("Maze", "Games"),
                            app("Visual Studio Code", "Developer Tools"), app("Mail", "Other")});
    DistractingAppsManager apps;
    AppGroupEditorState state;
};

TEST_F(AppGroupEditorTest, ShowsTheLoadingRowUntilTheScanEnds)
{
    // Closing the gate before loading keeps the scan blocked, so the view is built while the
    // manager is still loading.
    source->open = false;
    apps.loadInstalledApps();
    auto view = editor();
    EXPECT_TRUE(view->loadingRow()->isVisible());
    EXPECT_FALSE(view->appList()->isVisible());

    source->open = true;
    QSignalSpy done(&apps, &DistractingAppsManager::isLoadingAppsChanged);
    // The single change of the loading flag marks the end of the unblocked scan.
    ASSERT_TRUE(done.wait(2000));
    EXPECT_FALSE(view->loadingRow()->isVisible());
    ASSERT_TRUE(view->appList()->isVisible());
    // Four apps in four different categories give four sections. Social Networking sorts first, so
    // its header is the pinned one.
    EXPECT_EQ(view->appList()->sections().size(), 4);
    EXPECT_EQ(view->appList()->pinnedCategory(), QStringLiteral("Social Networking"));
    // Runs pending events so that layout has finished before row geometry is read.
    QCoreApplication::processEvents();
    InstalledAppRow* chat = view->appList()->rowFor(QStringLiteral("org.example.chat"));
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->width(), view->appList()->width()) << "rows span the list";
    // A positive y in list coordinates shows the row starts below the pinned header, not under it.
    EXPECT_GT(chat->mapTo(view->appList(), QPoint(0, 0)).y(), 0) << "under the pinned header";
}

TEST_F(AppGroupEditorTest, APickHiddenBySearchIsCountedAndSaved)
{
    scan();
    auto view = editor();
    InstalledAppPickerList* list = view->appList();
    EXPECT_FALSE(view->countLabel()->isVisible());
    QTest::mouseClick(list->rowFor(QStringLiteral("org.example.chat")), Qt::LeftButton);
    QTest::mouseClick(list->rowFor(QStringLiteral("org.example.mail")), Qt::LeftButton);
    EXPECT_TRUE(list->rowFor(QStringLiteral("org.example.chat"))->isPicked());
    EXPECT_EQ(view->countLabel()->fullText(), QStringLiteral("2 apps selected"));
    EXPECT_FALSE(view->saveButton()->isEnabled()) << "no name yet";

    // A single space matches only Visual Studio Code, so the Chat and Mail rows are hidden while
    // both picks still count.
    QTest::keyClicks(view->searchField(), QStringLiteral(" "));
    EXPECT_EQ(state.groupSearchText(), QStringLiteral(" "));
    ASSERT_EQ(list->sections().size(), 1);
    EXPECT_EQ(names(list->sections().first().apps), QStringList{QStringLiteral("Visual Studio Code")});
    EXPECT_FALSE(list->rowFor(QStringLiteral("org.example.chat"))->isVisible());
    EXPECT_EQ(view->countLabel()->fullText(), QStringLiteral("2 apps selected"));

    // The spaces around the name are trimmed on save, so the stored name is "Social".
    QTest::keyClicks(view->nameField(), QStringLiteral("  Social  "));
    ASSERT_TRUE(view->saveButton()->isEnabled());
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);

    const QList<AppGroup>& groups = session->appGroupStore().groups();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().name, QStringLiteral("Social"));
    // The order of the stored ids is not asserted, so both sides are compared as sets.
    EXPECT_EQ(QSet<QString>(groups.first().bundleIDs.cbegin(), groups.first().bundleIDs.cend()),
              (QSet<QString>{QStringLiteral("org.example.chat"), QStringLiteral("org.example.mail")}));
    // A successful save closes the editor and makes the new group the chosen one.
    EXPECT_EQ(state.selectedGroupID(), groups.first().id);
    EXPECT_FALSE(state.isCreatingGroup());
}

TEST_F(AppGroupEditorTest, ClearingTheSearchAndCancelKeepWhatWasTyped)
{
    scan();
    auto view = editor();
    // "ma" matches Maze and Mail, which sit in two categories, so two sections remain.
    QTest::keyClicks(view->searchField(), QStringLiteral("ma"));
    EXPECT_TRUE(view->clearSearchButton()->isVisible());
    EXPECT_EQ(view->appList()->sections().size(), 2);
    QTest::mouseClick(view->clearSearchButton(), Qt::LeftButton);
    EXPECT_EQ(view->searchField()->text(), QString());
    EXPECT_FALSE(view->clearSearchButton()->isVisible());
    EXPECT_EQ(view->appList()->sections().size(), 4);

    QTest::keyClicks(view->nameField(), QStringLiteral("Games"));
    QTest::mouseClick(view->appList()->rowFor(QStringLiteral("org.example.maze")), Qt::LeftButton);
    // Cancel closes the editor and stores nothing, while the typed name and the pick stay in the
    // state's draft.
    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(state.isCreatingGroup());
    EXPECT_EQ(state.selectedGroupID(), std::nullopt);
    EXPECT_EQ(state.newGroupName(), QStringLiteral("Games"));
    EXPECT_EQ(state.newGroupBundleIDs(), QSet<QString>{QStringLiteral("org.example.maze")});
    EXPECT_TRUE(session->appGroupStore().groups().isEmpty());
}

TEST_F(AppGroupEditorTest, CancelLooksLiveAndADisabledSaveLooksDimmed)
{
    scan();
    auto view = editor();
    // In both themes, Cancel uses the primary text colour, and the disabled Save keeps that
    // colour's RGB at about half its alpha.
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        const QColor ink = Theme::resolve(Theme::kPrimaryText);
        EXPECT_EQ(view->cancelButton()->inkColor(), ink) << dark;
        // Save is disabled here because no name has been typed and no app picked.
        ASSERT_FALSE(view->saveButton()->isEnabled());
        const QColor dimmed = view->saveButton()->inkColor();
        EXPECT_EQ(dimmed.rgb(), ink.rgb()) << dark;
        EXPECT_NEAR(dimmed.alphaF(), ink.alphaF() / 2, 0.01) << "the disabled label is half as strong";
    }
    QTest::keyClicks(view->nameField(), QStringLiteral("Games"));
    QTest::mouseClick(view->appList()->rowFor(QStringLiteral("org.example.maze")), Qt::LeftButton);
    ASSERT_TRUE(view->saveButton()->isEnabled());
    EXPECT_EQ(view->saveButton()->inkColor(), Theme::resolve(Theme::kPrimaryText));
    // Once enabled, Save uses the primary text colour on the green tint fill.
    EXPECT_EQ(view->saveButton()->fillColor(), Theme::resolve(Theme::kGreenTint));
}

TEST_F(AppGroupEditorTest, ARefusedGroupKeepsTheEditorOpenWithItsNameAndPicks)
{
    // Loading the store from a repository on the session's database makes a save reach SQL.
    session->appGroupStore().load(std::make_shared<AppGroupRepository>(session->db()), [] {});
    // The trigger aborts every insert into app_groups, so the save fails at the database.
    ASSERT_TRUE(session->db()->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON app_groups BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    scan();
    auto view = editor();
    QTest::keyClicks(view->nameField(), QStringLiteral("Games"));
    QTest::mouseClick(view->appList()->rowFor(QStringLiteral("org.example.maze")), Qt::LeftButton);
    QTest::mouseClick(view->saveButton(), Qt::LeftButton);

    // After the refused insert the store stays empty, and the editor stays open with its name, its
    // pick and a visible failure label.
    EXPECT_TRUE(session->appGroupStore().groups().isEmpty());
    EXPECT_TRUE(state.isCreatingGroup());
    EXPECT_EQ(state.selectedGroupID(), std::nullopt);
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("Games"));
    EXPECT_TRUE(view->appList()->rowFor(QStringLiteral("org.example.maze"))->isPicked());
    EXPECT_TRUE(view->failureLabel()->isVisible());
}

} // namespace
} // namespace lirn::test
