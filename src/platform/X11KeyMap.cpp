#include "platform/X11KeyMap.h"

#include "model/GlobalHotkey.h"

#include <QHash>

#include <utility>

namespace lirn::platform {

namespace {

// Latin-1 keysyms equal their character codes; the others are the XK_ values.
constexpr quint32 kXkSpace = 0x20;
constexpr quint32 kXkBackSpace = 0xff08;
constexpr quint32 kXkTab = 0xff09;
constexpr quint32 kXkReturn = 0xff0d;
constexpr quint32 kXkEscape = 0xff1b;
constexpr quint32 kXkHome = 0xff50;
constexpr quint32 kXkLeft = 0xff51;
constexpr quint32 kXkUp = 0xff52;
constexpr quint32 kXkRight = 0xff53;
constexpr quint32 kXkDown = 0xff54;
constexpr quint32 kXkPageUp = 0xff55;
constexpr quint32 kXkPageDown = 0xff56;
constexpr quint32 kXkEnd = 0xff57;
constexpr quint32 kXkF1 = 0xffbe;
constexpr quint32 kXkDelete = 0xffff;

// Every key the shortcut recorder can name.
const std::pair<qint64, quint32> kKeys[] = {
    // clang-format off
    {29, '0'}, {18, '1'}, {19, '2'}, {20, '3'}, {21, '4'}, {23, '5'}, {22, '6'}, {26, '7'}, {28, '8'},
    {25, '9'},
    {0, 'a'}, {11, 'b'}, {8, 'c'}, {2, 'd'}, {14, 'e'}, {3, 'f'}, {5, 'g'}, {4, 'h'}, {34, 'i'}, {38, 'j'},
    {40, 'k'}, {37, 'l'}, {46, 'm'}, {45, 'n'}, {31, 'o'}, {35, 'p'}, {12, 'q'}, {15, 'r'}, {1, 's'},
    {17, 't'}, {32, 'u'}, {9, 'v'}, {13, 'w'}, {7, 'x'}, {16, 'y'}, {6, 'z'},
    {27, '-'}, {24, '='}, {33, '['}, {30, ']'}, {42, '\\'}, {41, ';'}, {39, '\''}, {43, ','}, {47, '.'},
    {44, '/'}, {50, '`'},
    {49, kXkSpace}, {48, kXkTab}, {36, kXkReturn}, {51, kXkBackSpace}, {53, kXkEscape}, {117, kXkDelete},
    {122, kXkF1}, {120, kXkF1 + 1}, {99, kXkF1 + 2}, {118, kXkF1 + 3}, {96, kXkF1 + 4}, {97, kXkF1 + 5},
    {98, kXkF1 + 6}, {100, kXkF1 + 7}, {101, kXkF1 + 8}, {109, kXkF1 + 9}, {103, kXkF1 + 10},
    {111, kXkF1 + 11},
    {123, kXkLeft}, {124, kXkRight}, {125, kXkDown}, {126, kXkUp}, {116, kXkPageUp}, {121, kXkPageDown},
    {115, kXkHome}, {119, kXkEnd},
    // clang-format on
};

const QHash<qint64, quint32>& keysymsByKeyCode()
{
    static const QHash<qint64, quint32> table = [] {
        QHash<qint64, quint32> byCode;
        for (const auto& [code, keysym] : kKeys) {
            byCode.insert(code, keysym);
        }
        return byCode;
    }();
    return table;
}

const QHash<quint32, qint64>& keyCodesByKeysym()
{
    static const QHash<quint32, qint64> table = [] {
        QHash<quint32, qint64> byKeysym;
        for (const auto& [code, keysym] : kKeys) {
            byKeysym.insert(keysym, code);
        }
        return byKeysym;
    }();
    return table;
}

constexpr std::pair<quint64, quint16> kModifiers[] = {
    {GlobalHotkey::kShift, X11KeyMap::kShiftMask},
    {GlobalHotkey::kControl, X11KeyMap::kControlMask},
    {GlobalHotkey::kOption, X11KeyMap::kMod1Mask},
    {GlobalHotkey::kCommand, X11KeyMap::kMod4Mask},
};

} // namespace

std::optional<quint32> X11KeyMap::keysymForKeyCode(qint64 keyCode)
{
    const auto found = keysymsByKeyCode().constFind(keyCode);
    if (found == keysymsByKeyCode().cend()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<qint64> X11KeyMap::keyCodeForKeysym(quint32 keysym)
{
    // Upper-case Latin letters name the same key as their lower-case keysym.
    if (keysym >= 'A' && keysym <= 'Z') {
        keysym += 'a' - 'A';
    }
    const auto found = keyCodesByKeysym().constFind(keysym);
    if (found == keyCodesByKeysym().cend()) {
        return std::nullopt;
    }
    return *found;
}

quint16 X11KeyMap::x11ModifiersForFlags(quint64 flags)
{
    quint16 mask = 0;
    for (const auto& [flag, x11] : kModifiers) {
        if (flags & flag) {
            mask |= x11;
        }
    }
    return mask;
}

quint64 X11KeyMap::flagsForX11Modifiers(quint32 state)
{
    quint64 flags = 0;
    for (const auto& [flag, x11] : kModifiers) {
        if (state & x11) {
            flags |= flag;
        }
    }
    return flags;
}

} // namespace lirn::platform
