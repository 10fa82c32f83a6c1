#pragma once

#include "analytics/DailyScore.h"
#include "analytics/StreakData.h"
#include "model/AdaptiveColor.h"
#include "ui/analytics/AnalyticsSectionCard.h"
#include "ui/analytics/ExplainerPopover.h"
#include "ui/components/ViewContext.h"

#include <QList>

namespace lirn {

class IconButton;

// The Today card: today's score with its level, its three parts as point bars, the three measures
// behind them as rings, and the longest running streaks. An info button opens the explainer.
class DailyMomentumSection : public AnalyticsSectionCard
{
    Q_OBJECT

public:
    // What the card reads of the analytics store.
    struct Figures
    {
        DailyScore dailyScore;
        double focusSecondsToday = 0;
        qint64 habitsCompletedToday = 0;
        qint64 totalHabits = 0;
        qint64 tasksCompletedToday = 0;
        qint64 totalTasksForToday = 0;
        QList<StreakData> streaks;

        static Figures of(const AnalyticsStore& store);
    };

    struct PointsBar
    {
        QString label;
        QString points;
        // Of the track, 0 to 1.
        double fill = 0;
        // The metric's colour, as its ring has it: the bar and its track.
        AdaptiveColor color;
        // The points beside the bar: the same hue in a shade that reads at that size.
        AdaptiveColor textColor;
        bool operator==(const PointsBar&) const = default;
    };

    struct Ring
    {
        QString label;
        QString value;
        double progress = 0;
        AdaptiveColor color;
        bool operator==(const Ring&) const = default;
    };

    // Everything the card shows, worked out from the figures and the daily focus goal.
    struct Display
    {
        QString score;
        AdaptiveColor scoreColor;
        QString level;
        QList<PointsBar> bars;
        QList<Ring> rings;
        // The first three, in the store's order.
        QList<StreakData> streaks;
    };

    static constexpr qint64 kFallbackGoalSeconds = 10800;
    static constexpr int kShownStreaks = 3;

    static Display display(const Figures& figures, qint64 dailyGoalMinutes);
    // The daily focus goal setting, 180 when absent.
    static qint64 dailyGoalMinutes();

    explicit DailyMomentumSection(const ViewContext& context, QWidget* parent = nullptr);

    IconButton* infoButton() const { return m_info; }
    bool isExplainerShown() const;
    ExplainerPopover* explainer() const { return m_explainer; }
    void toggleExplainer();

private:
    void refresh();
    QWidget* buildScoreRow(const Display& display);
    QWidget* buildRingsRow(const Display& display);
    QList<QWidget*> buildStreakBlock(const Display& display);

    QPointer<AnalyticsStore> m_analytics;
    IconButton* m_info = nullptr;
    QPointer<ExplainerPopover> m_explainer;
};

} // namespace lirn
