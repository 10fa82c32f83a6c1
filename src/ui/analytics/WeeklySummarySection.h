#pragma once

#include "analytics/WeeklySummaryData.h"
#include "model/AdaptiveColor.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

namespace lirn {

// The This Week card: this week's focus, habit rate and completed tasks against last week's, each
// with a change pill, and one sentence of advice.
class WeeklySummarySection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    enum class ChangeKind
    {
        duration,
        percent,
        count,
    };

    struct Row
    {
        QString label;
        QString value;
        QString change;
        AdaptiveColor changeColor;
        // "vs " and last week's value.
        QString versus;
        bool operator==(const Row&) const = default;
    };

    // Only this week's figures count: a week with only last week's data has none.
    static bool hasData(const WeeklySummaryData& summary);
    static QString changeText(ChangeKind kind, double change);
    // Grey when unchanged, green when up, alert red when down.
    static AdaptiveColor changeColor(double change);
    // Focus, Habits, Tasks.
    static QList<Row> rows(const WeeklySummaryData& summary);

    explicit WeeklySummarySection(const ViewContext& context, QWidget* parent = nullptr);

private:
    void refresh();

    QPointer<AnalyticsStore> m_analytics;
};

} // namespace lirn
