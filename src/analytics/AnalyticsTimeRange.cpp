/*
 * Maps each range to and from its raw text through one table, and turns a range into its first
 * day: dayOffset counts back from today, and startDate lands on that day's local midnight.
 */
#include "analytics/AnalyticsTimeRange.h"

#include "core/DayCalendar.h"
#include "model/RawValueTable.h"

namespace lirn {

namespace {

constexpr RawValueTable<AnalyticsTimeRange::Value, 4> kRangeRawValues({{
    {AnalyticsTimeRange::week, "7D"},
    {AnalyticsTimeRange::month, "30D"},
    {AnalyticsTimeRange::quarter, "3M"},
    {AnalyticsTimeRange::year, "1Y"},
}});

} // namespace

const std::array<AnalyticsTimeRange, 4>& AnalyticsTimeRange::allCases()
{
    static const std::array<AnalyticsTimeRange, 4> cases = {week, month, quarter, year};
    return cases;
}

std::optional<AnalyticsTimeRange> AnalyticsTimeRange::fromRawValue(QStringView raw)
{
    const auto value = kRangeRawValues.fromRaw(raw);
    return value ? std::optional<AnalyticsTimeRange>(*value) : std::nullopt;
}

QString AnalyticsTimeRange::rawValue() const
{
    return kRangeRawValues.rawValue(m_value);
}

// Each offset is one less than the span's day count because today counts: for week, -6 gives
// dayCount 1 - (-6) = 7.
int AnalyticsTimeRange::dayOffset() const
{
    switch (m_value) {
    case week:
        return -6;
    case month:
        return -29;
    case quarter:
        return -89;
    case year:
        return -364;
    }
    // Reached only by a value outside the enum; 0 makes the range today alone.
    return 0;
}

QDateTime AnalyticsTimeRange::startDate() const
{
    // Calendar days, not 24-hour steps, so the start stays a local midnight across a
    // daylight-saving change.
    return DayCalendar::startOfDay(DayCalendar::today().addDays(dayOffset()));
}

} // namespace lirn
