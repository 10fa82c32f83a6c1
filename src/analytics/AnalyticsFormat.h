#pragma once

#include <QString>

namespace lirn {

// "1.5h" from an hour on (one decimal, a point as separator), else whole minutes ("45m");
// negative or not a number gives "0m".
QString formatHours(double seconds);

// The duration text of the analytics cards: "45m", "2h", "1h 30m"; negative counts as 0.
QString formatFocusDuration(double seconds);

} // namespace lirn
