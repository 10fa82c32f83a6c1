#include "platform/X11GlobalShortcut.h"

#include "platform/X11Atoms.h"
#include "platform/X11KeyMap.h"
#include "platform/XcbReply.h"

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lirn::platform {

namespace {

constexpr std::uint8_t kBadAccess = 10;
constexpr std::uint8_t kXkbNewKeyboardNotify = 0;
constexpr std::uint8_t kXkbMapNotify = 1;
constexpr quint32 kXkNumLock = 0xff7f;
constexpr quint16 kShortcutModifiers =
    X11KeyMap::kShiftMask | X11KeyMap::kControlMask | X11KeyMap::kMod1Mask | X11KeyMap::kMod4Mask;

} // namespace

X11GlobalShortcut::X11GlobalShortcut(QObject* parent)
    : GlobalShortcut(parent)
    , m_connection(X11Atoms::connection())
{
    if (!m_connection) {
        return;
    }
    m_root = X11Atoms::rootWindow(m_connection);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    const char xkb[] = "XKEYBOARD";
    const XcbReply<xcb_query_extension_reply_t> extension(xcb_query_extension_reply(
        m_connection, xcb_query_extension(m_connection, std::strlen(xkb), xkb), nullptr));
    if (extension && extension->present) {
        m_xkbFirstEvent = extension->first_event;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalShortcut::~X11GlobalShortcut()
{
    if (!m_connection) {
        return;
    }
    ungrab();
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    xcb_key_symbols_free(m_symbols);
    xcb_flush(m_connection);
}

bool X11GlobalShortcut::isAvailable() const
{
    return m_connection != nullptr;
}

GlobalShortcut::StartResult X11GlobalShortcut::start(const GlobalHotkey& hotkey)
{
    stop();
    if (!m_connection) {
        return StartResult::Unsupported;
    }
    const StartResult result = grab(hotkey);
    if (result == StartResult::Ok) {
        m_hotkey = hotkey;
    }
    return result;
}

void X11GlobalShortcut::stop()
{
    ungrab();
    m_hotkey.reset();
}

std::optional<X11GlobalShortcut::Grab> X11GlobalShortcut::grabFor(const GlobalHotkey& hotkey) const
{
    const std::optional<quint32> keysym = X11KeyMap::keysymForKeyCode(hotkey.keyCode);
    if (!keysym) {
        return std::nullopt;
    }
    const XcbReply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(m_symbols, *keysym));
    if (!keycodes || keycodes.get()[0] == XCB_NO_SYMBOL) {
        return std::nullopt;
    }
    Grab grab;
    for (const xcb_keycode_t* code = keycodes.get(); *code != XCB_NO_SYMBOL; ++code) {
        grab.keycodes.append(*code);
    }
    grab.modifiers = X11KeyMap::x11ModifiersForFlags(hotkey.modifiers);
    grab.lockVariants = {0, X11KeyMap::kLockMask};
    if (const quint16 numLock = numLockMask(); numLock != 0) {
        grab.lockVariants += {numLock, quint16(numLock | X11KeyMap::kLockMask)};
    }
    return grab;
}

GlobalShortcut::StartResult X11GlobalShortcut::grab(const GlobalHotkey& hotkey)
{
    const std::optional<Grab> wanted = grabFor(hotkey);
    if (!wanted) {
        return StartResult::Unsupported;
    }
    m_grab = *wanted;
    QList<xcb_void_cookie_t> cookies;
    for (const std::uint8_t code : std::as_const(m_grab.keycodes)) {
        for (const quint16 locks : std::as_const(m_grab.lockVariants)) {
            // Not owner events: the presses and releases come to the root window even while
            // one of our own windows has the keyboard.
            cookies.append(xcb_grab_key_checked(m_connection, 0, m_root, m_grab.modifiers | locks, code,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    StartResult result = StartResult::Ok;
    for (const xcb_void_cookie_t cookie : std::as_const(cookies)) {
        const XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
        if (error && result == StartResult::Ok) {
            result = error->error_code == kBadAccess ? StartResult::Conflict : StartResult::Unsupported;
        }
    }
    if (result != StartResult::Ok) {
        // Leave no half grab behind: ungrabbing a combination someone else holds is harmless.
        ungrab();
    }
    return result;
}

void X11GlobalShortcut::ungrab()
{
    if (!m_connection) {
        return;
    }
    for (const std::uint8_t code : std::as_const(m_grab.keycodes)) {
        for (const quint16 locks : std::as_const(m_grab.lockVariants)) {
            xcb_ungrab_key(m_connection, code, m_root, m_grab.modifiers | locks);
        }
    }
    if (!m_grab.keycodes.isEmpty()) {
        xcb_flush(m_connection);
    }
    m_grab = Grab{};
    m_held = false;
}

quint16 X11GlobalShortcut::numLockMask() const
{
    const XcbReply<xcb_keycode_t> numLockCodes(xcb_key_symbols_get_keycode(m_symbols, kXkNumLock));
    if (!numLockCodes) {
        return 0;
    }
    const XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!mapping) {
        return 0;
    }
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            for (const xcb_keycode_t* numLock = numLockCodes.get(); code != 0 && *numLock != XCB_NO_SYMBOL;
                 ++numLock) {
                if (*numLock == code) {
                    return quint16(1u << modifier);
                }
            }
        }
    }
    return 0;
}

void X11GlobalShortcut::reloadKeyboard()
{
    xcb_key_symbols_free(m_symbols);
    m_symbols = xcb_key_symbols_alloc(m_connection);
    if (!m_hotkey) {
        return;
    }
    // Keyboard notifications also come when input merely switches devices (xdotool, a second
    // keyboard); the grab only needs renewing when the keys or NumLock moved.
    const GlobalHotkey hotkey = *m_hotkey;
    if (grabFor(hotkey) == std::optional<Grab>(m_grab)) {
        return;
    }
    ungrab();
    if (grab(hotkey) == StartResult::Ok) {
        emit restarted();
    } else {
        m_hotkey.reset();
    }
}

std::optional<GlobalShortcut::KeyPress> X11GlobalShortcut::keyPressForNativeKey(quint32 nativeScanCode,
                                                                                quint32 nativeModifiers) const
{
    if (!m_symbols || nativeScanCode == 0 || nativeScanCode > 255) {
        return std::nullopt;
    }
    // Column 0 is the key's unshifted symbol, so ⇧ stays a modifier instead of changing the key.
    const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(m_symbols, xcb_keycode_t(nativeScanCode), 0);
    const std::optional<qint64> keyCode = X11KeyMap::keyCodeForKeysym(keysym);
    if (!keyCode) {
        return std::nullopt;
    }
    return KeyPress{*keyCode, X11KeyMap::flagsForX11Modifiers(nativeModifiers)};
}

bool X11GlobalShortcut::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS:
        return handleKey(event, true);
    case XCB_KEY_RELEASE:
        return handleKey(event, false);
    case XCB_MAPPING_NOTIFY: {
        const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
        if (mapping->request != XCB_MAPPING_POINTER) {
            reloadKeyboard();
        }
        return false;
    }
    default:
        if (isKeyboardChange(event)) {
            reloadKeyboard();
        }
        return false;
    }
}

bool X11GlobalShortcut::isKeyboardChange(const void* message) const
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // XKB events share one event code; their second byte tells the kind.
    if (m_xkbFirstEvent == 0 || (event->response_type & ~0x80) != m_xkbFirstEvent) {
        return false;
    }
    return event->pad0 == kXkbNewKeyboardNotify || event->pad0 == kXkbMapNotify;
}

bool X11GlobalShortcut::handleKey(const void* event, bool press)
{
    const auto* key = static_cast<const xcb_key_press_event_t*>(event);
    if (!m_grab.keycodes.contains(key->detail)) {
        return false;
    }
    if (!press) {
        // The modifiers may already be up when the key itself is released. The release counts
        // wherever it went: a popup of ours that grabbed the keyboard while the key was down
        // receives it instead of the root window.
        m_held = false;
        m_lastReleaseTime = key->time;
        return key->event == m_root;
    }
    if (key->event != m_root || (key->state & kShortcutModifiers) != m_grab.modifiers) {
        return false;
    }
    // A held key repeats well within a second; a press after a longer silence is a new one even
    // when its release never reached us (another client's grab took it).
    const bool stale = m_held && key->time - m_lastPressTime > kRepeatSilenceMs;
    const bool repeat = (m_held && !stale) || key->time == m_lastReleaseTime;
    m_held = true;
    m_lastPressTime = key->time;
    if (!repeat) {
        emit activated();
    }
    return true;
}

} // namespace lirn::platform
