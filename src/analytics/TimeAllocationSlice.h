#pragma once

#include "model/HabitColor.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace lirn {

// One habit's share of the focus time in the range; sessions without a live habit form the
// group "Other", which has no habit id.
struct TimeAllocationSlice
{
    QUuid id{};
    std::optional<QUuid> habitId{};
    QString habitName{};
    // None for "Other" and for habits that are not among those shown (an archived one).
    std::optional<HabitColor> habitColor{};
    // Net focus seconds, always above 0.
    double focusSeconds = 0;

    bool operator==(const TimeAllocationSlice&) const = default;
};

} // namespace lirn
