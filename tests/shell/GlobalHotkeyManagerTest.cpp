// The panel shortcut: the match rule, the key mapping to X11, the grab and the key monitor.
#include "ShellFixture.h"

#include "core/Settings.h"
#include "platform/X11KeyMap.h"
#include "shell/GlobalHotkeyManager.h"
#include "support/FakeGlobalShortcut.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace lirn;
using lirn::platform::GlobalShortcut;
using lirn::platform::X11KeyMap;
using lirn::test::ShellFixture;

namespace {

constexpr quint64 kCapsLock = 0x10000;
constexpr quint64 kFunction = 0x800000;
constexpr quint64 kNumericPad = 0x200000;
constexpr quint64 kLeftCommandSide = 0x8;

class GlobalHotkeyTest : public ShellFixture
{
protected:
    void storeHotkey(const GlobalHotkey& hotkey) { hotkey.save(); }
    bool waitForState(PanelState state)
    {
        return eventually([&] { return windows.currentState() == state; });
    }

    test::FakeGlobalShortcut shortcut;
};

} // namespace

TEST(GlobalHotkeyMatch, ComparesTheKeyAndTheFourModifiersOnly)
{
    const GlobalHotkey commandBackslash;
    const GlobalHotkey optionShiftK{.keyCode = 40, .modifiers = GlobalHotkey::kOption | GlobalHotkey::kShift};
    struct Case
    {
        const char* name;
        GlobalHotkey hotkey;
        qint64 keyCode;
        quint64 flags;
        bool matches;
    };
    const Case cases[] = {
        {"Super+\\", commandBackslash, 42, GlobalHotkey::kCommand, true},
        {"Super+\\ with Caps Lock", commandBackslash, 42, GlobalHotkey::kCommand | kCapsLock, true},
        {"Super+\\ with fn, keypad and side bits", commandBackslash, 42,
         GlobalHotkey::kCommand | kFunction | kNumericPad | kLeftCommandSide, true},
        {"Shift+Super+\\", commandBackslash, 42, GlobalHotkey::kCommand | GlobalHotkey::kShift, false},
        {"Ctrl+Super+\\", commandBackslash, 42, GlobalHotkey::kCommand | GlobalHotkey::kControl, false},
        {"\\ alone", commandBackslash, 42, 0, false},
        {"Super+]", commandBackslash, 30, GlobalHotkey::kCommand, false},
        {"Alt+Shift+K", optionShiftK, 40, GlobalHotkey::kOption | GlobalHotkey::kShift, true},
        {"Alt+K", optionShiftK, 40, GlobalHotkey::kOption, false},
        {"stored with extra bits",
         GlobalHotkey{.keyCode = 42, .modifiers = GlobalHotkey::kCommand | kCapsLock}, 42,
         GlobalHotkey::kCommand, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalHotkeyManager::matches(c.hotkey, GlobalShortcut::KeyPress{c.keyCode, c.flags}),
                  c.matches)
            << c.name;
    }
}

TEST_F(GlobalHotkeyTest, ShortcutStoredInTheEarlierFormStillMatchesTheSameKeyPress)
{
    // Written by an earlier version, when the display still used Mac glyphs: Super+backslash.
    Settings::instance().setValue(QString::fromLatin1(GlobalHotkey::kSettingsKey),
                                  QByteArray(R"({"keyCode":42,"modifiers":1048576})"));
    GlobalHotkeyManager manager(&shortcut, &windows);
    EXPECT_EQ(manager.currentHotkey(), (GlobalHotkey{.keyCode = 42, .modifiers = GlobalHotkey::kCommand}));
    EXPECT_EQ(manager.currentHotkey().displayText(), QStringLiteral("Super+\\"));
    EXPECT_TRUE(GlobalHotkeyManager::matches(manager.currentHotkey(),
                                             GlobalShortcut::KeyPress{42, GlobalHotkey::kCommand}));
    manager.start();
    EXPECT_EQ(shortcut.running, manager.currentHotkey()) << "the grab asks for the same combination";
    EXPECT_EQ(X11KeyMap::keysymForKeyCode(42), std::optional<quint32>(0x5c)) << "backslash";
    EXPECT_EQ(X11KeyMap::x11ModifiersForFlags(manager.currentHotkey().modifiers), X11KeyMap::kMod4Mask);
}

TEST(X11KeyMapping, KeyCodesBecomeUnshiftedKeysyms)
{
    struct Case
    {
        qint64 keyCode;
        quint32 keysym;
    };
    const Case cases[] = {
        {42, 0x5c},                                                                       // backslash
        {0, 'a'},      {6, 'z'}, {29, '0'}, {25, '9'}, {50, '`'}, {39, '\''}, {49, 0x20}, // space
        {36, 0xff0d},                                                                     // Return
        {48, 0xff09},                                                                     // Tab
        {51, 0xff08},                                                                     // BackSpace
        {53, 0xff1b},                                                                     // Escape
        {117, 0xffff},                                                                    // Delete
        {122, 0xffbe},                                                                    // F1
        {111, 0xffc9},                                                                    // F12
        {123, 0xff51},                                                                    // Left
        {126, 0xff52},                                                                    // Up
        {116, 0xff55},                                                                    // Prior
        {119, 0xff57},                                                                    // End
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X11KeyMap::keysymForKeyCode(c.keyCode), c.keysym) << c.keyCode;
        EXPECT_EQ(X11KeyMap::keyCodeForKeysym(c.keysym), c.keyCode) << c.keysym;
    }
    EXPECT_EQ(X11KeyMap::keyCodeForKeysym('Q'), 12) << "upper-case letters name the same key";
    EXPECT_FALSE(X11KeyMap::keysymForKeyCode(10)) << "a key the recorder cannot name";
    EXPECT_FALSE(X11KeyMap::keyCodeForKeysym(0xffe1)) << "Shift_L is no shortcut key";
    // Every key with a display name can be grabbed.
    for (auto it = GlobalHotkey::keyNames().cbegin(); it != GlobalHotkey::keyNames().cend(); ++it) {
        EXPECT_TRUE(X11KeyMap::keysymForKeyCode(it.key())) << it.value().toStdString();
    }
}

TEST(X11KeyMapping, ModifierFlagsBecomeX11Masks)
{
    struct Case
    {
        quint64 flags;
        quint16 mask;
    };
    const Case cases[] = {
        {GlobalHotkey::kCommand, X11KeyMap::kMod4Mask},
        {GlobalHotkey::kControl, X11KeyMap::kControlMask},
        {GlobalHotkey::kOption, X11KeyMap::kMod1Mask},
        {GlobalHotkey::kShift, X11KeyMap::kShiftMask},
        {GlobalHotkey::kModifierMask,
         X11KeyMap::kMod4Mask | X11KeyMap::kControlMask | X11KeyMap::kMod1Mask | X11KeyMap::kShiftMask},
        {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X11KeyMap::x11ModifiersForFlags(c.flags), c.mask) << c.flags;
        EXPECT_EQ(X11KeyMap::flagsForX11Modifiers(c.mask), c.flags) << c.mask;
    }
    EXPECT_EQ(X11KeyMap::x11ModifiersForFlags(GlobalHotkey::kCommand | kCapsLock | kFunction),
              X11KeyMap::kMod4Mask);
    EXPECT_EQ(
        X11KeyMap::flagsForX11Modifiers(X11KeyMap::kMod4Mask | X11KeyMap::kLockMask | X11KeyMap::kMod2Mask),
        GlobalHotkey::kCommand)
        << "CapsLock and NumLock are not modifiers of the shortcut";
}

TEST_F(GlobalHotkeyTest, StartGrabsTheStoredShortcutAndLogsIt)
{
    struct Case
    {
        const char* name;
        std::optional<GlobalHotkey> stored;
        QString line;
    };
    const Case cases[] = {
        {"default", std::nullopt,
         QStringLiteral("⌨️ [Hotkey] X11 key grab running - Super+\\ toggles panel system-wide")},
        {"chosen", GlobalHotkey{.keyCode = 40, .modifiers = GlobalHotkey::kControl | GlobalHotkey::kOption},
         QStringLiteral("⌨️ [Hotkey] X11 key grab running - Ctrl+Alt+K toggles panel system-wide")},
        {"unnamed key", GlobalHotkey{.keyCode = 10, .modifiers = GlobalHotkey::kCommand},
         QStringLiteral("⌨️ [Hotkey] X11 key grab running - Super+? toggles panel system-wide")},
    };
    for (const Case& c : cases) {
        if (c.stored) {
            storeHotkey(*c.stored);
        }
        GlobalHotkeyManager manager(&shortcut, &windows);
        log.clear();
        manager.start();
        EXPECT_EQ(log.lines(), QStringList{c.line}) << c.name;
        EXPECT_EQ(shortcut.running, c.stored.value_or(GlobalHotkey{})) << c.name;
    }
}

TEST_F(GlobalHotkeyTest, StartingTwiceLeavesOneGrab)
{
    GlobalHotkeyManager manager(&shortcut, &windows);
    manager.start();
    manager.setCurrentHotkey(GlobalHotkey{.keyCode = 30, .modifiers = GlobalHotkey::kCommand});
    manager.start();

    EXPECT_EQ(shortcut.starts.size(), 2);
    EXPECT_EQ(shortcut.running, (GlobalHotkey{.keyCode = 30, .modifiers = GlobalHotkey::kCommand}));
    manager.stop();
    EXPECT_FALSE(manager.hasEventTap());
}

TEST_F(GlobalHotkeyTest, FailuresAreLoggedAndLeaveNoGrab)
{
    struct Case
    {
        const char* name;
        bool available;
        GlobalShortcut::StartResult result;
        QString line;
    };
    const Case cases[] = {
        {"no X11", false, GlobalShortcut::StartResult::Unsupported,
         QStringLiteral("⌨️ [Hotkey] Cannot start X11 key grab - no X11 display")},
        {"held by another client", true, GlobalShortcut::StartResult::Conflict,
         QStringLiteral(
             "⌨️ [Hotkey] XGrabKey failed - check whether another program holds the shortcut")},
        {"untypable key", true, GlobalShortcut::StartResult::Unsupported,
         QStringLiteral(
             "⌨️ [Hotkey] XGrabKey failed - check whether another program holds the shortcut")},
    };
    for (const Case& c : cases) {
        shortcut.available = c.available;
        shortcut.nextResult = c.result;
        GlobalHotkeyManager manager(&shortcut, &windows);
        log.clear();
        EXPECT_EQ(manager.start(), c.result) << c.name;
        EXPECT_EQ(log.lines(), QStringList{c.line}) << c.name;
        EXPECT_FALSE(manager.hasEventTap()) << c.name;
    }
}

TEST_F(GlobalHotkeyTest, SuspendedGrabCountsAsRunningAndComesBackOnResume)
{
    GlobalHotkeyManager manager(&shortcut, &windows);
    manager.suspend();
    EXPECT_FALSE(manager.isSuspended()) << "nothing to suspend without a grab";
    ASSERT_EQ(manager.start(), GlobalShortcut::StartResult::Ok);

    manager.suspend();
    EXPECT_FALSE(shortcut.isRunning());
    EXPECT_TRUE(manager.hasEventTap());
    const int startsBefore = int(shortcut.starts.size());
    manager.retryOnActivation();
    EXPECT_EQ(shortcut.starts.size(), startsBefore) << "activation must not take the grab back early";
    EXPECT_FALSE(manager.handleHotkeyKeyDown({42, GlobalHotkey::kCommand}));

    manager.resume();
    EXPECT_FALSE(manager.isSuspended());
    EXPECT_EQ(shortcut.running, GlobalHotkey{});
    manager.suspend();
    manager.stop();
    EXPECT_FALSE(manager.hasEventTap()) << "stopping ends a suspension too";
}

TEST_F(GlobalHotkeyTest, SetupAndActivationRetryStartTheGrabWhenMissing)
{
    shortcut.available = false;
    GlobalHotkeyManager manager(&shortcut, &windows);
    manager.setupGlobalHotkey();
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("⌨️ [Hotkey] No X11 display - X11 key grab skipped")});

    shortcut.available = true;
    log.clear();
    manager.retryOnActivation();
    EXPECT_TRUE(manager.hasEventTap());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral(
                               "⌨️ [Hotkey] X11 key grab running - Super+\\ toggles panel system-wide")});

    log.clear();
    manager.retryOnActivation();
    EXPECT_EQ(shortcut.starts.size(), 1) << "a running grab is left alone";
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(GlobalHotkeyTest, GrabActivationTogglesThePanelLater)
{
    GlobalHotkeyManager manager(&shortcut, &windows);
    manager.start();

    shortcut.press();
    EXPECT_EQ(windows.currentState(), PanelState::expanded) << "the toggle is queued";
    ASSERT_TRUE(waitForState(PanelState::collapsed));
    ASSERT_TRUE(settled());

    shortcut.press();
    ASSERT_TRUE(waitForState(PanelState::expanded));
}

TEST_F(GlobalHotkeyTest, KeyMonitorServesOnlyWithoutTheGrab)
{
    shortcut.available = false;
    GlobalHotkeyManager manager(&shortcut, &windows);
    manager.setupGlobalHotkey();
    panel->show();

    const auto press = [&](quint32 keyCode, quint32 flags) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Backslash, Qt::MetaModifier, keyCode, 0, flags);
        QApplication::sendEvent(panel.get(), &event);
    };
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Bar, Qt::MetaModifier | Qt::ShiftModifier, 42, 0,
                      quint32(GlobalHotkey::kCommand | GlobalHotkey::kShift));
    QApplication::sendEvent(panel.get(), &shifted);
    EXPECT_EQ(windows.currentState(), PanelState::expanded) << "Shift+Super+\\ is another shortcut";

    press(42, quint32(GlobalHotkey::kCommand | kCapsLock));
    EXPECT_EQ(windows.currentState(), PanelState::collapsed) << "toggled at once";
    ASSERT_TRUE(settled());

    shortcut.available = true;
    manager.start();
    press(42, quint32(GlobalHotkey::kCommand));
    QTest::qWait(0);
    EXPECT_EQ(windows.currentState(), PanelState::collapsed)
        << "the monitor passes everything on while the grab runs";

    manager.removeLocalMonitor();
    manager.stop();
    press(42, quint32(GlobalHotkey::kCommand));
    EXPECT_EQ(windows.currentState(), PanelState::collapsed) << "removed monitors see nothing";
}

TEST_F(GlobalHotkeyTest, PopupHoldingTheKeyboardDoesNotSwallowTheShortcut)
{
    GlobalHotkeyManager manager(&shortcut, &windows);
    manager.setupGlobalHotkey();
    ASSERT_TRUE(manager.hasEventTap());
    ASSERT_TRUE(eventually([&] { return windows.isPanelShown(); }));

    // A popup grabs the keyboard, so the system-wide grab never fires: the press reaches the popup.
    auto* menu = new QMenu(panel.get());
    menu->addAction(QStringLiteral("Edit"));
    menu->popup(panel->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(eventually([] { return QApplication::activePopupWidget() != nullptr; }));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backslash, Qt::MetaModifier, 42, 0,
                    quint32(GlobalHotkey::kCommand));
    QApplication::sendEvent(QApplication::activePopupWidget(), &press);

    EXPECT_EQ(windows.currentState(), PanelState::collapsed);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the popup does not stay over the desktop";
    ASSERT_TRUE(settled());
    shortcut.press();
    ASSERT_TRUE(waitForState(PanelState::expanded));
    delete menu;
}

TEST_F(GlobalHotkeyTest, RegrabIsLogged)
{
    GlobalHotkeyManager manager(&shortcut, &windows);
    emit shortcut.restarted();
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral(
                               "⌨️ [Hotkey] X11 key grab re-enabled after keyboard map change")});
}
