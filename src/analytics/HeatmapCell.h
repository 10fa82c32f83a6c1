#pragma once

#include <QDateTime>
#include <QUuid>

namespace lirn {

// One day of the habit-completion heat map.
struct HeatmapCell
{
    QUuid id{};
    // Local midnight that starts the day.
    QDateTime date{};
    // From 0 to 1.
    double intensity = 0;

    bool operator==(const HeatmapCell&) const = default;
};

} // namespace lirn
