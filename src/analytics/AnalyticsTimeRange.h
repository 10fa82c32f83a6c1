#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace lirn {

// The span of days the series figures of the analytics cover, today included.
class AnalyticsTimeRange
{
public:
    enum Value
    {
        week,
        month,
        quarter,
        year
    };

    constexpr AnalyticsTimeRange(Value value = week)
        : m_value(value)
    {}
    constexpr operator Value() const { return m_value; }

    // In picker order.
    static const std::array<AnalyticsTimeRange, 4>& allCases();
    // Exactly "7D", "30D", "3M" or "1Y" (case-sensitive).
    static std::optional<AnalyticsTimeRange> fromRawValue(QStringView raw);
    QString rawValue() const;
    QString id() const { return rawValue(); }

    // Days from today back to the first day of the range (0, -6, ...).
    int dayOffset() const;
    int dayCount() const { return 1 - dayOffset(); }
    // Local midnight of the range's first day.
    QDateTime startDate() const;

private:
    Value m_value;
};

} // namespace lirn
