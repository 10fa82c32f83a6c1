#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace lirn {

// The system-wide shortcut that toggles the main panel: one key and its modifiers, kept in the
// stored format (macOS virtual key codes and modifier-flag bits); the platform layer maps them
// to the keyboard at hand. Bits other than the four modifiers stay in the value and are
// ignored by validation, the reserved test and the symbols.
struct GlobalHotkey
{
    static constexpr quint64 kShift = 0x20000;
    static constexpr quint64 kControl = 0x40000;
    static constexpr quint64 kOption = 0x80000;
    static constexpr quint64 kCommand = 0x100000;
    static constexpr quint64 kModifierMask = kShift | kControl | kOption | kCommand;

    // ⌘\ : the backslash key with command.
    static constexpr qint64 kDefaultKeyCode = 42;
    static constexpr quint64 kDefaultModifiers = kCommand;

    // Settings key holding the hotkey as UTF-8 JSON data.
    static constexpr char kSettingsKey[] = "lirn.globalHotkey";

    qint64 keyCode = kDefaultKeyCode;
    quint64 modifiers = kDefaultModifiers;

    bool operator==(const GlobalHotkey&) const = default;

    // The stored hotkey, or the default when nothing readable is stored. Never writes.
    static GlobalHotkey load();
    // Replaces the stored hotkey; stores nothing when the value cannot be encoded.
    void save() const;

    // {"keyCode": ..., "modifiers": ...}; both required, each an integer in its type's range.
    static std::optional<GlobalHotkey> fromJson(const QJsonObject& object, QString* error = nullptr);
    // Nothing when the modifier bits do not fit a JSON integer.
    std::optional<QJsonObject> toJson() const;

    // Why a recorded combination cannot be the shortcut; nothing when it can.
    static std::optional<QString> validationError(qint64 keyCode, quint64 modifiers);
    // ⌘Tab, ⌘Space, ⌘⇧3 to ⌘⇧6 and ⌃Space, matched on the four modifier bits exactly.
    static bool isReservedByMacOS(qint64 keyCode, quint64 modifiers);

    // "⌃⌥⇧⌘" order, one symbol per modifier set; empty for none.
    QString modifierSymbols() const;
    static QString modifierSymbolsForFlags(quint64 flags);

    // Display names of the 73 named keys of the US layout by key code; built once.
    static const QHash<qint64, QString>& keyNames();

    // The modifier symbols followed by the key's name, or "?" for a key without one ("⌘\").
    QString displayText() const;
    static QString displayText(qint64 keyCode, quint64 modifiers);
};

} // namespace lirn
