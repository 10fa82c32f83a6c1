#include "shell/GlobalHotkeyManager.h"

#include "core/Log.h"
#include "platform/X11GlobalShortcut.h"
#include "shell/WindowManager.h"

#include <QApplication>
#include <QKeyEvent>

namespace lirn {

GlobalHotkeyManager::GlobalHotkeyManager(platform::GlobalShortcut* shortcut, WindowManager* windowManager,
                                         QObject* parent)
    : QObject(parent)
    , m_shortcut(shortcut)
    , m_windowManager(windowManager)
    , m_currentHotkey(GlobalHotkey::load())
{
    if (m_shortcut) {
        // Queued: the key event is finished with before the panel starts to move.
        connect(m_shortcut, &platform::GlobalShortcut::activated, this, &GlobalHotkeyManager::togglePanel,
                Qt::QueuedConnection);
        connect(m_shortcut, &platform::GlobalShortcut::restarted, this, [] {
            Log::write(QStringLiteral("⌨️ [Hotkey] X11 key grab re-enabled after keyboard map change"));
        });
    }
}

GlobalHotkeyManager::~GlobalHotkeyManager()
{
    removeLocalMonitor();
}

GlobalHotkeyManager& GlobalHotkeyManager::shared()
{
    static auto* shortcut = new platform::X11GlobalShortcut();
    static auto* manager = new GlobalHotkeyManager(shortcut);
    return *manager;
}

WindowManager& GlobalHotkeyManager::windowManager()
{
    return m_windowManager ? *m_windowManager : WindowManager::shared();
}

bool GlobalHotkeyManager::isTrusted() const
{
    return m_shortcut && m_shortcut->isAvailable();
}

bool GlobalHotkeyManager::hasEventTap() const
{
    return m_suspended || (m_shortcut && m_shortcut->isRunning());
}

platform::GlobalShortcut::StartResult GlobalHotkeyManager::start()
{
    using StartResult = platform::GlobalShortcut::StartResult;
    stop();
    m_refused = false;
    if (!isTrusted()) {
        Log::write(QStringLiteral("⌨️ [Hotkey] Cannot start X11 key grab - no X11 display"));
        return StartResult::Unsupported;
    }
    const StartResult result = m_shortcut->start(m_currentHotkey);
    if (result != StartResult::Ok) {
        m_refused = result == StartResult::Conflict;
        Log::write(QStringLiteral(
            "⌨️ [Hotkey] XGrabKey failed - check whether another program holds the shortcut"));
        return result;
    }
    Log::write(QStringLiteral("⌨️ [Hotkey] X11 key grab running - ") + m_currentHotkey.displayText() +
               QStringLiteral(" toggles panel system-wide"));
    return result;
}

void GlobalHotkeyManager::stop()
{
    m_suspended = false;
    if (m_shortcut) {
        m_shortcut->stop();
    }
}

void GlobalHotkeyManager::suspend()
{
    if (m_shortcut && m_shortcut->isRunning()) {
        m_shortcut->stop();
        m_suspended = true;
    }
}

void GlobalHotkeyManager::resume()
{
    if (m_suspended) {
        start();
    }
}

void GlobalHotkeyManager::setupGlobalHotkey()
{
    retryOnActivation();
    if (!m_localMonitor) {
        QCoreApplication::instance()->installEventFilter(this);
        m_localMonitor = true;
    }
}

void GlobalHotkeyManager::retryOnActivation()
{
    if (hasEventTap()) {
        return;
    }
    if (isTrusted()) {
        start();
    } else {
        Log::write(QStringLiteral("⌨️ [Hotkey] No X11 display - X11 key grab skipped"));
    }
}

void GlobalHotkeyManager::removeLocalMonitor()
{
    if (m_localMonitor && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    m_localMonitor = false;
}

bool GlobalHotkeyManager::handleHotkeyKeyDown(const platform::GlobalShortcut::KeyPress& press)
{
    // While one of our popups holds the keyboard the system-wide grab never fires: the press
    // arrives here as an ordinary key event instead.
    const bool grabSeesIt = hasEventTap() && !QApplication::activePopupWidget();
    if (grabSeesIt || !matches(m_currentHotkey, press)) {
        return false;
    }
    togglePanel();
    return true;
}

bool GlobalHotkeyManager::matches(const GlobalHotkey& hotkey, const platform::GlobalShortcut::KeyPress& press)
{
    return press.keyCode == hotkey.keyCode && (press.modifiers & GlobalHotkey::kModifierMask) ==
                                                  (hotkey.modifiers & GlobalHotkey::kModifierMask);
}

bool GlobalHotkeyManager::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_shortcut) {
        return false;
    }
    const auto press = keyPressFor(*static_cast<QKeyEvent*>(event));
    return press && handleHotkeyKeyDown(*press);
}

std::optional<platform::GlobalShortcut::KeyPress>
GlobalHotkeyManager::keyPressFor(const QKeyEvent& event) const
{
    if (!m_shortcut) {
        return std::nullopt;
    }
    return m_shortcut->keyPressForNativeKey(event.nativeScanCode(), event.nativeModifiers());
}

void GlobalHotkeyManager::togglePanel()
{
    // The state is read when the toggle runs, not when the key was pressed.
    windowManager().togglePanel();
}

} // namespace lirn
