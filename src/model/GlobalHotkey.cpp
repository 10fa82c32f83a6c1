/*
 * Loads, saves, validates and names the global shortcut. load reads settings data, parses it as a
 * JSON object and passes it to fromJson; if any step fails, it falls back to the default and logs
 * a line. save goes the other way through toJson and stores compact JSON. validationError applies
 * its checks in a fixed order. The display helpers combine modifierNames with the key-name table
 * that buildKeyNames builds once.
 */
#include "model/GlobalHotkey.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/Log.h"
#include "core/Settings.h"

#include <QJsonDocument>

#include <limits>

namespace lirn {

namespace {

// Key codes of the modifier keys themselves (right command 54 ... function 63).
constexpr qint64 kFirstModifierKeyCode = 54;
// Any key code in this inclusive range is a modifier on its own, so validation rejects it as the
// shortcut's key.
constexpr qint64 kLastModifierKeyCode = 63;

constexpr qint64 kKeyCodeTab = 48;
constexpr qint64 kKeyCodeSpace = 49;

// QHash::insert replaces the value on a repeated code, so the last name listed for a code wins.
QHash<qint64, QString> buildKeyNames()
{
    // clang-format off
    const std::pair<qint64, const char*> names[] = {
        // Digits.
        {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"}, {22, "6"}, {26, "7"}, {28, "8"}, {25, "9"},
        {29, "0"},
        // Letters.
        {0, "A"}, {11, "B"}, {8, "C"}, {2, "D"}, {14, "E"}, {3, "F"}, {5, "G"}, {4, "H"}, {34, "I"},
        {38, "J"}, {40, "K"}, {37, "L"}, {46, "M"}, {45, "N"}, {31, "O"}, {35, "P"}, {12, "Q"}, {15, "R"},
        {1, "S"}, {17, "T"}, {32, "U"}, {9, "V"}, {13, "W"}, {7, "X"}, {16, "Y"}, {6, "Z"},
        // Punctuation as printed on the keys.
        {27, "-"}, {24, "="}, {33, "["}, {30, "]"}, {42, "\\"}, {41, ";"}, {39, "'"}, {43, ","}, {47, "."},
        {44, "/"}, {50, "`"},
        // Whitespace and editing keys.
        {49, "Space"}, {48, "Tab"}, {36, "Enter"}, {51, "Backspace"}, {53, "Esc"}, {117, "Delete"},
        // Function keys.
        {122, "F1"}, {120, "F2"}, {99, "F3"}, {118, "F4"}, {96, "F5"}, {97, "F6"}, {98, "F7"},
        {100, "F8"}, {101, "F9"}, {109, "F10"}, {103, "F11"}, {111, "F12"},
        // Navigation.
        {123, "Left"}, {124, "Right"}, {125, "Down"}, {126, "Up"}, {116, "Page Up"}, {121, "Page Down"},
        {115, "Home"}, {119, "End"},
    };
    // clang-format on
    QHash<qint64, QString> table;
    table.reserve(std::size(names));
    for (const auto& [code, name] : names) {
        table.insert(code, QString::fromUtf8(name));
    }
    return table;
}

// The stored value stays as it is: saving a new shortcut replaces it.
GlobalHotkey unreadable(const QString& reason)
{
    // A default-constructed value carries kDefaultKeyCode and kDefaultModifiers, so the log names
    // the shortcut actually in effect, e.g. "Super+\".
    const GlobalHotkey fallback;
    Log::write(QStringLiteral("⚠️ [GlobalHotkey] Stored shortcut unreadable (%1), using %2")
                   .arg(reason, fallback.displayText()));
    return fallback;
}

} // namespace

GlobalHotkey GlobalHotkey::load()
{
    const QString key = QString::fromLatin1(kSettingsKey);
    const Settings& settings = Settings::instance();
    // A missing key is the first-run case and returns the default without logging. Every later
    // failure is logged through unreadable, with fromJson's reason passed along at the end.
    if (!settings.contains(key)) {
        return GlobalHotkey{};
    }
    const auto data = settings.dataValue(key);
    if (!data) {
        return unreadable(QStringLiteral("not data"));
    }
    const auto object = JsonReader::parseObject(*data);
    if (!object) {
        return unreadable(QStringLiteral("not a JSON object"));
    }
    QString error;
    const auto hotkey = fromJson(*object, &error);
    return hotkey ? *hotkey : unreadable(error);
}

void GlobalHotkey::save() const
{
    const auto object = toJson();
    // Modifiers above the signed 64-bit range cannot be encoded. The call then returns without
    // writing, and the previously stored shortcut stays in place.
    if (!object) {
        return;
    }
    Settings::instance().setValue(QString::fromLatin1(kSettingsKey),
                                  QJsonDocument(*object).toJson(QJsonDocument::Compact));
}

std::optional<GlobalHotkey> GlobalHotkey::fromJson(const QJsonObject& object, QString* error)
{
    JsonReader reader(object);
    GlobalHotkey hotkey{
        .keyCode = reader.integer(QStringLiteral("keyCode")),
        .modifiers = reader.unsignedInteger(QStringLiteral("modifiers")),
    };
    return reader.finish(hotkey, error);
}

std::optional<QJsonObject> GlobalHotkey::toJson() const
{
    // JSON numbers carry 64-bit integers only up to the signed range.
    if (modifiers > quint64(std::numeric_limits<qint64>::max())) {
        return std::nullopt;
    }
    JsonWriter writer;
    writer.put(QStringLiteral("keyCode"), keyCode);
    writer.put(QStringLiteral("modifiers"), qint64(modifiers));
    return writer.object();
}

std::optional<QString> GlobalHotkey::validationError(qint64 keyCode, quint64 modifiers)
{
    // The checks run in this order, so the first failing rule decides the message. Key code 55
    // with Super reports the modifier-only key; key 42 with no modifier bits reports the missing
    // modifier.
    if (keyCode >= kFirstModifierKeyCode && keyCode <= kLastModifierKeyCode) {
        return QStringLiteral("Include a regular key, not just modifiers");
    }
    // Only the four known bits count, so a value carrying only other bits, such as 0x800000, still
    // has no modifier.
    if ((modifiers & kModifierMask) == 0) {
        return QStringLiteral("Include at least one modifier: Ctrl, Alt, Shift or Super");
    }
    if (isReservedByMacOS(keyCode, modifiers)) {
        return QStringLiteral("Reserved by the desktop");
    }
    return std::nullopt;
}

bool GlobalHotkey::isReservedByMacOS(qint64 keyCode, quint64 modifiers)
{
    // Compares the exact set of the four modifiers, so adding one changes the case. Shift+Super
    // with code 20 is reserved, but Ctrl+Shift+Super with code 20 falls to default and is allowed.
    switch (modifiers & kModifierMask) {
    case kCommand:
        return keyCode == kKeyCodeTab || keyCode == kKeyCodeSpace;
    case kCommand | kShift:
        // Shift+Super+3 to Shift+Super+6.
        return keyCode == 20 || keyCode == 21 || keyCode == 23 || keyCode == 22;
    case kControl:
        return keyCode == kKeyCodeSpace;
    default:
        return false;
    }
}

QString GlobalHotkey::modifierSymbols() const
{
    return modifierSymbolsForFlags(modifiers);
}

QString GlobalHotkey::modifierSymbolsForFlags(quint64 flags)
{
    return modifierNames(flags).join(QLatin1Char('+'));
}

QStringList GlobalHotkey::modifierNames(quint64 flags)
{
    // The stored flags keep their macOS meaning; a PC keyboard has Super where a Mac has command.
    static const std::pair<quint64, const char*> kNames[] = {
        {kControl, "Ctrl"}, {kOption, "Alt"}, {kShift, "Shift"}, {kCommand, "Super"}};
    QStringList names;
    // Names follow this table's order, not bit order: flags kCommand | kControl give "Ctrl",
    // "Super".
    for (const auto& [flag, name] : kNames) {
        if (flags & flag) {
            names.append(QLatin1String(name));
        }
    }
    return names;
}

const QHash<qint64, QString>& GlobalHotkey::keyNames()
{
    // A function-local static is initialised exactly once, even on concurrent first use.
    static const QHash<qint64, QString> names = buildKeyNames();
    return names;
}

QString GlobalHotkey::displayText() const
{
    return displayText(keyCode, modifiers);
}

QString GlobalHotkey::displayText(qint64 keyCode, quint64 modifiers)
{
    QStringList parts = modifierNames(modifiers);
    // A code missing from the table shows as "?": key 200 with kOption displays "Alt+?". With no
    // modifiers the result is only the key name, e.g. "Space".
    parts.append(keyNames().value(keyCode, QStringLiteral("?")));
    return parts.join(QLatin1Char('+'));
}

} // namespace lirn
