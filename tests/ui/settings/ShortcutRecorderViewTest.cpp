// The shortcut recorder on hand-built key events: what it shows, what it accepts, and that it takes
// the keyboard (and lets go of the grab) only while it records.
#include "SettingsFixture.h"

#include "ui/components/StyledLabel.h"
#include "ui/settings/ShortcutRecorderView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace lirn;
using lirn::test::SettingsFixture;

namespace {

// The modifier bits come from GlobalHotkey, so the tests pass the same flags the view reads. Caps
// lock's bit is defined here only so one test can show that it is left out of a saved shortcut.
constexpr quint64 kShift = GlobalHotkey::kShift;
constexpr quint64 kControl = GlobalHotkey::kControl;
constexpr quint64 kOption = GlobalHotkey::kOption;
constexpr quint64 kCommand = GlobalHotkey::kCommand;
constexpr quint64 kCapsLock = 0x10000;
// These are native key codes, which press() hands over as the scan code. kKeyK is the key the
// tests record, and kSpace is the key that draws the reserved-by-the-desktop message when Super is
// held.
constexpr qint64 kKeyK = 40;
constexpr qint64 kSpace = 49;

class ShortcutRecorderTest : public SettingsFixture
{
protected:
    // Each test starts with an idle recorder showing the default GlobalHotkey{}, which reads
    // Super+\. The text field gives key events a target that the recorder does not own.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        field = new QLineEdit(&window);
        window.resize(360, 120);
        makeRecorder(GlobalHotkey{});
    }

    // Builds a new recorder for another shown shortcut, deleting the previous one first; on the
    // first call that delete is of nullptr and does nothing. The save callback logs every call and
    // returns acceptSaves, so a test that sets it to false makes the recorder treat a combination
    // as refused. The reset callback only counts its calls.
    void makeRecorder(const GlobalHotkey& shown)
    {
        delete recorder;
        recorder = new ShortcutRecorderView(
            shown,
            [this](qint64 keyCode, quint64 modifiers) {
                saves.append({keyCode, modifiers});
                return acceptSaves;
            },
            [this] { ++resets; }, &hotkey, &window);
        recorder->move(0, 40);
    }

    // A key press as the shell's mapping sees it (the fake reads the scan code as the key code and
    // the native modifiers as the flags), sent to the text field.
    void press(int qtKey, qint64 keyCode, quint64 flags, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key code travels as the native scan code and the flags as the native modifiers, with
        // nativeVirtualKey left at 0. The event goes to the field rather than the recorder, so the
        // recorder has to catch keys that were addressed to another widget.
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, quint32(keyCode), 0, quint32(flags));
        QApplication::sendEvent(field, &event);
    }

    // A bare modifier press or release with no native data. heldBefore becomes the event's
    // modifiers, so the recorder must itself add the key's own modifier on a press and remove it
    // on a release.
    void modifierKey(QEvent::Type type, int qtKey, Qt::KeyboardModifiers heldBefore)
    {
        QKeyEvent event(type, qtKey, heldBefore, 0, 0, 0);
        QApplication::sendEvent(field, &event);
    }

    // An empty string means no message: a hidden error label counts as none even if it still holds
    // text.
    QString message() const
    {
        return recorder->errorLabel()->isHidden() ? QString() : recorder->errorLabel()->fullText();
    }

    QWidget window;
    QLineEdit* field = nullptr;
    ShortcutRecorderView* recorder = nullptr;
    // Each (key code, modifiers) pair the save callback received, in order. A press rejected by
    // the view never gets here, but a combination the callback refuses does.
    QList<std::pair<qint64, quint64>> saves;
    bool acceptSaves = true;
    int resets = 0;
};

} // namespace

// displayText is static, so it is checked without a widget. When idle it spells out the shortcut;
// when recording it lists the held modifiers plus an ellipsis, or shows a prompt when none are
// held. In every case the names come in the order Ctrl, Alt, Shift, Super, whatever order the bits
// were or'd in.
TEST(ShortcutRecorderText, ShowsTheShortcutOrWhatIsHeld)
{
    struct Case
    {
        bool recording;
        GlobalHotkey hotkey;
        quint64 pending;
        QString text;
    };
    const Case cases[] = {
        {false, GlobalHotkey{}, 0, QStringLiteral("Super+\\")},
        {false, GlobalHotkey{42, kShift | kCommand}, 0, QStringLiteral("Shift+Super+\\")},
        {false, GlobalHotkey{38, kControl | kOption}, 0, QStringLiteral("Ctrl+Alt+J")},
        {false, GlobalHotkey{122, kShift | kCommand}, 0, QStringLiteral("Shift+Super+F1")},
        {false, GlobalHotkey{82, kControl}, 0, QStringLiteral("Ctrl+?")},
        {true, GlobalHotkey{}, 0, QStringLiteral("Press keys…")},
        {true, GlobalHotkey{}, kCommand, QStringLiteral("Super+…")},
        {true, GlobalHotkey{}, kShift | kCommand, QStringLiteral("Shift+Super+…")},
        {true, GlobalHotkey{}, kCommand | kOption | kControl, QStringLiteral("Ctrl+Alt+Super+…")},
        {true, GlobalHotkey{}, kCommand | kOption | kControl | kShift,
         QStringLiteral("Ctrl+Alt+Shift+Super+…")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutRecorderView::displayText(c.recording, c.hotkey, c.pending), c.text)
            << c.text.toStdString();
    }
}

// The reset button shows only for a shortcut other than the default, and its tooltip names the
// default. A click calls the reset callback once and does not start recording. The button hides
// again only after setHotkey hands back the default.
TEST_F(ShortcutRecorderTest, IdleShowsEditAndResetOnlyForAShortcutOtherThanTheDefault)
{
    EXPECT_EQ(recorder->chipText(), QStringLiteral("Super+\\"));
    EXPECT_FALSE(recorder->editButton()->isHidden());
    EXPECT_TRUE(recorder->resetButton()->isHidden());
    EXPECT_TRUE(recorder->messageArea()->isHidden());
    EXPECT_EQ(recorder->editButton()->toolTip(), QStringLiteral("Edit shortcut"));

    makeRecorder(GlobalHotkey{42, kShift | kCommand});
    EXPECT_EQ(recorder->chipText(), QStringLiteral("Shift+Super+\\"));
    ASSERT_FALSE(recorder->resetButton()->isHidden());
    EXPECT_EQ(recorder->resetButton()->toolTip(), QStringLiteral("Reset to default (Super+\\)"));
    recorder->resetButton()->click();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(recorder->isRecording());

    recorder->setHotkey(GlobalHotkey{});
    EXPECT_TRUE(recorder->resetButton()->isHidden());
}

TEST_F(ShortcutRecorderTest, RecordingFollowsTheHeldModifiers)
{
    // A click on the chip starts recording, and the edit button gives way to cancel.
    QTest::mouseClick(recorder->chip(), Qt::LeftButton);
    ASSERT_TRUE(recorder->isRecording());
    EXPECT_EQ(recorder->chipText(), QStringLiteral("Press keys…"));
    EXPECT_FALSE(recorder->cancelButton()->isHidden());
    EXPECT_TRUE(recorder->editButton()->isHidden());
    EXPECT_FALSE(recorder->hintLabel()->isHidden());

    // X11 reports the modifiers held before the key itself.
    modifierKey(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    // Trace: the Control press reports nothing held, so the view adds Ctrl itself. The Alt press
    // reports Ctrl, and adding Alt gives Ctrl+Alt+…. Each release still reports the key being let
    // go, so the view must drop it: releasing Alt leaves Ctrl+…, and releasing Control brings back
    // the prompt.
    modifierKey(QEvent::KeyPress, Qt::Key_Alt, Qt::ControlModifier);
    EXPECT_EQ(recorder->chipText(), QStringLiteral("Ctrl+Alt+…"));
    modifierKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(recorder->chipText(), QStringLiteral("Ctrl+…"));
    modifierKey(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(recorder->chipText(), QStringLiteral("Press keys…"));

    QTest::mouseClick(recorder->chip(), Qt::LeftButton);
    EXPECT_TRUE(recorder->isRecording()) << "a click on the chip while recording changes nothing";
    EXPECT_TRUE(saves.isEmpty());
}

// Every rejected press keeps recording going with the hint shown and never calls save. The third
// press draws the modifiers-only message although its Qt key is Key_A, which shows the view judges
// by the native code (56), not by the Qt key.
TEST_F(ShortcutRecorderTest, RejectedCombinationsShowWhyAndAnAcceptedOneIsSavedOnce)
{
    recorder->beginRecording();
    press(Qt::Key_K, kKeyK, 0);
    EXPECT_EQ(message(), QStringLiteral("Include at least one modifier: Ctrl, Alt, Shift or Super"));
    press(Qt::Key_Space, kSpace, kCommand, Qt::MetaModifier);
    EXPECT_EQ(message(), QStringLiteral("Reserved by the desktop"));
    press(Qt::Key_A, 56, kShift, Qt::ShiftModifier);
    EXPECT_EQ(message(), QStringLiteral("Include a regular key, not just modifiers"));
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_FALSE(recorder->hintLabel()->isHidden());
    EXPECT_TRUE(saves.isEmpty());

    // Caps lock is not part of the shortcut.
    press(Qt::Key_K, kKeyK, kControl | kOption | kCapsLock, Qt::ControlModifier | Qt::AltModifier);
    // The accepted press is saved exactly once, without caps lock's bit in the flags. Recording
    // then stops, the message clears, and none of the keys typed while recording reached the
    // field.
    EXPECT_EQ(saves, (QList<std::pair<qint64, quint64>>{{kKeyK, 0xC0000}}));
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(message(), QString());
    EXPECT_TRUE(recorder->messageArea()->isHidden());
    EXPECT_TRUE(field->text().isEmpty()) << "no key of the recording reached the field";
}

// Escape, with or without modifiers held, ends recording without saving. The last rejection's
// message stays after the stop. The loop's second pass checks that the next beginRecording clears
// it again.
TEST_F(ShortcutRecorderTest, EscapeStopsWithoutSavingAndKeepsTheLastMessage)
{
    const quint64 held[] = {0, kCommand | kShift};
    for (const quint64 flags : held) {
        recorder->beginRecording();
        EXPECT_EQ(message(), QString()) << "recording starts without a message";
        press(Qt::Key_K, kKeyK, 0);
        press(Qt::Key_Escape, ShortcutRecorderView::kEscapeKeyCode, flags);
        EXPECT_FALSE(recorder->isRecording()) << flags;
        EXPECT_EQ(message(), QStringLiteral("Include at least one modifier: Ctrl, Alt, Shift or Super"))
            << flags;
        EXPECT_TRUE(recorder->hintLabel()->isHidden());
        EXPECT_EQ(recorder->chipText(), QStringLiteral("Super+\\"));
    }
    // The cancel button stops recording the same way, and across all three stops nothing was
    // saved.
    recorder->beginRecording();
    recorder->cancelButton()->click();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_TRUE(saves.isEmpty());
}

// While recording, both typed text and a raw press are swallowed before the field sees them.
TEST_F(ShortcutRecorderTest, KeysReachTheApplicationOnlyWhileNotRecording)
{
    recorder->beginRecording();
    QTest::keyClicks(field, QStringLiteral("ab"));
    press(Qt::Key_C, 8, 0);
    EXPECT_TRUE(field->text().isEmpty());

    // The window is shown first so that hide() takes a visible recorder off screen.
    window.show();
    recorder->hide();
    EXPECT_FALSE(recorder->isRecording()) << "leaving the screen ends the recording";
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(field->text(), QStringLiteral("ab"));

    recorder->show();
    // Deleting the recorder in the middle of a recording must leave keys flowing to the field
    // again.
    recorder->beginRecording();
    delete recorder;
    recorder = nullptr;
    QTest::keyClicks(field, QStringLiteral("c"));
    EXPECT_EQ(field->text(), QStringLiteral("abc")) << "a destroyed recorder leaves no filter behind";
}

// Recording suspends the running global shortcut, so pressing the shortcut already set reaches the
// recorder. The cancel button and Escape both restart it with the shown combination, because
// nothing was saved.
TEST_F(ShortcutRecorderTest, TheGrabIsLetGoWhileRecordingAndTakenBackWithoutASave)
{
    ASSERT_EQ(hotkey.start(), platform::GlobalShortcut::StartResult::Ok);
    recorder->beginRecording();
    EXPECT_FALSE(shortcut.isRunning()) << "pressing the current shortcut must reach the recorder";
    EXPECT_TRUE(hotkey.isSuspended());

    recorder->cancelButton()->click();
    EXPECT_EQ(shortcut.running, GlobalHotkey{});
    EXPECT_FALSE(hotkey.isSuspended());

    recorder->beginRecording();
    press(Qt::Key_Escape, ShortcutRecorderView::kEscapeKeyCode, 0);
    EXPECT_EQ(shortcut.running, GlobalHotkey{});
}

// When the save callback answers false, the combination has been passed on once but the recorder
// keeps recording, shows takenMessage and keeps the hint.
TEST_F(ShortcutRecorderTest, ATakenCombinationKeepsRecordingWithItsMessage)
{
    ASSERT_EQ(hotkey.start(), platform::GlobalShortcut::StartResult::Ok);
    acceptSaves = false;
    recorder->beginRecording();
    press(Qt::Key_K, kKeyK, kControl | kOption);

    EXPECT_EQ(saves.size(), 1);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(message(), ShortcutRecorderView::takenMessage());
    EXPECT_EQ(message(), QStringLiteral("Another application already uses this shortcut"));
    EXPECT_FALSE(recorder->hintLabel()->isHidden());
}
