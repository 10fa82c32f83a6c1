/*
 * Builds the "This Week" card from the analytics store's weekly summary. Each refresh either shows
 * an empty state or three comparison rows (focus, habits, tasks) and an insight line. Each row
 * shows this week's value, a coloured pill with the change since last week, and last week's value.
 * The change text and colour come from the static helpers, and the pill turns to the danger tint
 * for a fall.
 */
#include "ui/analytics/WeeklySummarySection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/TintedPill.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

namespace {

// Changes smaller than this in magnitude count as none: they show "-" in the secondary text
// colour.
constexpr double kUnchanged = 0.01;

QString signedWhole(qint64 whole, double change)
{
    // Only a rise gets a "+". A fall already carries its minus from the number.
    return (change > 0 ? QStringLiteral("+") : QString()) + QString::number(whole);
}

// Truncates toward zero and keeps only the largest unit. For example, 5400 gives "+1h", −150 gives
// "-2m", and 45 gives "+45" with no unit. A change of 0.5 passes the threshold but shows "+0".
QString durationChange(double change)
{
    const qint64 seconds = qint64(std::trunc(change));
    const qint64 magnitude = std::abs(seconds);
    if (magnitude < 60) {
        return signedWhole(seconds, change);
    }
    const QString sign = change > 0 ? QStringLiteral("+") : QStringLiteral("-");
    if (magnitude < 3600) {
        return sign + QString::number(magnitude / 60) + QLatin1Char('m');
    }
    return sign + QString::number(magnitude / 3600) + QLatin1Char('h');
}

QString percentOf(double rate)
{
    // Takes a fraction and truncates to whole percent. For example, 0.678 gives "67%".
    return QString::number(qint64(std::trunc(rate * 100))) + QLatin1Char('%');
}

// A fall is written on the danger tint: the red on a wash of itself over the row's grey falls short
// of 4.5:1 in dark.
TintedPill::Look changePillLook(const AdaptiveColor& color)
{
    TintedPill::Look look = TintedPill::Look::tinted(color);
    if (color == Theme::kDangerText) {
        look.fill = Theme::kDangerTint;
    }
    return look;
}

// The label has a fixed 44 px width, so the values in all three rows start at the same x. The
// stretch pushes the pill and the "vs" text to the right.
QWidget* comparisonRow(const WeeklySummarySection::Row& row)
{
    auto* frame = new RoundedFill(Theme::kControlFill, 8);
    frame->setAccessibleName(row.label);
    auto* layout = BoxLayouts::row(frame, {10, 8, 10, 8}, 10);
    auto* label = new StyledLabel(row.label, TextStyles::caption().withColor(Theme::kSecondaryText));
    label->setFixedWidth(44);
    layout->addWidget(label);
    layout->addWidget(new StyledLabel(row.value, TextStyles::plain(14, QFont::DemiBold)));
    layout->addStretch();
    layout->addWidget(new TintedPill(row.change, changePillLook(row.changeColor)));
    layout->addWidget(new StyledLabel(row.versus, TextStyles::caption2().withColor(Theme::kSecondaryText)));
    return frame;
}

QWidget* insightRow(const QString& insight)
{
    auto* frame = new RoundedFill(Theme::kAmber, 8, 0.06);
    auto* layout = BoxLayouts::row(frame, {10, 8, 10, 8}, 6);
    layout->addWidget(new SymbolView(QStringLiteral("lightbulb.fill"), Theme::kAmber,
                                     SymbolView::Look::padded(10, QFont::Normal)),
                      0, Qt::AlignVCenter);
    auto* sentence = new StyledLabel(insight, TextStyles::caption().withColor(Theme::kSecondaryText));
    sentence->setElided(false);
    layout->addWidget(sentence, 1);
    return frame;
}

} // namespace

// A summary counts as having data only if some figure for this week is positive. Activity last
// week alone is not enough.
bool WeeklySummarySection::hasData(const WeeklySummaryData& summary)
{
    return summary.thisWeekFocusSeconds > 0 || summary.thisWeekHabitsRate > 0 ||
           summary.thisWeekTasksCompleted > 0;
}

QString WeeklySummarySection::changeText(ChangeKind kind, double change)
{
    if (std::abs(change) < kUnchanged) {
        return QStringLiteral("-");
    }
    switch (kind) {
    case ChangeKind::percent:
        // A percent change arrives already in points. For example, rates of 0.50 and 0.62 give 12,
        // shown as "+12%".
        return signedWhole(qint64(std::trunc(change)), change) + QLatin1Char('%');
    case ChangeKind::count:
        return signedWhole(qint64(std::trunc(change)), change);
    case ChangeKind::duration:
        return durationChange(change);
    }
    // Reached only for a value outside the enum.
    return {};
}

AdaptiveColor WeeklySummarySection::changeColor(double change)
{
    if (std::abs(change) < kUnchanged) {
        return Theme::kSecondaryText;
    }
    // For every row, a rise is green and a fall is red.
    return change > 0 ? Theme::kGreenText : Theme::kDangerText;
}

QList<WeeklySummarySection::Row> WeeklySummarySection::rows(const WeeklySummaryData& summary)
{
    const QString versus = QStringLiteral("vs ");
    const double focusChange = summary.thisWeekFocusSeconds - summary.lastWeekFocusSeconds;
    // Scaled from fractions to percentage points before it reaches changeText and changeColor.
    const double habitsChange = (summary.thisWeekHabitsRate - summary.lastWeekHabitsRate) * 100;
    // The count difference is taken before the conversion to double.
    const double tasksChange = double(summary.thisWeekTasksCompleted - summary.lastWeekTasksCompleted);
    return {
        {tr("Focus"), formatFocusDuration(summary.thisWeekFocusSeconds),
         changeText(ChangeKind::duration, focusChange), changeColor(focusChange),
         versus + formatFocusDuration(summary.lastWeekFocusSeconds)},
        {tr("Habits"), percentOf(summary.thisWeekHabitsRate), changeText(ChangeKind::percent, habitsChange),
         changeColor(habitsChange), versus + percentOf(summary.lastWeekHabitsRate)},
        {tr("Tasks"), QString::number(summary.thisWeekTasksCompleted),
         changeText(ChangeKind::count, tasksChange), changeColor(tasksChange),
         versus + QString::number(summary.lastWeekTasksCompleted)},
    };
}

WeeklySummarySection::WeeklySummarySection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("This Week"), QStringLiteral("calendar.badge.clock"), Theme::kGreen, parent)
    , m_analytics(context.analyticsStore)
{
    refreshNowAndOnLoad(m_analytics, [this] { refresh(); });
}

void WeeklySummarySection::refresh()
{
    // Without a store, a value-initialised summary is used.
    const WeeklySummaryData summary = m_analytics ? m_analytics->weeklySummary() : WeeklySummaryData{};
    if (!hasData(summary)) {
        setContent(new AnalyticsEmptyState(QStringLiteral("calendar"),
                                           tr("Start using the app this week to see your weekly summary")));
        return;
    }
    // A new list widget is built on each refresh and handed to setContent.
    auto* list = new QWidget;
    auto* column = BoxLayouts::column(list, {}, 8);
    for (const Row& row : rows(summary)) {
        column->addWidget(comparisonRow(row));
    }
    // The insight line always comes after the three rows.
    column->addWidget(insightRow(summary.insight()));
    setContent(list);
}

} // namespace lirn
