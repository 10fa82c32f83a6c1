#pragma once

#include <QtGlobal>

#include <optional>

namespace lirn::platform {

// Translates the stored shortcut format (macOS virtual key codes of the US layout and modifier
// flags) to X11 keysyms and modifier masks, and back. Command is Super (Mod4): a global
// Control+\ would take SIGQUIT away from every terminal.
class X11KeyMap
{
public:
    // X11 core modifier mask bits.
    static constexpr quint16 kShiftMask = 1 << 0;
    static constexpr quint16 kLockMask = 1 << 1;
    static constexpr quint16 kControlMask = 1 << 2;
    static constexpr quint16 kMod1Mask = 1 << 3; // Alt
    static constexpr quint16 kMod2Mask = 1 << 4; // NumLock on most keyboards
    static constexpr quint16 kMod4Mask = 1 << 6; // Super

    // The unshifted keysym of a key code; nothing for a key without one.
    static std::optional<quint32> keysymForKeyCode(qint64 keyCode);
    // The key code whose unshifted keysym this is (letters in either case).
    static std::optional<qint64> keyCodeForKeysym(quint32 keysym);

    // Shift, control, option and command flags to Shift, Control, Alt and Super; other flags
    // have no X11 counterpart and are dropped.
    static quint16 x11ModifiersForFlags(quint64 flags);
    // The reverse; lock and other modifier bits are dropped.
    static quint64 flagsForX11Modifiers(quint32 state);
};

} // namespace lirn::platform
