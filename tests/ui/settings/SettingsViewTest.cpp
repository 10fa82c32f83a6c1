// The settings panel: its sections, the account, the general switches, the shortcut and the
// focus, data and about rows, on the shell's fakes.
#include "SettingsFixture.h"

#include "analytics/DailyScore.h"
#include "model/Appearance.h"
#include "shell/HandlePanel.h"
#include "support/UiTestEnvironment.h"
#include "sync/BackendConfig.h"
#include "ui/components/FilledButton.h"
#include "ui/components/GreenSwitchToggle.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/settings/SettingsAccountRow.h"
#include "ui/settings/SettingsActionRow.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsMinutesInputRow.h"
#include "ui/settings/SettingsPermissionsRow.h"
#include "ui/settings/SettingsToggleRow.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/ShortcutRecorderView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <memory>

using namespace lirn;
using lirn::test::SettingsFixture;

namespace {

class SettingsViewTest : public SettingsFixture
{
protected:
    std::unique_ptr<SettingsView> makeView()
    {
        auto view = std::make_unique<SettingsView>(context(), [this] { ++backs; });
        view->resize(376, 760);
        return view;
    }

    template<typename Row> static Row* row(const SettingsView& view, const QString& label)
    {
        for (Row* candidate : view.findChildren<Row*>()) {
            if (candidate->accessibleName() == label) {
                return candidate;
            }
        }
        ADD_FAILURE() << "no row " << label.toStdString();
        return nullptr;
    }

    static void flip(SettingsToggleRow* toggle)
    {
        QTest::mouseClick(toggle->toggle(), Qt::LeftButton, {}, toggle->toggle()->rect().center());
    }

    static std::optional<QVariant> stored(const char* key)
    {
        return Settings::instance().value(QString::fromLatin1(key));
    }

    int backs = 0;
};

} // namespace

TEST_F(SettingsViewTest, SevenSectionsInOrderWithASeparatorBetweenEachTwoRows)
{
    auto view = makeView();
    struct Expected
    {
        QString title;
        int rows;
    };
    const Expected expected[] = {
        {QStringLiteral("Account"), 2},        {QStringLiteral("General"), 3},
        {QStringLiteral("Permissions"), 1},    {QStringLiteral("Global Shortcut"), 1},
        {QStringLiteral("Focus Sessions"), 3}, {QStringLiteral("Data"), 2},
        {QStringLiteral("About"), 6},
    };
    const QList<SettingsSection*> sections = view->sections();
    ASSERT_EQ(sections.size(), 7);
    for (int i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i]->title(), expected[i].title);
        EXPECT_EQ(sections[i]->card()->rows().size(), expected[i].rows) << expected[i].title.toStdString();
        EXPECT_EQ(sections[i]->card()->findChildren<Separator*>().size(), expected[i].rows - 1)
            << expected[i].title.toStdString();
    }
}

TEST_F(SettingsViewTest, BackLeavesTheSettings)
{
    auto view = makeView();
    view->backButton()->click();
    EXPECT_EQ(backs, 1);
}

TEST_F(SettingsViewTest, TheAccountLineFollowsTheSessionAndSignOutEndsIt)
{
    struct Case
    {
        std::optional<QString> email;
        QString line;
        QString initial;
    };
    const Case cases[] = {
        {QStringLiteral("ada@example.com"), QStringLiteral("ada@example.com"), QStringLiteral("A")},
        {std::nullopt, QStringLiteral("Signed in"), QString()},
        {QString(), QStringLiteral("Signed in"), QString()},
    };
    for (const Case& c : cases) {
        std::optional<SupabaseSession> session =
            SupabaseSession{QStringLiteral("a"), QStringLiteral("r"), std::nullopt,
                            SupabaseUser{QUuid::createUuid(), c.email}};
        EXPECT_EQ(SettingsAccountRow::accountLine(session), c.line);
        EXPECT_EQ(SettingsAccountRow::accountInitial(session), c.initial);
    }

    signIn(QStringLiteral("zoe@example.com"));
    auto view = makeView();
    EXPECT_EQ(view->accountRow()->shownLine(), QStringLiteral("zoe@example.com"));
    EXPECT_EQ(view->accountRow()->shownInitial(), QStringLiteral("Z"));

    row<SettingsActionRow>(*view, QStringLiteral("Sign Out"))->click();
    EXPECT_TRUE(eventually([&] { return !auth.session().has_value(); }));
    EXPECT_EQ(view->accountRow()->shownLine(), QStringLiteral("Signed in"))
        << "the open panel follows the session";
    EXPECT_EQ(view->accountRow()->shownInitial(), QString());
}

TEST_F(SettingsViewTest, LaunchAtLoginFallsBackToTheRealStatusWithOneLogLine)
{
    auto view = makeView();
    SettingsToggleRow* toggle = view->launchAtLoginRow();
    flip(toggle);
    EXPECT_TRUE(loginItem.enabled);
    EXPECT_TRUE(toggle->isOn());

    loginItem.refusal = QStringLiteral("Permission denied");
    log.clear();
    flip(toggle);
    EXPECT_EQ(loginItem.requests, (QList<bool>{true, false}));
    EXPECT_TRUE(toggle->isOn()) << "the switch shows the real status";
    EXPECT_TRUE(view->launchAtLogin());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("⚠️ [LaunchAtLogin] Permission denied")});
}

TEST_F(SettingsViewTest, DarkModeAndTheHandleApplyAtOnce)
{
    windows.setupHandleWindow();
    ASSERT_NE(windows.handleWindow(), nullptr);
    ASSERT_TRUE(windows.handleWindow()->isOrderedIn());
    auto view = makeView();

    SettingsToggleRow* darkMode = row<SettingsToggleRow>(*view, QStringLiteral("Dark Mode"));
    ASSERT_TRUE(darkMode->isOn());
    flip(darkMode);
    EXPECT_EQ(stored(kIsDarkModeSettingsKey), QVariant(false));
    EXPECT_EQ(currentAppearance(), Appearance::light);
    flip(darkMode);
    EXPECT_EQ(currentAppearance(), Appearance::dark);

    SettingsToggleRow* handle = row<SettingsToggleRow>(*view, QStringLiteral("Show panel handle"));
    flip(handle);
    EXPECT_EQ(stored(WindowManager::kShowHandleKey), QVariant(false));
    EXPECT_FALSE(windows.handleWindow()->isOrderedIn());
    flip(handle);
    EXPECT_TRUE(windows.handleWindow()->isOrderedIn());
}

TEST_F(SettingsViewTest, TheHandleDescriptionNamesTheCurrentShortcut)
{
    GlobalHotkey{40, GlobalHotkey::kControl | GlobalHotkey::kOption}.save();
    auto view = makeView();
    QStringList texts;
    for (const StyledLabel* label : view->findChildren<StyledLabel*>()) {
        texts.append(label->fullText());
    }
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Clickable tab on the panel edge - use Ctrl+Alt+K to toggle instead")))
        << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(SettingsViewTest, SavingAShortcutMovesARunningGrabAndOnlyStoresOtherwise)
{
    const GlobalHotkey controlOptionK{40, GlobalHotkey::kControl | GlobalHotkey::kOption};
    {
        auto view = makeView();
        EXPECT_TRUE(view->saveHotkey(controlOptionK.keyCode, controlOptionK.modifiers));
        EXPECT_EQ(GlobalHotkey::load(), controlOptionK);
        EXPECT_EQ(hotkey.currentHotkey(), controlOptionK);
        EXPECT_TRUE(shortcut.starts.isEmpty()) << "no grab runs, so none is started";
        EXPECT_EQ(view->shortcutRecorder()->chipText(), QStringLiteral("Ctrl+Alt+K"));
    }
    hotkey.start();
    auto view = makeView();
    EXPECT_TRUE(view->resetHotkey());
    EXPECT_EQ(GlobalHotkey::load(), GlobalHotkey{});
    EXPECT_EQ(shortcut.running, GlobalHotkey{});
    EXPECT_TRUE(view->shortcutRecorder()->resetButton()->isHidden());
}

TEST_F(SettingsViewTest, ATakenShortcutKeepsThePreviousOneStoredAndGrabbed)
{
    hotkey.start();
    auto view = makeView();
    ShortcutRecorderView* recorder = view->shortcutRecorder();
    recorder->beginRecording();
    shortcut.taken = {GlobalHotkey{40, GlobalHotkey::kControl | GlobalHotkey::kOption}};

    QKeyEvent controlOptionK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, 40, 0,
                             0xC0000);
    QApplication::sendEvent(recorder, &controlOptionK);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(recorder->validationError(), ShortcutRecorderView::takenMessage());
    EXPECT_EQ(GlobalHotkey::load(), GlobalHotkey{});
    EXPECT_EQ(hotkey.currentHotkey(), GlobalHotkey{});
    EXPECT_FALSE(shortcut.isRunning()) << "still recording, so the grab stays let go";

    recorder->cancelButton()->click();
    EXPECT_EQ(shortcut.running, GlobalHotkey{});
}

TEST_F(SettingsViewTest, TheDailyGoalIsCommittedByABackgroundClickAndByLeaving)
{
    auto view = makeView();
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QLineEdit* field = view->findChild<SettingsMinutesInputRow*>()->field();
    EXPECT_EQ(field->text(), QStringLiteral("180"));

    field->setFocus();
    field->setText(QStringLiteral("45"));
    QWidget* column = view->scrollArea()->widget();
    QTest::mouseClick(column, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(stored(kDailyGoalMinutesSettingsKey), QVariant(45));
    EXPECT_FALSE(field->hasFocus());

    field->setFocus();
    field->setText(QStringLiteral("50"));
    view->backButton()->click();
    view->hide();
    EXPECT_EQ(stored(kDailyGoalMinutesSettingsKey), QVariant(50)) << "a value typed before Back is kept";
}

TEST_F(SettingsViewTest, FocusSwitchesStartOnAndStoreFalse)
{
    auto view = makeView();
    const std::pair<QString, const char*> switches[] = {
        {QStringLiteral("Show timer overlay"), "lirn.focus.showTimerOverlay"},
        {QStringLiteral("Sound on completion"), "lirn.focus.soundOnComplete"},
    };
    for (const auto& [label, key] : switches) {
        SettingsToggleRow* toggle = row<SettingsToggleRow>(*view, label);
        EXPECT_TRUE(toggle->isOn()) << key;
        flip(toggle);
        EXPECT_EQ(stored(key), QVariant(false)) << key;
    }
}

TEST_F(SettingsViewTest, PermissionsShowTheStatusAndExplainInsteadOfOpeningSettings)
{
    shortcut.available = false;
    auto view = makeView();
    SettingsPermissionsRow* permissions = view->permissionsRow();
    EXPECT_EQ(permissions->shownStatus(), QStringLiteral("Required for the global shortcut to work"));
    EXPECT_TRUE(permissions->grantedMark()->isHidden());
    permissions->openSettingsButton()->click();
    EXPECT_FALSE(permissions->note()->isHidden());

    shortcut.available = true;
    EXPECT_FALSE(permissions->isGranted()) << "read again only when the section comes on screen";
    view->show();
    EXPECT_EQ(permissions->shownStatus(), QStringLiteral("Granted — global shortcut is active"));
    EXPECT_FALSE(permissions->grantedMark()->isHidden());
}

TEST_F(SettingsViewTest, LinkRowsOpenTheirPagesAndTheUpdaterIsAskedOnce)
{
    auto view = makeView();
    const std::pair<QString, QString> links[] = {
        {QStringLiteral("Export Data"), QStringLiteral("/account")},
        {QStringLiteral("Website"), QStringLiteral("/")},
        {QStringLiteral("Send feedback"), QStringLiteral("/report")},
        {QStringLiteral("Privacy Policy"), QStringLiteral("/privacypolicy")},
        {QStringLiteral("Terms of Service"), QStringLiteral("/terms")},
    };
    QList<QUrl> expected;
    for (const auto& [label, path] : links) {
        SettingsActionRow* link = row<SettingsActionRow>(*view, label);
        EXPECT_TRUE(link->options().showExternalLink) << label.toStdString();
        link->click();
        expected.append(*BackendConfig::fromBuild().webPage(path));
    }
    EXPECT_EQ(urls.urls(), expected);

    SettingsActionRow* update = row<SettingsActionRow>(*view, QStringLiteral("Check for Updates"));
    EXPECT_FALSE(update->options().showExternalLink);
    update->click();
    EXPECT_EQ(updaterEvents.count(QStringLiteral("check for updates")), 1);
}

TEST(SettingsVersion, MissingPartsFallBack)
{
    EXPECT_EQ(SettingsView::appVersionText(std::nullopt, std::nullopt), QStringLiteral("1.0 (1)"));
    EXPECT_EQ(SettingsView::appVersionText(QString(), QString()), QStringLiteral("1.0 (1)"));
    EXPECT_EQ(SettingsView::appVersionText(QStringLiteral("2.1"), QStringLiteral("57")),
              QStringLiteral("2.1 (57)"));
}
