/*
 * Gives fixed English labels for the week grids' hour rows and weekday columns.
 */
#include "ui/analytics/HourLabel.h"

#include <array>

namespace lirn {

QString hourLabel(int hour)
{
    // 0 and 12 both read 12: 0 gives "12am", 12 gives "12pm", 13 gives "1pm".
    const int onClock = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(onClock) + (hour < 12 ? QLatin1String("am") : QLatin1String("pm"));
}

QString weekdayColumnName(int column)
{
    static const std::array<const char*, 7> kNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Columns outside 0 to 6 give an empty string.
    return column >= 0 && column < 7 ? QString::fromLatin1(kNames[size_t(column)]) : QString();
}

} // namespace lirn
