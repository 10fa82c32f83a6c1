#pragma once

#include "model/GlobalHotkey.h"
#include "platform/GlobalShortcut.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QKeyEvent;

namespace lirn {

class WindowManager;

// The shortcut that toggles the main panel (Super+\ unless the user chose another): system-wide
// through the platform's key grab when it can be had, otherwise through a key monitor that
// sees the shortcut while one of our windows has the keyboard. Main thread only.
class GlobalHotkeyManager : public QObject
{
    Q_OBJECT

public:
    // shortcut: the system-wide interception (not owned); windowManager: the panel it toggles
    // (the shared one when null).
    explicit GlobalHotkeyManager(platform::GlobalShortcut* shortcut, WindowManager* windowManager = nullptr,
                                 QObject* parent = nullptr);
    ~GlobalHotkeyManager() override;

    // On the X11 key grab.
    static GlobalHotkeyManager& shared();

    const GlobalHotkey& currentHotkey() const { return m_currentHotkey; }
    // A newly recorded shortcut; a running grab keeps the old one until start() again.
    void setCurrentHotkey(const GlobalHotkey& hotkey) { m_currentHotkey = hotkey; }

    // Whether the desktop lets us intercept keys system-wide.
    bool isTrusted() const;
    // Whether the system-wide grab runs, or is only suspended while a new shortcut is recorded.
    bool hasEventTap() const;
    bool isSuspended() const { return m_suspended; }
    // The last start() was turned down because another program holds the shortcut.
    bool isRefused() const { return m_refused; }

    // Replaces a running grab with one for the current shortcut; what the desktop answered.
    platform::GlobalShortcut::StartResult start();
    void stop();
    // Lets go of a running grab while a new shortcut is recorded, so that pressing the current one
    // reaches the recorder instead of toggling the panel; resume() takes it again.
    void suspend();
    void resume();

    // At start-up: the grab when it can be had, and the key monitor in every case.
    void setupGlobalHotkey();
    // Each time the application becomes active: starts the grab when none runs.
    void retryOnActivation();
    void removeLocalMonitor();

    // The key monitor's decision for one key press: true when it toggled the panel and the
    // press is consumed. Does nothing while the grab runs (the grab sees the shortcut first),
    // unless one of our popups holds the keyboard, which keeps the grab from firing.
    bool handleHotkeyKeyDown(const platform::GlobalShortcut::KeyPress& press);
    // A key event as a stored key press; nothing for a key without a stored key code.
    std::optional<platform::GlobalShortcut::KeyPress> keyPressFor(const QKeyEvent& event) const;

    // The same key, and the same shift, control, option and command flags; other flags
    // (caps lock, function key, keypad, side bits) do not count.
    static bool matches(const GlobalHotkey& hotkey, const platform::GlobalShortcut::KeyPress& press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void togglePanel();
    WindowManager& windowManager();

    QPointer<platform::GlobalShortcut> m_shortcut;
    WindowManager* m_windowManager;
    GlobalHotkey m_currentHotkey;
    bool m_localMonitor = false;
    bool m_refused = false;
    bool m_suspended = false;
};

} // namespace lirn
