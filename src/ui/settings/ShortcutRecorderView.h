#pragma once

#include "model/GlobalHotkey.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QKeyEvent;

namespace lirn {

class GlobalHotkeyManager;
class ShortcutChip;
class StyledLabel;

// Shows the panel's shortcut and records a new one. While it records, it takes every key press of
// the application (no field sees them), follows the held modifiers, judges each combination and
// hands an accepted one to onSave; Escape or "Cancel" stop. The running grab is let go while it
// records, so the current shortcut can be pressed without hiding the panel.
class ShortcutRecorderView : public QWidget
{
    Q_OBJECT

public:
    // Returns false when another application holds the combination; the recorder then goes on.
    using SaveHandler = std::function<bool(qint64 keyCode, quint64 modifiers)>;

    static constexpr qint64 kEscapeKeyCode = 53;

    // hotkeyManager: the grab suspended while recording (may be null).
    ShortcutRecorderView(const GlobalHotkey& hotkey, SaveHandler onSave, std::function<void()> onReset,
                         GlobalHotkeyManager* hotkeyManager, QWidget* parent = nullptr);
    ~ShortcutRecorderView() override;

    // The chip's text: the shortcut while idle; while recording the held modifiers and "+…", or
    // "Press keys…" when none is held.
    static QString displayText(bool isRecording, const GlobalHotkey& hotkey, quint64 pendingModifiers);
    static QString takenMessage();

    const GlobalHotkey& hotkey() const { return m_hotkey; }
    void setHotkey(const GlobalHotkey& hotkey);

    bool isRecording() const { return m_isRecording; }
    quint64 pendingModifiers() const { return m_pendingModifiers; }
    const std::optional<QString>& validationError() const { return m_validationError; }
    // A message of the host's (the default shortcut is taken); the next recording clears it.
    void setValidationError(const std::optional<QString>& message);
    QString chipText() const;

    void beginRecording();
    // A click on the chip: begins recording unless it already records.
    void startRecordingFromChip();
    void cancelRecording();

    QWidget* chip() const;
    QAbstractButton* editButton() const { return m_editButton; }
    QAbstractButton* resetButton() const { return m_resetButton; }
    QAbstractButton* cancelButton() const { return m_cancelButton; }
    QWidget* messageArea() const { return m_messageArea; }
    StyledLabel* errorLabel() const { return m_errorLabel; }
    StyledLabel* hintLabel() const { return m_hintLabel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void installMonitor();
    void removeMonitor();
    // Leaves recording without a save: the grab comes back.
    void endRecording();
    void handleKeyPress(const QKeyEvent& event);
    void handleModifierKey(const QKeyEvent& event, bool pressed);
    void refresh();

    GlobalHotkey m_hotkey;
    SaveHandler m_onSave;
    std::function<void()> m_onReset;
    QPointer<GlobalHotkeyManager> m_hotkeyManager;

    bool m_isRecording = false;
    quint64 m_pendingModifiers = 0;
    std::optional<QString> m_validationError;
    bool m_monitoring = false;

    ShortcutChip* m_chip;
    QAbstractButton* m_cancelButton;
    QAbstractButton* m_editButton;
    QAbstractButton* m_resetButton;
    QWidget* m_messageArea;
    StyledLabel* m_errorLabel;
    StyledLabel* m_hintLabel;
};

} // namespace lirn
