/*
 * Lays out the habit figures as Goals, Momentum, Statistics, Focus and This Week blocks separated
 * by lines, with every value widget created empty. setFigures is the only path that fills them: it
 * copies the HabitFigures, pushes each text into its tile, toggles the focus parts from the flags
 * and sets both progress bars. It colours them with the habit copy captured at construction.
 * Building and filling are split so HabitDetailView can recompute the figures on each store change
 * without rebuilding widgets.
 */
#include "ui/habits/HabitFiguresView.h"

#include "ui/components/BoxLayouts.h"
#include "ui/components/ProgressBar.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/Separator.h"
#include "ui/components/StatTile.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/SymbolView.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lirn {

namespace {

constexpr int kBlockGap = 12;

// The panel's bars: a control-grey track, and a fill never narrower than a stub.
ProgressBar::Look barLook(int height, qreal cornerRadius)
{
    return ProgressBar::Look{.height = height,
                             .cornerRadius = cornerRadius,
                             .track = Theme::kControlFill,
                             .minimumFill = 6,
                             .spring = {0.4, 0.7}};
}

AdaptiveColor habitColorOf(const Habit& habit)
{
    // Resolved from the habit copy the view holds, so a colour change made after construction
    // shows only in a new view.
    return color(habit.color);
}

// Tiles side by side, sharing the width.
QHBoxLayout* tileRow(std::initializer_list<QWidget*> tiles)
{
    auto* row = new QHBoxLayout;
    // Each tile is added with the same default stretch, so the expanding tiles split the width
    // evenly.
    row->setSpacing(10);
    for (QWidget* tile : tiles) {
        row->addWidget(tile);
    }
    return row;
}

} // namespace

// The momentum state: a dot and its name in the state's colour, its caption at the right, on a
// wash of the state's colour.
class MomentumRow : public RoundedFill
{
public:
    // Starts on the neutral tile fill; setState later replaces it with a wash of the state's
    // colour, and the dot stays neutral until a state arrives.
    explicit MomentumRow(QWidget* parent)
        : RoundedFill(Theme::kTileFill, 10, 1, parent)
    {
        auto* layout = BoxLayouts::row(this, {10, 8, 10, 8}, 8);
        m_dot = new RoundedFill(Theme::kTileFill, -1, 1, this);
        m_dot->setFixedSize(7, 7);
        m_name = new StyledLabel(QString(), TextStyles::plain(12, QFont::DemiBold), this);
        m_caption = new StyledLabel(QString(), TextStyles::plain(11).withColor(Theme::kMutedText), this);
        layout->addWidget(m_dot);
        layout->addWidget(m_name);
        layout->addStretch(1);
        layout->addWidget(m_caption);
    }

    void setState(MomentumState state, const QString& caption)
    {
        // The state's colour drives the dot, the name text and a 0.08-opacity wash behind the row,
        // so a state change recolours all three together while the caption keeps its muted colour.
        m_dot->setColor(state.color());
        m_name->setTextStyle(m_name->textStyle().withColor(state.color()));
        m_name->setText(state.rawValue());
        m_caption->setText(caption);
        setColor(state.color(), 0.08);
    }

    QString name() const { return m_name->fullText(); }

private:
    RoundedFill* m_dot = nullptr;
    StyledLabel* m_name = nullptr;
    StyledLabel* m_caption = nullptr;
};

HabitFiguresView::HabitFiguresView(const Habit& habit, QWidget* parent)
    : QWidget(parent)
    , m_habit(habit)
{
    // Block order fixes the on-screen order. The divider before Focus is kept as a member, unlike
    // the others, so setFigures can hide it together with the focus block.
    auto* layout = BoxLayouts::column(this, {}, kBlockGap);
    buildGoals(layout);
    layout->addWidget(new Separator(Separator::Look::control(), this));
    buildMomentum(layout);
    layout->addWidget(new Separator(Separator::Look::control(), this));
    buildStatistics(layout);
    m_focusDivider = new Separator(Separator::Look::control(), this);
    layout->addWidget(m_focusDivider);
    buildFocus(layout);
    layout->addWidget(new Separator(Separator::Look::control(), this));
    buildWeek(layout);
}

StyledLabel* HabitFiguresView::sectionLabel(const QString& text, QWidget* parent)
{
    TextStyle style = TextStyles::caption().withWeight(QFont::DemiBold).withColor(Theme::kSecondaryText);
    // Section titles are drawn upper-case with 0.5 letter spacing, so callers pass them in normal
    // case.
    style.upperCase = true;
    style.letterSpacing = 0.5;
    return new StyledLabel(text, style, parent);
}

QVBoxLayout* HabitFiguresView::block(QVBoxLayout* parent, int spacing)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(spacing);
    // The new layout is already attached to the parent when it is returned, so callers only fill
    // it, and the calling order decides where it lands.
    parent->addLayout(layout);
    return layout;
}

void HabitFiguresView::buildGoals(QVBoxLayout* layout)
{
    QVBoxLayout* goals = block(layout, 8);
    goals->addWidget(sectionLabel(tr("Goals"), this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    m_dailyTarget =
        new StatTile(QString(), QString(), StatTile::Look::goalChip(QStringLiteral("clock")), this);
    m_weeklyGoal =
        new StatTile(QString(), QString(), StatTile::Look::goalChip(QStringLiteral("calendar")), this);
    chips->addWidget(m_dailyTarget);
    chips->addWidget(m_weeklyGoal);
    // The stretch keeps both chips at their natural width against the left edge.
    chips->addStretch(1);
    goals->addLayout(chips);
}

void HabitFiguresView::buildMomentum(QVBoxLayout* layout)
{
    QVBoxLayout* momentum = block(layout, 8);
    momentum->addWidget(sectionLabel(tr("Momentum"), this));
    m_momentum = new MomentumRow(this);
    momentum->addWidget(m_momentum);
}

void HabitFiguresView::buildStatistics(QVBoxLayout* layout)
{
    QVBoxLayout* statistics = block(layout, 10);
    statistics->addWidget(sectionLabel(tr("Statistics"), this));
    const AdaptiveColor habitColor = habitColorOf(m_habit);
    m_streak = new StatTile(QString(), tr("Day streak"),
                            StatTile::Look::habitStat(QStringLiteral("flame.fill"), Theme::kAmber), this);
    m_week =
        new StatTile(QString(), tr("This week"),
                     StatTile::Look::habitStat(QStringLiteral("checkmark.circle.fill"), habitColor), this);
    m_completions =
        new StatTile(QString(), tr("All time"),
                     StatTile::Look::habitStat(QStringLiteral("chart.bar.fill"), habitColor), this);
    statistics->addLayout(tileRow({m_streak, m_week, m_completions}));
}

void HabitFiguresView::buildFocus(QVBoxLayout* layout)
{
    // Focus is a widget rather than a nested layout so the whole block (header, tiles and
    // progress) can be hidden in one call.
    m_focusBlock = new QWidget(this);
    auto* focus = BoxLayouts::column(m_focusBlock, {}, 8);

    auto* header = new QHBoxLayout;
    header->addWidget(sectionLabel(tr("Focus"), m_focusBlock));
    auto* capsule = new RoundedFill(Theme::kAmber, -1, 0.12, m_focusBlock);
    auto* capsuleLayout = BoxLayouts::row(capsule, {6, 2, 6, 2}, 3);
    capsuleLayout->addWidget(new SymbolView(QStringLiteral("bolt.fill"), 9, Theme::kAmber, capsule));
    capsuleLayout->addWidget(new StyledLabel(tr("Auto-complete on"),
                                             TextStyles::caption2().withColor(Theme::kAmberText), capsule));
    // Kept so setFigures can hide the auto-complete capsule on its own while the Focus title
    // stays.
    m_capsule = capsule;
    header->addWidget(m_capsule);
    header->addStretch(1);
    focus->addLayout(header);

    const AdaptiveColor habitColor = habitColorOf(m_habit);
    m_today = new StatTile(QString(), tr("Today"),
                           StatTile::Look::habitFocus(QStringLiteral("timer"), Theme::kGreen), m_focusBlock);
    m_dailyGoal =
        new StatTile(QString(), tr("Daily goal"),
                     StatTile::Look::habitFocus(QStringLiteral("target"), habitColor), m_focusBlock);
    m_allTime =
        new StatTile(QString(), tr("All time"),
                     StatTile::Look::habitFocus(QStringLiteral("clock.fill"), habitColor), m_focusBlock);
    focus->addLayout(tileRow({m_today, m_dailyGoal, m_allTime}));

    // The bar and its text share their own widget so they can be hidden together when there is no
    // progress to show.
    m_focusProgress = new QWidget(m_focusBlock);
    auto* progress = BoxLayouts::column(m_focusProgress, {}, 4);
    m_focusBar = new ProgressBar(barLook(6, 4), m_focusProgress);
    m_focusText = new StyledLabel(QString(), TextStyles::caption2(), m_focusProgress);
    progress->addWidget(m_focusBar);
    progress->addWidget(m_focusText);
    focus->addWidget(m_focusProgress);
    layout->addWidget(m_focusBlock);
}

void HabitFiguresView::buildWeek(QVBoxLayout* layout)
{
    QVBoxLayout* week = block(layout, 10);
    week->addWidget(sectionLabel(tr("This Week"), this));
    m_weekBar = new ProgressBar(barLook(8, 6), this);
    week->addWidget(m_weekBar);
    auto* row = new QHBoxLayout;
    m_weekText = new StyledLabel(QString(), TextStyles::caption().withColor(Theme::kSecondaryText), this);
    m_weekPercent = new StyledLabel(QString(), TextStyles::caption().withWeight(QFont::DemiBold), this);
    row->addWidget(m_weekText);
    row->addStretch(1);
    row->addWidget(m_weekPercent);
    week->addLayout(row);
}

void HabitFiguresView::setFigures(const HabitFigures& figures)
{
    m_figures = figures;
    m_dailyTarget->setValue(figures.dailyTargetChip);
    m_weeklyGoal->setValue(figures.weeklyGoalChip);
    m_momentum->setState(figures.momentum, figures.momentumCaption);
    m_streak->setValue(figures.streakTile);
    m_week->setValue(figures.weekTile);
    m_completions->setValue(figures.completionsTile);

    // The divider and the block follow the same flag, so no stray separator remains when the focus
    // block is hidden.
    m_focusDivider->setVisible(figures.showFocus);
    m_focusBlock->setVisible(figures.showFocus);
    m_capsule->setVisible(figures.showAutoCompleteCapsule);
    // Hiding the daily goal tile leaves Today and All time to share the row.
    m_dailyGoal->setVisible(figures.showDailyGoalTile);
    m_today->setValue(figures.todayFocusTile);
    m_dailyGoal->setValue(figures.dailyGoalTile);
    m_allTime->setValue(figures.allTimeFocusTile);
    m_focusProgress->setVisible(figures.showFocusProgress);
    const AdaptiveColor habitColor = habitColorOf(m_habit);
    // Reaching the goal turns the bar green and the text green text; otherwise the bar uses the
    // habit colour at 0.8 and the text stays secondary.
    if (figures.focusGoalReached) {
        m_focusBar->setFill(Theme::kGreen);
    } else {
        m_focusBar->setFill(habitColor, 0.8);
    }
    m_focusBar->setProgress(figures.focusRatio);
    m_focusText->setTextStyle(m_focusText->textStyle().withColor(
        figures.focusGoalReached ? Theme::kGreenText : Theme::kSecondaryText));
    m_focusText->setText(figures.focusProgressText);

    // The week bar always uses the habit colour, even at 100 percent.
    m_weekBar->setFill(habitColor, 0.8);
    m_weekBar->setProgress(figures.weekRatio);
    m_weekText->setText(figures.weekText);
    m_weekPercent->setText(figures.weekPercent);
}

} // namespace lirn
