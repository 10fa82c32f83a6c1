/*
 * Maps habit colours to their stored names and to adaptive display colours. One table serves
 * rawValue, habitColorFromRaw and allHabitColors, so stored names and the enum stay in step.
 * color() picks a dark and a light sRGB triple for each case, and systemColor scales them to
 * fractions.
 */
#include "model/HabitColor.h"

#include "model/RawValueTable.h"

namespace lirn {

namespace {

// Habit's JSON holds these names, so renaming one makes habits stored under the old name
// unreadable.
constexpr RawValueTable<HabitColor, 12> kColors({{
    {HabitColor::red, "red"},
    {HabitColor::orange, "orange"},
    {HabitColor::yellow, "yellow"},
    {HabitColor::green, "green"},
    {HabitColor::teal, "teal"},
    {HabitColor::cyan, "cyan"},
    {HabitColor::blue, "blue"},
    {HabitColor::indigo, "indigo"},
    {HabitColor::purple, "purple"},
    {HabitColor::pink, "pink"},
    {HabitColor::brown, "brown"},
    {HabitColor::gray, "gray"},
}});

// The system colours of the same names as 8-bit sRGB, dark variant first.
AdaptiveColor systemColor(int darkR, int darkG, int darkB, int lightR, int lightG, int lightB)
{
    // Each channel is divided by 255.0, so 255 becomes 1.0 and 10 about 0.039. Alpha is fixed at
    // 1.0 and passed once, before the light channels.
    return AdaptiveColor::dynamic(darkR / 255.0, darkG / 255.0, darkB / 255.0, 1.0, lightR / 255.0,
                                  lightG / 255.0, lightB / 255.0);
}

} // namespace

QString rawValue(HabitColor color)
{
    return kColors.rawValue(color);
}

std::optional<HabitColor> habitColorFromRaw(QStringView raw)
{
    return kColors.fromRaw(raw);
}

QList<HabitColor> allHabitColors()
{
    return kColors.allCases();
}

AdaptiveColor color(HabitColor color)
{
    switch (color) {
    case HabitColor::red:
        return systemColor(255, 69, 58, 255, 59, 48);
    case HabitColor::orange:
        return systemColor(255, 159, 10, 255, 149, 0);
    case HabitColor::yellow:
        return systemColor(255, 214, 10, 255, 204, 0);
    case HabitColor::green:
        return systemColor(50, 215, 75, 40, 205, 65);
    case HabitColor::teal:
        return systemColor(106, 196, 220, 89, 173, 196);
    case HabitColor::cyan:
        return systemColor(90, 200, 245, 85, 190, 240);
    case HabitColor::blue:
        return systemColor(10, 132, 255, 0, 122, 255);
    case HabitColor::indigo:
        return systemColor(94, 92, 230, 88, 86, 214);
    case HabitColor::purple:
        return systemColor(191, 90, 242, 175, 82, 222);
    case HabitColor::pink:
        return systemColor(255, 55, 95, 255, 45, 85);
    case HabitColor::brown:
        return systemColor(172, 142, 104, 162, 132, 94);
    case HabitColor::gray:
        return systemColor(152, 152, 157, 142, 142, 147);
    }
    // Reached only for a value outside the twelve cases; it repeats the gray pair, so every path
    // returns a colour.
    return systemColor(152, 152, 157, 142, 142, 147);
}

} // namespace lirn
