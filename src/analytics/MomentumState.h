#pragma once

#include "model/AdaptiveColor.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace lirn {

// How a habit is going over the last two weeks against its own weekly goal.
class MomentumState
{
public:
    enum Value
    {
        building,
        stable,
        strong,
        high,
        slipping,
        stalled
    };

    constexpr MomentumState(Value value = building)
        : m_value(value)
    {}
    constexpr operator Value() const { return m_value; }

    static const std::array<MomentumState, 6>& allCases();
    static std::optional<MomentumState> fromRawValue(QStringView raw);
    // The text shown for the state ("Building", "Stable", …).
    QString rawValue() const;
    AdaptiveColor color() const;

    // flags[0] is today, flags[i] the day i days before; only the first 14 count.
    // daysOfHistory: whole days from the habit's creation day to today.
    static MomentumState classify(const QList<bool>& flags, qint64 weeklyFrequencyGoal, qint64 daysOfHistory);

private:
    Value m_value;
};

} // namespace lirn
