#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// One group of the time-allocation query: a habit (or "Other") and its net focus seconds.
struct TimeAllocationEntry
{
    std::optional<QUuid> habitId{};
    QString habitName{};
    double seconds = 0;

    bool operator==(const TimeAllocationEntry&) const = default;
};

} // namespace lirn
