#pragma once

#include <QUuid>

namespace lirn {

// How often habits were completed on one weekday.
struct WeekdayPattern
{
    QUuid id{};
    // 1 = Sunday ... 7 = Saturday.
    int weekday = 1;
    // From 0 to 1.
    double completionRate = 0;

    bool operator==(const WeekdayPattern&) const = default;
};

} // namespace lirn
