/*
 * Shows the all-time figures from the analytics store as a two-column grid of four icon tiles. The
 * grid is rebuilt from scratch at construction and after each analytics load. Without a store, or
 * with neither focus time nor habit completions, the card shows an empty state instead. The static
 * helpers format each figure: completions in thousands from 1000 on, and the best streak in days
 * or a dash.
 */
#include "ui/analytics/LifetimeStatsSection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "model/HabitColor.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/components/StatTile.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QGridLayout>

#include <algorithm>

namespace lirn {

namespace {

constexpr qint64 kThousand = 1000;

StatTile::Look lifetimeStatsSectionTileLook(const LifetimeStatsSection::Tile& tile)
{
    StatTile::Look look = StatTile::Look::leading(TextStyles::plain(22, QFont::Bold),
                                                  TextStyles::caption().withColor(Theme::kSecondaryText));
    // Each tile's icon and its colour come from its Tile entry, so the four tiles differ only
    // through tiles().
    look.symbol = StatTile::Symbol{tile.symbol, tile.color};
    look.minimumValueScale = 0.7;
    return look;
}

} // namespace

bool LifetimeStatsSection::hasData(double lifetimeFocusSeconds, qint64 lifetimeHabitCompletions)
{
    return lifetimeFocusSeconds > 0 || lifetimeHabitCompletions > 0;
}

qint64 LifetimeStatsSection::bestStreak(const QList<StreakData>& streaks)
{
    // Starting from 0 makes an empty list give 0, which bestStreakText shows as "-".
    qint64 best = 0;
    for (const StreakData& streak : streaks) {
        best = std::max(best, streak.longestStreak);
    }
    return best;
}

QString LifetimeStatsSection::completionsText(qint64 completions)
{
    if (completions < kThousand) {
        return QString::number(completions);
    }
    // From 1000 on, one decimal in thousands: 1000 gives "1.0k", 1500 gives "1.5k".
    return QString::asprintf("%.1fk", double(completions) / kThousand);
}

QString LifetimeStatsSection::bestStreakText(qint64 days)
{
    // Anything below one day reads "-"; 7 gives "7d".
    return days < 1 ? QStringLiteral("-") : QString::number(days) + QLatin1Char('d');
}

QList<LifetimeStatsSection::Tile> LifetimeStatsSection::tiles(const AnalyticsStore& store)
{
    return {
        {tr("Total focus"), QStringLiteral("timer"), Theme::kGreen,
         formatFocusDuration(store.lifetimeFocusSeconds())},
        {tr("Habit completions"), QStringLiteral("checkmark.circle.fill"), Theme::kAmber,
         completionsText(store.lifetimeHabitCompletions())},
        {tr("Active days"), QStringLiteral("calendar"), color(HabitColor::blue),
         QString::number(store.activeDaysCount())},
        {tr("Best streak"), QStringLiteral("flame.fill"), color(HabitColor::orange),
         bestStreakText(bestStreak(store.streaks()))},
    };
}

LifetimeStatsSection::LifetimeStatsSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("All Time"), QStringLiteral("infinity"), Theme::kSecondaryText, parent)
    , m_analytics(context.analyticsStore)
{
    refreshNowAndOnLoad(m_analytics, [this] { refresh(); });
}

void LifetimeStatsSection::refresh()
{
    // m_analytics is a QPointer, so a store that has gone away reads as null here and leads to the
    // empty state.
    if (!m_analytics ||
        !hasData(m_analytics->lifetimeFocusSeconds(), m_analytics->lifetimeHabitCompletions())) {
        setContent(new AnalyticsEmptyState(QStringLiteral("infinity"),
                                           tr("Your lifetime stats will appear here as you use the app")));
        return;
    }
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    const QList<Tile> shown = tiles(*m_analytics);
    for (int index = 0; index < shown.size(); ++index) {
        const Tile& tile = shown.at(index);
        // Index goes to row index / 2, column index % 2: focus and completions on top, active days
        // and best streak below.
        layout->addWidget(new StatTile(tile.value, tile.label, lifetimeStatsSectionTileLook(tile)), index / 2,
                          index % 2);
    }
    // Equal stretch keeps both tile columns the same width.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    setContent(grid);
}

} // namespace lirn
