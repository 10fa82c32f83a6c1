#pragma once

#include "model/AdaptiveColor.h"

#include <QList>
#include <QString>

#include <optional>

namespace lirn {

// The twelve colours a habit can be drawn in, stored as their case names.
enum class HabitColor
{
    red,
    orange,
    yellow,
    green,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
    brown,
    gray,
};

QString rawValue(HabitColor color);
// Exactly the case names, case-sensitively ("red", "gray"; not "Red" or "grey").
std::optional<HabitColor> habitColorFromRaw(QStringView raw);
// In declaration order.
QList<HabitColor> allHabitColors();
// The desktop's standard colour of the same name, in its dark and light variants.
AdaptiveColor color(HabitColor color);

} // namespace lirn
