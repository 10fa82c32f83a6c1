#include "analytics/AnalyticsTimeRange.h"

#include "core/DayCalendar.h"

namespace lirn {

const std::array<AnalyticsTimeRange, 4>& AnalyticsTimeRange::allCases()
{
    static const std::array<AnalyticsTimeRange, 4> cases = {week, month, quarter, year};
    return cases;
}

std::optional<AnalyticsTimeRange> AnalyticsTimeRange::fromRawValue(QStringView raw)
{
    for (const AnalyticsTimeRange range : allCases()) {
        if (range.rawValue() == raw) {
            return range;
        }
    }
    return std::nullopt;
}

QString AnalyticsTimeRange::rawValue() const
{
    switch (m_value) {
    case week:
        return QStringLiteral("7D");
    case month:
        return QStringLiteral("30D");
    case quarter:
        return QStringLiteral("3M");
    case year:
        return QStringLiteral("1Y");
    }
    return {};
}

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
    return 0;
}

QDateTime AnalyticsTimeRange::startDate() const
{
    // Calendar days, not 24-hour steps, so the start stays a local midnight across a
    // daylight-saving change.
    return DayCalendar::startOfDay(DayCalendar::today().addDays(dayOffset()));
}

} // namespace lirn
