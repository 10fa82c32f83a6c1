#pragma once

#include "platform/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QList>

#include <cstdint>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace lirn::platform {

// The shortcut as a passive key grab on the X11 root window, on Qt's own xcb connection: the
// X server then sends the combination to us alone, whichever window has the focus. Each grab
// is made four times, with and without CapsLock and NumLock, so the locks never hide it.
class X11GlobalShortcut : public GlobalShortcut, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit X11GlobalShortcut(QObject* parent = nullptr);
    ~X11GlobalShortcut() override;

    bool isAvailable() const override;
    StartResult start(const GlobalHotkey& hotkey) override;
    void stop() override;
    bool isRunning() const override { return !m_grab.keycodes.isEmpty(); }
    std::optional<KeyPress> keyPressForNativeKey(quint32 nativeScanCode,
                                                 quint32 nativeModifiers) const override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The keys and modifier combinations one shortcut needs grabbed.
    struct Grab
    {
        QList<std::uint8_t> keycodes;
        quint16 modifiers = 0;
        QList<quint16> lockVariants;
        bool operator==(const Grab&) const = default;
    };

    std::optional<Grab> grabFor(const GlobalHotkey& hotkey) const;
    StartResult grab(const GlobalHotkey& hotkey);
    void ungrab();
    void reloadKeyboard();
    quint16 numLockMask() const;
    // Both take an xcb_generic_event_t.
    bool handleKey(const void* event, bool press);
    bool isKeyboardChange(const void* event) const;

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    _XCBKeySymbols* m_symbols = nullptr;
    std::uint8_t m_xkbFirstEvent = 0;

    std::optional<GlobalHotkey> m_hotkey;
    Grab m_grab;

    // Auto-repeat: a held key sends more presses (and, without detectable auto-repeat, a
    // release with the same timestamp before each); only the first press counts.
    bool m_held = false;
    std::uint32_t m_lastReleaseTime = 0;
    std::uint32_t m_lastPressTime = 0;
    // Longer than any auto-repeat delay.
    static constexpr std::uint32_t kRepeatSilenceMs = 1000;
};

} // namespace lirn::platform
