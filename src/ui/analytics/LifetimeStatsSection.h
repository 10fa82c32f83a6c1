#pragma once

#include "analytics/StreakData.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/components/ViewContext.h"

#include <QList>

namespace lirn {

// The All Time card: total focus, habit completions, active days and the best streak in a
// two-by-two grid of tiles.
class LifetimeStatsSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    struct Tile
    {
        QString label;
        QString symbol;
        AdaptiveColor color;
        QString value;
        bool operator==(const Tile&) const = default;
    };

    // Focus or completions; active days alone do not count.
    static bool hasData(double lifetimeFocusSeconds, qint64 lifetimeHabitCompletions);
    // The greatest longest streak among the running ones, 0 without any.
    static qint64 bestStreak(const QList<StreakData>& streaks);
    static QString completionsText(qint64 completions);
    static QString bestStreakText(qint64 days);
    // In reading order.
    static QList<Tile> tiles(const AnalyticsStore& store);

    explicit LifetimeStatsSection(const ViewContext& context, QWidget* parent = nullptr);

private:
    void refresh();

    QPointer<AnalyticsStore> m_analytics;
};

} // namespace lirn
