/*
 * Builds the "Today" card. refresh copies the store's figures into Figures. display turns them and
 * the daily goal into plain text, colours and fill shares. refresh then rebuilds every block from
 * scratch: a score row with three points bars and an info button, a row of three rings, and the
 * streaks. refresh runs at once, on each analytics load and whenever the daily goal setting
 * changes. Each run replaces the content with new widgets and repoints m_info at the newest info
 * button.
 */
#include "ui/analytics/DailyMomentumSection.h"

#include "analytics/AnalyticsFormat.h"
#include "analytics/AnalyticsStore.h"
#include "core/Settings.h"
#include "model/HabitColor.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/ExplainerPopover.h"
#include "ui/components/BoxLayouts.h"
#include "ui/components/Fonts.h"
#include "ui/components/IconButton.h"
#include "ui/components/ProgressRingView.h"
#include "ui/components/RoundedPaint.h"
#include "ui/components/Separator.h"
#include "ui/components/ShrinkingLabel.h"
#include "ui/components/StreakBadgeView.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lirn {

namespace {

constexpr int kDividerPadding = 2;

// The score in its colour and "/ 100" after it, on one baseline.
class ScoreText : public QWidget
{
public:
    ScoreText(const QString& score, const AdaptiveColor& color)
        : m_score(score)
        , m_color(color)
    {
        setAccessibleName(score + QStringLiteral(" / 100"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        Theme::repaintOnAppearanceChange(this);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF big(scoreFont());
        const QFontMetricsF small(outOfFont());
        // The width covers the score, the gap and "/ 100", and the height is the big font's. The
        // fixed size policy makes the layout keep exactly this size.
        return QSize(qCeil(big.horizontalAdvance(m_score) + kSpacing + small.horizontalAdvance(outOf())),
                     qCeil(big.height()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetricsF big(scoreFont());
        // Both texts are drawn at the big font's ascent, so the smaller "/ 100" shares the score's
        // baseline.
        const qreal baseline = big.ascent();
        painter.setFont(scoreFont());
        painter.setPen(Theme::resolve(m_color));
        painter.drawText(QPointF(0, baseline), m_score);
        painter.setFont(outOfFont());
        painter.setPen(Theme::resolve(Theme::kSecondaryText));
        painter.drawText(QPointF(big.horizontalAdvance(m_score) + kSpacing, baseline), outOf());
    }

private:
    static constexpr qreal kSpacing = 5;
    static QFont scoreFont() { return Fonts::font(40, QFont::Bold); }
    static QFont outOfFont() { return Fonts::font(16, QFont::Medium); }
    static QString outOf() { return QStringLiteral("/ 100"); }

    QString m_score;
    AdaptiveColor m_color;
};

// One part of the score: its label, a thin bar filled to its share, and its points.
class PointsBarView : public QWidget
{
public:
    explicit PointsBarView(const DailyMomentumSection::PointsBar& bar)
        : m_bar(bar)
    {
        setAccessibleName(bar.label + QLatin1Char(' ') + bar.points);
        // This gives 34 + 7 + 80 + 7 + 18 = 146 px wide by 12 px tall.
        setFixedSize(kLabelWidth + kSpacing + kTrackWidth + kSpacing + kPointsWidth, 12);
        Theme::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = Theme::resolve(m_bar.color);
        painter.setFont(Fonts::font(9));
        painter.setPen(Theme::resolve(Theme::kSecondaryText));
        painter.drawText(QRectF(0, 0, kLabelWidth, height()), Qt::AlignRight | Qt::AlignVCenter, m_bar.label);
        // The 4 px track is centred in the 12 px height, 4 px from the top.
        const QRectF track(kLabelWidth + kSpacing, (height() - 4) / 2.0, kTrackWidth, 4);
        fillRoundedRect(painter, track, 2, Theme::resolve(m_bar.color, 0.12));
        // A zero fill skips the second rectangle, so no sliver of colour shows. barFill keeps the
        // share between 0 and 1.
        if (m_bar.fill > 0) {
            fillRoundedRect(painter, QRectF(track.topLeft(), QSizeF(track.width() * m_bar.fill, 4)), 2,
                            color);
        }
        painter.setFont(Fonts::font(9, QFont::DemiBold));
        painter.setPen(Theme::resolve(m_bar.textColor));
        painter.drawText(QRectF(width() - kPointsWidth, 0, kPointsWidth, height()),
                         Qt::AlignRight | Qt::AlignVCenter, m_bar.points);
    }

private:
    static constexpr int kLabelWidth = 34;
    static constexpr int kTrackWidth = 80;
    static constexpr int kPointsWidth = 18;
    static constexpr int kSpacing = 7;

    DailyMomentumSection::PointsBar m_bar;
};

QString wholeNumber(double value)
{
    // Truncates toward zero, so 39.8 reads "39".
    return QString::number(qint64(std::trunc(value)));
}

double barFill(double points, double maximum)
{
    // For example, 30 of 40 points fills 0.75. A maximum of 0 or below gives an empty bar.
    return maximum > 0 ? std::clamp(points / maximum, 0.0, 1.0) : 0;
}

QString countOf(qint64 done, qint64 total)
{
    return QStringLiteral("%1/%2").arg(done).arg(total);
}

double shareOf(qint64 done, qint64 total)
{
    // A total below 1 gives 0 instead of dividing by zero.
    return total < 1 ? 0 : double(done) / double(total);
}

} // namespace

DailyMomentumSection::Figures DailyMomentumSection::Figures::of(const AnalyticsStore& store)
{
    // This is an aggregate initialisation, so the order of the values must follow the order of
    // Figures' fields.
    return Figures{store.dailyScore(),  store.focusSecondsToday(),   store.habitsCompletedToday(),
                   store.totalHabits(), store.tasksCompletedToday(), store.totalTasksForToday(),
                   store.streaks()};
}

DailyMomentumSection::Display DailyMomentumSection::display(const Figures& figures, qint64 dailyGoalMinutes)
{
    const DailyScore& score = figures.dailyScore;
    const AdaptiveColor blue = color(HabitColor::blue);
    // A goal under one minute falls back to kFallbackGoalSeconds. A 90-minute goal is 5400 s, so
    // 2700 s of focus fills half the ring.
    const double goalSeconds = dailyGoalMinutes < 1 ? double(kFallbackGoalSeconds) : dailyGoalMinutes * 60.0;
    Display shown;
    shown.score = QString::number(score.score);
    shown.scoreColor = DailyScore::color(score.score);
    shown.level = DailyScore::label(score.score);
    // The bars are scaled to 40, 40 and 20 points in turn, and points beyond that are clamped
    // full.
    shown.bars = {
        {tr("Habits"), wholeNumber(score.habitsPoints), barFill(score.habitsPoints, 40), Theme::kAmber,
         Theme::kAmberText},
        {tr("Focus"), wholeNumber(score.focusPoints), barFill(score.focusPoints, 40), Theme::kGreen,
         Theme::kGreenText},
        {tr("Tasks"), wholeNumber(score.tasksPoints), barFill(score.tasksPoints, 20), blue, Theme::kBlueText},
    };
    // With no tasks scheduled, the ring shows only the completed count, and shareOf's zero total
    // leaves it empty.
    const bool tasksScheduled = figures.totalTasksForToday >= 1;
    shown.rings = {
        {tr("Focus"), formatFocusDuration(figures.focusSecondsToday),
         std::min(figures.focusSecondsToday / goalSeconds, 1.0), Theme::kGreen},
        {tr("Habits"), countOf(figures.habitsCompletedToday, figures.totalHabits),
         shareOf(figures.habitsCompletedToday, figures.totalHabits), Theme::kAmber},
        {tr("Tasks"),
         tasksScheduled ? countOf(figures.tasksCompletedToday, figures.totalTasksForToday)
                        : QString::number(figures.tasksCompletedToday),
         shareOf(figures.tasksCompletedToday, figures.totalTasksForToday), blue},
    };
    // mid keeps at most the first kShownStreaks entries, and fewer when the list is shorter.
    shown.streaks = figures.streaks.mid(0, kShownStreaks);
    return shown;
}

qint64 DailyMomentumSection::dailyGoalMinutes()
{
    const std::optional<QVariant> stored =
        Settings::instance().value(QString::fromLatin1(kDailyGoalMinutesSettingsKey));
    // Anything but a whole number reads as 0, which the goal treats as unset.
    return stored ? stored->toLongLong() : kDefaultDailyGoalMinutes;
}

DailyMomentumSection::DailyMomentumSection(const ViewContext& context, QWidget* parent)
    : AnalyticsSectionCard(tr("Today"), QStringLiteral("sun.max.fill"), Theme::kAmber, parent)
    , m_analytics(context.analyticsStore)
{
    // Changes to other keys are ignored.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(kDailyGoalMinutesSettingsKey)) {
            refresh();
        }
    });
    refreshNowAndOnLoad(m_analytics, [this] { refresh(); });
}

bool DailyMomentumSection::isExplainerShown() const
{
    // The popover does not exist until the first toggle.
    return m_explainer && m_explainer->isVisible();
}

void DailyMomentumSection::toggleExplainer()
{
    if (isExplainerShown()) {
        // A click while the popover is open closes it instead of reopening it.
        m_explainer->close();
        return;
    }
    if (!m_explainer) {
        // A top-level popup of its own; deleted with the card.
        m_explainer = new ExplainerPopover(this);
    }
    // The popover anchors to the current m_info, which refresh replaces with each rebuilt score
    // row.
    m_explainer->showAt(m_info);
}

void DailyMomentumSection::refresh()
{
    // Without a store, default Figures and the goal setting still give a full display.
    const Display shown = display(m_analytics ? Figures::of(*m_analytics) : Figures{}, dailyGoalMinutes());
    // The blocks go in order: score row, divider, rings, then the streak block, which brings its
    // own leading divider.
    QList<QWidget*> blocks{buildScoreRow(shown), new Separator(Separator::Look::faint(kDividerPadding)),
                           buildRingsRow(shown)};
    blocks += buildStreakBlock(shown);
    setContent(blocks);
}

QWidget* DailyMomentumSection::buildScoreRow(const Display& shown)
{
    auto* row = new QWidget;
    // The stretch between the score column and the bars pushes the bars to the trailing edge.
    auto* layout = BoxLayouts::row(row, {0, 2, 0, 2}, 16);

    auto* score = new QVBoxLayout;
    score->setSpacing(4);
    score->addWidget(new ScoreText(shown.score, shown.scoreColor));
    auto* level = new QHBoxLayout;
    level->setSpacing(6);
    level->addWidget(
        new StyledLabel(shown.level, TextStyles::subheadline().withColor(Theme::kSecondaryText)));
    m_info = new IconButton(
        QStringLiteral("info.circle"), tr("How Momentum Works"),
        IconButton::Look::bare(14, 11, QFont::Normal, Theme::kMutedText, Theme::kSecondaryText));
    // Each rebuild connects the new button. The old button goes away with the content that refresh
    // replaces.
    connect(m_info, &IconButton::clicked, this, &DailyMomentumSection::toggleExplainer);
    level->addWidget(m_info);
    level->addStretch();
    score->addLayout(level);
    layout->addLayout(score);
    layout->addStretch();

    auto* bars = new QVBoxLayout;
    bars->setSpacing(6);
    for (const PointsBar& bar : shown.bars) {
        bars->addWidget(new PointsBarView(bar), 0, Qt::AlignRight);
    }
    layout->addLayout(bars);
    return row;
}

QWidget* DailyMomentumSection::buildRingsRow(const Display& shown)
{
    auto* row = new QWidget;
    auto* layout = BoxLayouts::row(row, {}, 0);
    for (const Ring& ring : shown.rings) {
        // Each ring's column takes stretch 1, so the three rings share the row's width equally.
        auto* column = BoxLayouts::column(nullptr, {0, 8, 0, 8}, 8);
        column->addWidget(new ProgressRingView(ring.progress, ring.color, 66, 7), 0, Qt::AlignHCenter);
        auto* caption = new QVBoxLayout;
        caption->setSpacing(2);
        caption->addWidget(
            new ShrinkingLabel(ring.value, TextStyles::plain(13, QFont::DemiBold), 0.7, Qt::AlignHCenter));
        auto* label = new StyledLabel(ring.label, TextStyles::caption2().withColor(Theme::kSecondaryText));
        label->setAlignment(Qt::AlignHCenter);
        caption->addWidget(label);
        column->addLayout(caption);
        layout->addLayout(column, 1);
    }
    return row;
}

QList<QWidget*> DailyMomentumSection::buildStreakBlock(const Display& shown)
{
    // The divider always comes first, so it also separates the rings from the empty state.
    QList<QWidget*> blocks{new Separator(Separator::Look::faint(kDividerPadding))};
    if (shown.streaks.isEmpty()) {
        blocks << new AnalyticsEmptyState(QStringLiteral("flame"),
                                          tr("Complete habits consistently to build streaks"));
        return blocks;
    }
    blocks << new StyledLabel(tr("Active Streaks"), TextStyles::caption().withColor(Theme::kSecondaryText));
    auto* list = new QWidget;
    auto* column = BoxLayouts::column(list, {}, 6);
    for (const StreakData& streak : shown.streaks) {
        column->addWidget(new StreakBadgeView(streak));
    }
    blocks << list;
    return blocks;
}

} // namespace lirn
