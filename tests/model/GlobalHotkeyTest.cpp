/*
 * Exercises GlobalHotkey's key-name table, modifier text, display text, validation rules and its
 * settings round trip. The naming tests call each static helper and its matching member function
 * side by side and expect the same strings, so both paths must stay in step. The storage tests
 * open a TempSettings and then read or write the same key through it, so each test sees exactly
 * what load and save touch. They also capture log lines to check that unreadable stored values
 * warn while an empty store stays silent. Modifier flags are raw 64-bit masks: naming and
 * validation ignore bits outside the four named modifiers, but save and load keep them.
 */
#include "model/GlobalHotkey.h"

#include "core/JsonReader.h"
#include "core/LogCapture.h"

#include "support/TempSettings.h"

#include <QSet>

#include <gtest/gtest.h>

using lirn::GlobalHotkey;
using lirn::test::TempSettings;

namespace {

// Short aliases for the four named modifier bits, so the case tables below stay readable.
constexpr quint64 kShift = GlobalHotkey::kShift;
constexpr quint64 kControl = GlobalHotkey::kControl;
constexpr quint64 kOption = GlobalHotkey::kOption;
constexpr quint64 kCommand = GlobalHotkey::kCommand;
// Flag bits that are not one of the four named modifiers. The tests expect naming and validation
// to ignore them, while save and load keep them.
constexpr quint64 kCapsLock = 0x10000;
constexpr quint64 kNumericPad = 0x200000;
constexpr quint64 kDeviceBits = 0x108; // left command and left shift, device-dependent

// The settings key that save writes and load reads, built from the class constant so tests can
// inspect the stored value directly.
const QString kKey = QString::fromLatin1(GlobalHotkey::kSettingsKey);

} // namespace

// Checks the table's size, that all 73 names differ, that it is one shared instance, a sample of
// code-to-name pairs, codes that must stay unnamed, and that the single-letter names cover A to Z
// once each.
TEST(GlobalHotkey, KeyNamesTable)
{
    const auto& names = GlobalHotkey::keyNames();
    EXPECT_EQ(names.size(), 73);
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), 73) << "names are distinct";
    // Compares addresses: a second call must return the same object, not a rebuilt copy.
    EXPECT_EQ(&names, &GlobalHotkey::keyNames()) << "built once";

    struct Case
    {
        qint64 code;
        const char* name;
    };
    // Sample pairs from the table. Key codes follow neither alphabetical nor numeric order, so
    // letters and digits are checked by code; for example, 0 is A and 6 is Z.
    const Case cases[] = {
        {49, "Space"}, {48, "Tab"},    {36, "Enter"}, {51, "Backspace"}, {53, "Esc"},      {117, "Delete"},
        {123, "Left"}, {124, "Right"}, {125, "Down"}, {126, "Up"},       {116, "Page Up"}, {121, "Page Down"},
        {115, "Home"}, {119, "End"},   {42, "\\"},    {39, "'"},         {50, "`"},        {27, "-"},
        {24, "="},     {33, "["},      {30, "]"},     {41, ";"},         {43, ","},        {47, "."},
        {44, "/"},     {122, "F1"},    {120, "F2"},   {99, "F3"},        {118, "F4"},      {96, "F5"},
        {97, "F6"},    {98, "F7"},     {100, "F8"},   {101, "F9"},       {109, "F10"},     {103, "F11"},
        {111, "F12"},  {0, "A"},       {11, "B"},     {6, "Z"},          {1, "S"},         {18, "1"},
        {22, "6"},     {23, "5"},      {25, "9"},     {29, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names.value(c.code), QString::fromUtf8(c.name)) << c.code;
    }
    // The keypad, F13 and above, the ISO and JIS keys and the modifier keys have no name.
    for (const qint64 code :
         {82, 65, 105, 107, 10, 93, 94, 102, 104, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63}) {
        EXPECT_FALSE(names.contains(code)) << code;
    }
    // Gathers every one-character letter name. After sorting they must spell the alphabet, so a
    // missing, extra or repeated letter shows up as a mismatch.
    QString letters;
    for (const QString& name : names) {
        if (name.size() == 1 && name[0].isLetter()) {
            letters += name;
        }
    }
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Modifier text always comes out as Ctrl, Alt, Shift, Super in that order, whatever order the bits
// were combined in, and unnamed bits add nothing.
TEST(GlobalHotkey, ModifierNamesInFixedOrder)
{
    struct Case
    {
        quint64 flags;
        const char* names;
    };
    // The second case sets only unnamed bits and must give empty text; the last case shows Caps
    // Lock adds nothing beside Command.
    const Case cases[] = {
        {0, ""},
        {kCapsLock | kNumericPad | kDeviceBits, ""},
        {kCommand, "Super"},
        {kCommand | kShift, "Shift+Super"},
        {kOption | kControl, "Ctrl+Alt"},
        {kShift | kCommand | kOption | kControl, "Ctrl+Alt+Shift+Super"},
        {kCommand | kCapsLock, "Super"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalHotkey::modifierSymbolsForFlags(c.flags), QString::fromUtf8(c.names)) << c.flags;
        // The same expectation through a hotkey instance. Key code 0 is used since only the
        // modifiers matter here.
        EXPECT_EQ((GlobalHotkey{0, c.flags}.modifierSymbols()), QString::fromUtf8(c.names)) << c.flags;
    }
}

// Display text joins the modifier text and the key name with '+'. A key code with no name becomes
// '?', and with no modifiers only the key name is shown.
TEST(GlobalHotkey, DisplayTextUsesLinuxKeyNames)
{
    struct Case
    {
        GlobalHotkey hotkey;
        const char* text;
    };
    const Case cases[] = {
        {GlobalHotkey{}, "Super+\\"},
        {{42, kCommand}, "Super+\\"},
        {{38, kControl | kOption}, "Ctrl+Alt+J"},
        {{122, kShift | kCommand}, "Shift+Super+F1"},
        {{49, kControl | kOption}, "Ctrl+Alt+Space"},
        {{126, kCommand | kOption | kShift | kControl}, "Ctrl+Alt+Shift+Super+Up"},
        {{116, kControl | kCapsLock}, "Ctrl+Page Up"},
        {{82, kCommand}, "Super+?"},
        {{0, 0}, "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hotkey.displayText(), QString::fromUtf8(c.text)) << c.text;
        // The static overload must agree with the member function in every case.
        EXPECT_EQ(GlobalHotkey::displayText(c.hotkey.keyCode, c.hotkey.modifiers), QString::fromUtf8(c.text));
    }
    // No text a user sees carries a Mac key glyph.
    const QString glyphs = QStringLiteral("⌘⌥⌃⇧⇥↩⌫⎋⌦←→↓↑⇞⇟↖↘");
    // Scans every name in the table against each glyph, so no glyph can slip into any visible
    // label.
    for (const QString& name : GlobalHotkey::keyNames()) {
        for (const QChar glyph : glyphs) {
            EXPECT_FALSE(name.contains(glyph)) << name.toStdString();
        }
    }
}

// Validation returns one of three messages or nothing, and isReservedByMacOS must agree with the
// reserved message.
TEST(GlobalHotkey, Validation)
{
    // Exact user-facing messages; the test compares whole strings, so any wording change fails
    // here.
    const QString modifiersOnly = "Include a regular key, not just modifiers";
    const QString noModifier = "Include at least one modifier: Ctrl, Alt, Shift or Super";
    const QString reserved = "Reserved by the desktop";
    struct Case
    {
        qint64 keyCode;
        quint64 modifiers;
        std::optional<QString> message;
    };
    // The cases show the order of the checks. Codes 54 to 63 give the modifiers-only message even
    // with no modifier, so that check comes first. A regular key with no named modifier gives the
    // no-modifier message even when Caps Lock or device bits are set. Only then are reserved
    // combinations checked, ignoring unnamed bits. For example, 49 with kControl alone is
    // reserved, but 49 with kControl | kShift is not.
    const Case cases[] = {
        {56, kCommand, modifiersOnly},
        {54, 0, modifiersOnly},
        {63, kCommand | kShift, modifiersOnly},
        {55, kCommand, modifiersOnly},
        {49, 0, noModifier},
        {49, kCapsLock, noModifier},
        {42, kNumericPad | kDeviceBits, noModifier},
        {48, kCommand, reserved},
        {49, kCommand, reserved},
        {48, kCommand | kCapsLock, reserved},
        {20, kCommand | kShift, reserved},
        {21, kCommand | kShift, reserved},
        {23, kCommand | kShift, reserved},
        {22, kCommand | kShift, reserved},
        {49, kControl, reserved},
        {49, kControl | kNumericPad, reserved},
        {48, kCommand | kOption, std::nullopt},
        {49, kCommand | kOption, std::nullopt},
        {49, kControl | kShift, std::nullopt},
        {48, kCommand | kShift, std::nullopt},
        {26, kCommand | kShift, std::nullopt},
        {20, kCommand, std::nullopt},
        {49, kControl | kOption, std::nullopt},
        {53, kControl, std::nullopt},
        {64, kCommand, std::nullopt},
        {42, kCommand, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalHotkey::validationError(c.keyCode, c.modifiers), c.message)
            << c.keyCode << " / 0x" << std::hex << c.modifiers;
        // Must be true exactly for the cases whose expected message is the reserved one.
        EXPECT_EQ(GlobalHotkey::isReservedByMacOS(c.keyCode, c.modifiers), c.message == reserved)
            << c.keyCode << " / 0x" << std::hex << c.modifiers;
    }
}

TEST(GlobalHotkey, LoadFallsBackToTheDefault)
{
    TempSettings settings;
    lirn::LogCapture log;
    // The value load returns when nothing usable is stored; saving GlobalHotkey{} later writes
    // these same numbers.
    const GlobalHotkey defaultHotkey{42, 0x100000};
    EXPECT_EQ(GlobalHotkey::load(), defaultHotkey);
    EXPECT_FALSE(settings->contains(kKey)) << "load never writes";
    EXPECT_TRUE(log.lines().isEmpty()) << "nothing stored is not an error";

    // Each entry breaks one rule of the stored form. That form must be a byte array holding a JSON
    // object whose keyCode and modifiers are both present and both integers, with modifiers
    // non-negative and in range. A string value, an array, non-JSON bytes and empty data are all
    // rejected.
    const QVariant stored[] = {
        QString(R"({"keyCode":0,"modifiers":1048576})"), // text, not data
        QByteArray(R"({"keyCode":0})"),
        QByteArray(R"({"modifiers":1048576})"),
        QByteArray(R"({"keyCode":"0","modifiers":1048576})"),
        QByteArray(R"({"keyCode":1.5,"modifiers":1048576})"),
        QByteArray(R"({"keyCode":0,"modifiers":-1})"),
        QByteArray(R"({"keyCode":0,"modifiers":1e30})"),
        QByteArray(R"({"keyCode":0,"modifiers":null})"),
        QByteArray(R"([0,1048576])"),
        QByteArray("not json"),
        QByteArray(),
    };
    for (const QVariant& value : stored) {
        settings->setValue(kKey, value);
        // Clears the log before each load, so the warning checked below belongs to this value
        // alone.
        log.clear();
        EXPECT_EQ(GlobalHotkey::load(), defaultHotkey) << value.toString().toStdString();
        EXPECT_TRUE(log.containsPrefix("⚠️ [GlobalHotkey] Stored shortcut unreadable ("))
            << value.toString().toStdString();
        // Load must neither overwrite nor remove an unreadable value.
        EXPECT_EQ(settings->value(kKey), value) << "the stored value is left alone";
    }
}

TEST(GlobalHotkey, SaveAndLoadKeepEveryBit)
{
    TempSettings settings;
    // Mixes named modifiers with Caps Lock and device bits to show that save keeps bits that
    // naming and validation ignore.
    const GlobalHotkey hotkey{49, kControl | kOption | kCapsLock | kDeviceBits};
    hotkey.save();
    EXPECT_EQ(GlobalHotkey::load(), hotkey);

    // The test treats an empty result as "not stored as data", so the storage type is checked
    // before any parsing.
    const auto data = settings->dataValue(kKey);
    ASSERT_TRUE(data) << "stored as data";
    const auto object = lirn::JsonReader::parseObject(*data);
    ASSERT_TRUE(object);
    // modifiers is written as one JSON integer holding the full mask, not as names.
    EXPECT_EQ(*object, (QJsonObject{{"keyCode", 49}, {"modifiers", qint64(hotkey.modifiers)}}));

    GlobalHotkey{}.save();
    // Exact bytes: keyCode before modifiers and no whitespace, so any formatting change breaks
    // this check.
    EXPECT_EQ(settings->dataValue(kKey), QByteArray(R"({"keyCode":42,"modifiers":1048576})"));
}

TEST(GlobalHotkey, ShortcutStoredBeforeTheLinuxNamesStillLoads)
{
    TempSettings settings;
    // The stored form never held display text: key code and raw flags, as before.
    settings->setValue(kKey, QByteArray(R"({"keyCode":38,"modifiers":786432})"));
    // The raw numbers must load as kControl | kOption, which the next assertion renders with the
    // Linux names.
    const GlobalHotkey loaded = GlobalHotkey::load();
    EXPECT_EQ(loaded, (GlobalHotkey{38, kControl | kOption}));
    EXPECT_EQ(loaded.displayText(), "Ctrl+Alt+J");
    // Saving the loaded hotkey unchanged must write byte-identical data.
    loaded.save();
    EXPECT_EQ(settings->dataValue(kKey), QByteArray(R"({"keyCode":38,"modifiers":786432})"))
        << "saving writes the same form back";
}

// A mask with bit 63 set must not replace what is stored. Load therefore still returns the first
// saved hotkey.
TEST(GlobalHotkey, UnencodableModifiersStoreNothing)
{
    TempSettings settings;
    const GlobalHotkey kept{12, kCommand | kShift};
    kept.save();
    GlobalHotkey{12, (quint64(1) << 63) | kCommand}.save();
    EXPECT_EQ(GlobalHotkey::load(), kept);
}
