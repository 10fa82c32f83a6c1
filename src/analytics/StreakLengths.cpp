/*
 * Finds a habit's longest run of consecutive days over the whole sorted list, then the run ending
 * at the newest day not after today.
 */
#include "analytics/StreakLengths.h"

#include <algorithm>

namespace lirn {

StreakLengths StreakLengths::of(const std::vector<qint64>& days, qint64 today)
{
    StreakLengths lengths;
    qint64 run = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        run = i > 0 && days[i] - days[i - 1] == 1 ? run + 1 : 1;
        lengths.longest = std::max(lengths.longest, run);
    }
    // days[newest - 1] is the newest day not after today.
    size_t newest = size_t(std::upper_bound(days.begin(), days.end(), today) - days.begin());
    if (newest == 0 || today - days[newest - 1] > 1) {
        return lengths;
    }
    lengths.current = 1;
    // Walks back while each day follows the one before it: days 5, 6, 8, 9 with today 10 give
    // current 2.
    for (; newest > 1 && days[newest - 1] - days[newest - 2] == 1; --newest) {
        ++lengths.current;
    }
    return lengths;
}

} // namespace lirn
