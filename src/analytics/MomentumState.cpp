#include "analytics/MomentumState.h"

#include "model/RawValueTable.h"
#include "model/TextPalette.h"

#include <algorithm>
#include <cmath>

namespace lirn {

namespace {

constexpr qsizetype kWindowDays = 14;
constexpr qsizetype kWeekDays = 7;
constexpr double kDailyDecay = 0.88;

// The raw value is also the text shown for the state.
constexpr RawValueTable<MomentumState::Value, 6> kStateRawValues({{
    {MomentumState::building, "Building"},
    {MomentumState::stable, "Stable"},
    {MomentumState::strong, "Strong"},
    {MomentumState::high, "High"},
    {MomentumState::slipping, "Slipping"},
    {MomentumState::stalled, "Stalled"},
}});

double trueCount(const QList<bool>& flags, qsizetype from, qsizetype to)
{
    return double(std::count(flags.begin() + from, flags.begin() + to, true));
}

// Completion rate weighted toward recent days, as a share of the goal (capped at the goal).
double baseRate(const QList<bool>& flags, qsizetype n, double expected)
{
    double completed = 0;
    double total = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double weight = std::pow(kDailyDecay, double(i));
        total += weight;
        if (flags[i]) {
            completed += weight;
        }
    }
    const double weighted = total > 0 ? completed / total : 0;
    return std::min(weighted / expected, 1.0);
}

// How much the last seven days beat the seven before them, each side capped at the goal.
double trend(const QList<bool>& flags, qsizetype n, double expected)
{
    const double recent = trueCount(flags, 0, std::min(n, kWeekDays)) / double(kWeekDays) / expected;
    const double previous = trueCount(flags, n - std::min(n, kWeekDays), n) / double(kWeekDays) / expected;
    return std::min(recent, 1.0) - std::min(previous, 1.0);
}

} // namespace

const std::array<MomentumState, 6>& MomentumState::allCases()
{
    static const std::array<MomentumState, 6> cases = {building, stable, strong, high, slipping, stalled};
    return cases;
}

QString MomentumState::rawValue() const
{
    return kStateRawValues.rawValue(m_value);
}

std::optional<MomentumState> MomentumState::fromRawValue(QStringView raw)
{
    const auto value = kStateRawValues.fromRaw(raw);
    return value ? std::optional<MomentumState>(*value) : std::nullopt;
}

AdaptiveColor MomentumState::color() const
{
    // The badge writes its state in this colour on a wash of it: the text accents, which read there.
    switch (m_value) {
    case building:
        return textPalette::kBlue;
    case stable:
        return textPalette::kGrey;
    case strong:
    case high:
        return textPalette::kGreen;
    case slipping:
        return textPalette::kAmber;
    case stalled:
        return textPalette::kRed;
    }
    return {};
}

MomentumState MomentumState::classify(const QList<bool>& flags, qint64 weeklyFrequencyGoal,
                                      qint64 daysOfHistory)
{
    // A habit is judged only once it has existed for two full weeks.
    if (daysOfHistory < kWindowDays) {
        return building;
    }
    const qsizetype n = std::min(flags.size(), kWindowDays);
    const double expected = double(std::max<qint64>(weeklyFrequencyGoal, 1)) / double(kWeekDays);
    const double base = baseRate(flags, n, expected);
    const double change = trend(flags, n, expected);

    if (base < 0.15) {
        return stalled;
    }
    if (base < 0.45) {
        return change > 0.2 ? building : slipping;
    }
    if (base < 0.7) {
        if (change < -0.25) {
            return slipping;
        }
        return change > 0.2 ? strong : stable;
    }
    if (base < 0.9) {
        return change < -0.3 ? slipping : strong;
    }
    return high;
}

} // namespace lirn
