#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirn {

// The system-wide shortcut that toggles the main panel: one key and its modifiers, kept in the
// stored format (macOS virtual key codes and modifier-flag bits); the platform layer maps them
// to the keyboard at hand. Bits other than the four modifiers stay in the value and are
// ignored by validation, the reserved test and the display. It is shown with Linux key names
// ("Super+\"): command is the Super key, option is Alt.
struct GlobalHotkey
{
    static constexpr quint64 kShift = 0x20000;
    static constexpr quint64 kControl = 0x40000;
    static constexpr quint64 kOption = 0x80000;
    static constexpr quint64 kCommand = 0x100000;
    static constexpr quint64 kModifierMask = kShift | kControl | kOption | kCommand;

    // Super+\ : the backslash key with command (Super).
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
    // Super+Tab, Super+Space, Shift+Super+3 to 6 and Ctrl+Space, matched on the four modifier
    // bits exactly.
    static bool isReservedByMacOS(qint64 keyCode, quint64 modifiers);

    // The names of the modifiers set, in the order Ctrl, Alt, Shift, Super, joined by "+"
    // ("Ctrl+Alt"); empty for none.
    QString modifierSymbols() const;
    static QString modifierSymbolsForFlags(quint64 flags);
    static QStringList modifierNames(quint64 flags);

    // Display names of the 73 named keys of the US layout by key code; built once.
    static const QHash<qint64, QString>& keyNames();

    // The modifier names and the key's name, or "?" for a key without one, joined by "+"
    // ("Super+\", "Ctrl+Alt+J").
    QString displayText() const;
    static QString displayText(qint64 keyCode, quint64 modifiers);
};

} // namespace lirn
