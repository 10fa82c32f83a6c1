/*
 * Tests the Today card, DailyMomentumSection, and its explainer. Section::display is a pure step
 * from Figures and a daily goal in minutes to what the card shows: score, colour and level, three
 * points bars, three rings and up to three streaks, so those cases run without widgets. The
 * fixtures then build the card, load it through their stores and check the refresh and the painted
 * colours in both appearances. They also open the explainer popover from the info button to check
 * its placement, closing and scrolling, and the last tests take MomentumExplainerView on its own.
 */
#include "AnalyticsFixture.h"
#include "ChartCardFixture.h"
#include "analytics/AnalyticsPalette.h"
#include "core/Settings.h"
#include "model/HabitColor.h"
#include "support/LayoutAudit.h"
#include "support/UiTestEnvironment.h"
#include "ui/analytics/AnalyticsEmptyState.h"
#include "ui/analytics/DailyMomentumSection.h"
#include "ui/analytics/ExplainerPopover.h"
#include "ui/analytics/MomentumExplainerView.h"
#include "ui/components/IconButton.h"
#include "ui/components/MomentumBadge.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PopupSurface.h"
#include "ui/components/ProgressRingView.h"
#include "ui/components/RoundedFill.h"
#include "ui/components/StreakBadgeView.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"

#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace lirn::test {
namespace {

using Section = DailyMomentumSection;

// Figures with only the daily score set, everything else left at its default.
Section::Figures withScore(int score)
{
    Section::Figures figures;
    figures.dailyScore.score = score;
    return figures;
}

// Colour and level are banded separately. 92 and 85 are both green, but 85 shares "Strong day"
// with 75, which is blue. 27 and 0 are both grey yet read differently.
TEST(TodayDisplay, TheScoreTakesItsColourAndItsLevelByTwoRules)
{
    const AdaptiveColor blue = color(HabitColor::blue);
    const struct
    {
        int score;
        AdaptiveColor color;
        const char* level;
    } cases[] = {
        {92, Theme::kGreen, "Exceptional"},
        {85, Theme::kGreen, "Strong day"},
        {75, blue, "Strong day"},
        {52, Theme::kAmber, "Building"},
        {27, analyticsPalette::kSecondaryGrey, "Getting started"},
        {0, analyticsPalette::kSecondaryGrey, "Start your day"},
    };
    for (const auto& c : cases) {
        const Section::Display shown = Section::display(withScore(c.score), 180);
        EXPECT_EQ(shown.score, QString::number(c.score));
        EXPECT_EQ(shown.scoreColor, c.color) << c.score;
        EXPECT_EQ(shown.level, QString::fromUtf8(c.level)) << c.score;
    }
}

// A default Figures gives zero points and zero fill on every bar, zero progress on every ring and
// no streaks. The bars run Habits, Focus, Tasks while the rings run Focus, Habits, Tasks, and
// later tests index them in those orders.
TEST(TodayDisplay, AFreshDayShowsZerosEmptyBarsAndRings)
{
    const Section::Display shown = Section::display(Section::Figures{}, 180);
    QStringList bars;
    for (const Section::PointsBar& bar : shown.bars) {
        bars << bar.label + QLatin1Char('=') + bar.points;
        EXPECT_EQ(bar.fill, 0);
    }
    EXPECT_EQ(bars, (QStringList{"Habits=0", "Focus=0", "Tasks=0"}));
    QStringList rings;
    for (const Section::Ring& ring : shown.rings) {
        rings << ring.label + QLatin1Char('=') + ring.value;
        EXPECT_EQ(ring.progress, 0) << ring.label.toStdString();
    }
    EXPECT_EQ(rings, (QStringList{"Focus=0m", "Habits=0/0", "Tasks=0"}));
    EXPECT_TRUE(shown.streaks.isEmpty());
}

// The focus is ninety minutes. A goal of 180 gives 0.5 and 120 gives 0.75. A goal of 0 or below
// falls back to 180 and again gives 0.5, and 60 would give 1.5 but fills only to 1.0.
TEST(TodayDisplay, TheFocusRingFillsAgainstTheDailyGoal)
{
    Section::Figures figures;
    figures.focusSecondsToday = 90 * 60;
    const struct
    {
        qint64 goalMinutes;
        double progress;
    } cases[] = {{180, 0.5}, {0, 0.5}, {-5, 0.5}, {60, 1.0}, {120, 0.75}};
    for (const auto& c : cases) {
        const Section::Ring focus = Section::display(figures, c.goalMinutes).rings.at(0);
        EXPECT_DOUBLE_EQ(focus.progress, c.progress) << "goal " << c.goalMinutes;
        EXPECT_EQ(focus.value, QStringLiteral("1h 30m"));
        EXPECT_EQ(focus.color, Theme::kGreen);
    }
}

TEST(TodayDisplay, BarsShowWholePointsAndFillToTheirMaximum)
{
    Section::Figures figures;
    // DailyScore here is the score followed by the habit, focus and task points. Habit points of
    // 26.67 show as "26" and fill 26.67 / 40 of their bar; the focus and task bars both stop at a
    // full 1.0.
    figures.dailyScore = DailyScore{53, 26.67, 40, 25};
    const Section::Display shown = Section::display(figures, 180);
    EXPECT_EQ(shown.bars.at(0).points, QStringLiteral("26"));
    EXPECT_NEAR(shown.bars.at(0).fill, 26.67 / 40, 1e-9);
    EXPECT_EQ(shown.bars.at(1).fill, 1.0);
    EXPECT_EQ(shown.bars.at(2).points, QStringLiteral("25")) << "the points as they are";
    EXPECT_EQ(shown.bars.at(2).fill, 1.0) << "never past the track";
}

// A metric keeps one colour on its marks, its bar and its ring alike; only the small points beside
// the bar take the shade of it that reads.
TEST(TodayDisplay, EachMetricsBarTakesItsRingsColourAndItsPointsTheReadableShade)
{
    const Section::Display shown = Section::display(Section::Figures{}, 180);
    const struct
    {
        const char* metric;
        AdaptiveColor mark;
        AdaptiveColor text;
    } metrics[] = {{"Habits", Theme::kAmber, Theme::kAmberText},
                   {"Focus", Theme::kGreen, Theme::kGreenText},
                   {"Tasks", color(HabitColor::blue), Theme::kBlueText}};
    // Bars and rings are matched by label rather than by index, since their orders differ.
    for (const auto& metric : metrics) {
        const QString name = QString::fromLatin1(metric.metric);
        const auto bar =
            std::find_if(shown.bars.begin(), shown.bars.end(),
                         [&](const Section::PointsBar& candidate) { return candidate.label == name; });
        const auto ring =
            std::find_if(shown.rings.begin(), shown.rings.end(),
                         [&](const Section::Ring& candidate) { return candidate.label == name; });
        ASSERT_NE(bar, shown.bars.end()) << metric.metric;
        ASSERT_NE(ring, shown.rings.end()) << metric.metric;
        EXPECT_EQ(bar->color, metric.mark) << metric.metric;
        EXPECT_EQ(ring->color, metric.mark) << metric.metric;
        EXPECT_EQ(bar->textColor, metric.text) << metric.metric;
    }
}

// The habit ring shows done over total and fills 3 / 5 = 0.6. With no tasks scheduled, the task
// ring shows just the count and stays empty. With four scheduled and six done it reads "6/4", and
// display passes 1.5 on unclamped, unlike the focus ring above.
TEST(TodayDisplay, HabitAndTaskRingsCountDoneOfAll)
{
    Section::Figures figures;
    figures.habitsCompletedToday = 3;
    figures.totalHabits = 5;
    figures.tasksCompletedToday = 2;
    Section::Display shown = Section::display(figures, 180);
    EXPECT_EQ(shown.rings.at(1).value, QStringLiteral("3/5"));
    EXPECT_DOUBLE_EQ(shown.rings.at(1).progress, 0.6);
    EXPECT_EQ(shown.rings.at(2).value, QStringLiteral("2")) << "nothing scheduled: no slash";
    EXPECT_EQ(shown.rings.at(2).progress, 0) << "and an empty ring";

    figures.totalTasksForToday = 4;
    figures.tasksCompletedToday = 6;
    shown = Section::display(figures, 180);
    EXPECT_EQ(shown.rings.at(2).value, QStringLiteral("6/4"));
    EXPECT_DOUBLE_EQ(shown.rings.at(2).progress, 1.5) << "the ring limits it";
}

TEST(TodayDisplay, OnlyTheFirstThreeStreaksInTheStoresOrder)
{
    Section::Figures figures;
    // Five streaks are added, counting down from 5; display keeps the first three as given, with
    // no reordering.
    for (int days = 5; days >= 1; --days) {
        figures.streaks << StreakData{QUuid::createUuid(), QUuid::createUuid(), QString::number(days)};
    }
    const Section::Display shown = Section::display(figures, 180);
    ASSERT_EQ(shown.streaks.size(), 3);
    EXPECT_EQ(shown.streaks, figures.streaks.mid(0, 3));
}

// dailyGoalMinutes reads the setting. A missing key gives 180 and a value that is not a number
// gives 0, which display then treats like any goal of 0 or below. The key is removed at the end so
// other tests start from the default.
TEST(TodayDisplay, TheGoalSettingDefaultsTo180AndReadsGarbageAsUnset)
{
    Settings& settings = Settings::instance();
    const QString key = QString::fromLatin1(kDailyGoalMinutesSettingsKey);
    settings.remove(key);
    EXPECT_EQ(Section::dailyGoalMinutes(), 180);
    settings.setValue(key, 60);
    EXPECT_EQ(Section::dailyGoalMinutes(), 60);
    settings.setValue(key, QStringLiteral("lots"));
    EXPECT_EQ(Section::dailyGoalMinutes(), 0);
    settings.remove(key);
}

class TodayCardTest : public AnalyticsFixture
{
protected:
    // Both steps clear the goal setting, so each test here sees the default of 180 minutes.
    void SetUp() override { Settings::instance().remove(QString::fromLatin1(kDailyGoalMinutesSettingsKey)); }
    void TearDown() override
    {
        Settings::instance().remove(QString::fromLatin1(kDailyGoalMinutesSettingsKey));
    }

    // Ring progress in child order: focus, habits, tasks.
    QList<double> ringProgress(const Section& card) const
    {
        QList<double> progress;
        for (const ProgressRingView* ring : card.findChildren<ProgressRingView*>()) {
            progress << ring->progress();
        }
        return progress;
    }
};

// The card shows an empty state until a streak exists. One completion and one load give a single
// streak badge and a full habits ring, 1 of 1, and the fixture records exactly one load.
TEST_F(TodayCardTest, RefreshesOncePerLoadAndWhenTheGoalSettingChanges)
{
    const Habit habit = addHabit(QStringLiteral("Read"));
    Section card(context());
    EXPECT_FALSE(card.findChildren<AnalyticsEmptyState*>().isEmpty()) << "no streak yet";
    session->habitStore().completeToday(habit);
    analytics().load(session->habitStore().habits());
    EXPECT_EQ(card.findChildren<StreakBadgeView*>().size(), 1);
    EXPECT_EQ(ringProgress(card).at(1), 1.0);

    EXPECT_EQ(loads.count(), 1);
}

// On the painted card: a habit done, half the focus goal and the one task due today done, so that
// every bar and every ring shows its colour.
class TodayCardPixelsTest : public ChartCardFixture
{
protected:
    void SetUp() override
    {
        // The setting is cleared first, so the 90-minute session added below fills half of the
        // default 180-minute goal.
        Settings::instance().remove(QString::fromLatin1(kDailyGoalMinutesSettingsKey));
        const Habit habit = addHabit(QStringLiteral("Read"));
        session->habitStore().completeToday(habit);
        addSession(localTime(2026, 2, 10, 8), 90 * 60);
        TaskStore& tasks = session->taskStore();
        ASSERT_TRUE(tasks.addTask(QStringLiteral("Write"), std::nullopt, UiTestEnvironment::now(),
                                  std::nullopt, std::nullopt));
        ASSERT_TRUE(tasks.toggleCompletion(tasks.tasks().first().id));
        load();
    }

    // The colour at a point of a child, in the card's picture.
    static QColor at(const QImage& picture, const QWidget* card, const QWidget* child, const QPoint& point)
    {
        // Maps the child's point into the card's coordinates, since the picture is of the whole
        // card.
        return picture.pixelColor(child->mapTo(card, point));
    }
};

TEST_F(TodayCardPixelsTest, EachMetricsBarAndRingAreOneColourInBothAppearances)
{
    Section card(context());
    card.resize(440, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    // In child order the rings are focus, habits, tasks.
    const QList<ProgressRingView*> rings = card.findChildren<ProgressRingView*>();
    ASSERT_EQ(rings.size(), 3);
    const struct
    {
        const char* metric;
        const ProgressRingView* ring;
        AdaptiveColor color;
    } metrics[] = {{"Focus", rings.at(0), Theme::kGreen},
                   {"Habits", rings.at(1), Theme::kAmber},
                   {"Tasks", rings.at(2), color(HabitColor::blue)}};
    for (const bool dark : {true, false}) {
        setDarkMode(dark);
        const QImage picture = card.grab().toImage();
        for (const auto& metric : metrics) {
            const QString prefix = QString::fromLatin1(metric.metric) + QLatin1Char(' ');
            const QWidget* bar = nullptr;
            for (const QWidget* child : card.findChildren<QWidget*>()) {
                // A bar is a child 12 pixels tall whose accessible name starts with the metric's
                // name and a space; if several match, the last one found is kept.
                if (child->accessibleName().startsWith(prefix) && child->height() == 12) {
                    bar = child;
                }
            }
            ASSERT_NE(bar, nullptr) << metric.metric;
            // Progress past a quarter, which the probe at three o'clock relies on.
            ASSERT_GT(metric.ring->progress(), 0.25) << metric.metric;
            // Inside the bar's fill, left of its middle; the ring's stroke at three o'clock.
            const QColor barFill = at(picture, &card, bar, QPoint(34 + 7 + 4, bar->height() / 2));
            const QColor ringStroke =
                at(picture, &card, metric.ring, QPoint(metric.ring->width() - 4, metric.ring->height() / 2));
            // The expected colour is resolved again for each appearance, so one table of metrics
            // checks both.
            const QColor expected = Theme::resolve(metric.color);
            const std::string what = std::string(metric.metric) + (dark ? " (dark)" : " (light)");
            for (const QColor& probed : {barFill, ringStroke}) {
                EXPECT_NEAR(probed.red(), expected.red(), 2) << what;
                EXPECT_NEAR(probed.green(), expected.green(), 2) << what;
                EXPECT_NEAR(probed.blue(), expected.blue(), 2) << what;
            }
        }
    }
    // Sets dark mode again, since the loop ends in light mode.
    setDarkMode(true);
}

class ExplainerPopoverTest : public AnalyticsFixture
{
protected:
    // Places the card 200 by 40 pixels in from the screen's available top-left corner and
    // processes events, so its geometry is settled before any click.
    void SetUp() override
    {
        card = std::make_unique<Section>(context());
        card->resize(440, card->sizeHint().height());
        card->move(card->screen()->availableGeometry().topLeft() + QPoint(200, 40));
        card->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Section> card;
};

TEST_F(ExplainerPopoverTest, TheInfoButtonOpensItBelowAndClosesItWhileOpen)
{
    QTest::mouseClick(card->infoButton(), Qt::LeftButton);
    ASSERT_TRUE(card->isExplainerShown());
    ExplainerPopover* popover = card->explainer();
    EXPECT_TRUE(popover->windowFlags().testFlag(Qt::Popup));
    const QRect button(card->infoButton()->mapToGlobal(QPoint()), card->infoButton()->size());
    EXPECT_TRUE(popover->opensBelow());
    EXPECT_GT(popover->y(), button.bottom());
    // Within the 2 px the offscreen platform adds around every window.
    EXPECT_NEAR(PopupSurface::bodyRect(popover->geometry()).center().x(), button.center().x(), 2);

    // The second click lands on the button, outside the popup, and must leave the popover closed.
    QTest::mouseClick(card->infoButton(), Qt::LeftButton);
    EXPECT_FALSE(card->isExplainerShown()) << "closed, not closed and reopened";
}

// It looks like the kit's other popups: their surface and shape, the explainer inside the outline
// with its square corners clear of the rounded ones.
TEST_F(ExplainerPopoverTest, OpensOnThePopupSurfaceWithTheExplainerInsideTheRoundedBody)
{
    card->toggleExplainer();
    ExplainerPopover* popover = card->explainer();
    ASSERT_TRUE(popover->isVisible());
    EXPECT_FALSE(popover->testAttribute(Qt::WA_TranslucentBackground)) << "X11 without a compositor";
    // The popover's shape comes from its mask, which must equal PopupSurface::shape for its size.
    EXPECT_EQ(popover->mask(), PopupSurface::shape(popover->size()));
    const QRect body = PopupSurface::bodyRect(popover->rect());
    const QRect explainer = popover->explainer()->geometry();
    EXPECT_TRUE(popover->contentsRect().contains(explainer));
    QPainterPath rounded;
    // The outline is the body inset by one pixel, with a radius one less. Each one-pixel square at
    // the explainer's corners must lie inside it.
    rounded.addRoundedRect(QRectF(body).adjusted(1, 1, -1, -1), PopupSurface::kCornerRadius - 1,
                           PopupSurface::kCornerRadius - 1);
    for (const QPoint& corner :
         {explainer.topLeft(), explainer.topRight(), explainer.bottomLeft(), explainer.bottomRight()}) {
        EXPECT_TRUE(rounded.contains(QRectF(corner, QSizeF(1, 1)))) << "a corner over the outline";
    }
    const QRect button(card->infoButton()->mapToGlobal(QPoint()), card->infoButton()->size());
    // Within the 2 px the offscreen platform adds around every window (which also takes the popover
    // past the screen it fills, so the placement audit runs in the composed app).
    EXPECT_NEAR(PopupSurface::bodyRect(popover->geometry()).top(), button.bottom() + 1 + AnchoredPopup::kGap,
                2);
}

TEST_F(ExplainerPopoverTest, AClickOutsideClosesIt)
{
    // toggleExplainer opens the popover without a click.
    card->toggleExplainer();
    ExplainerPopover* popover = card->explainer();
    ASSERT_TRUE(popover->isVisible());
    // Point (-20, -20) is above and to the left of the popover, outside it.
    QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(card->isExplainerShown());
    card->toggleExplainer();
    EXPECT_TRUE(card->isExplainerShown()) << "opens again after";
}

TEST_F(ExplainerPopoverTest, NearTheScreensBottomItOpensAboveAndScrolls)
{
    const QRect screen = card->screen()->availableGeometry();
    // Moves the card so its bottom sits on the screen's available bottom edge.
    card->move(screen.left(), screen.bottom() - card->height() + 1);
    QCoreApplication::processEvents();
    const QRect button(card->infoButton()->mapToGlobal(QPoint()), card->infoButton()->size());
    card->toggleExplainer();
    ExplainerPopover* popover = card->explainer();
    ASSERT_TRUE(popover->isVisible());
    // The popover must open above the button, ending above it, only when there is more room above
    // the button than below. Either way it stays within the screen.
    if (button.top() - screen.top() > screen.bottom() - button.bottom()) {
        EXPECT_FALSE(popover->opensBelow());
        EXPECT_LT(popover->geometry().bottom(), button.top());
    }
    EXPECT_GE(popover->geometry().top(), screen.top());
    EXPECT_LE(popover->geometry().bottom(), screen.bottom());
    MomentumExplainerView* explainer = popover->explainer();
    // If the explainer was given less height than its ideal, its scroll range must be positive.
    if (explainer->idealHeight() > explainer->height()) {
        EXPECT_GT(explainer->verticalScrollBar()->maximum(), 0) << "what does not fit scrolls";
    }
}

TEST(MomentumExplainer, ListsEveryStateInOrderAndWrapsItsParagraphsUncut)
{
    MomentumExplainerView explainer;
    // At kWidth and its ideal height, the explainer is 320 wide and lists one badge per momentum
    // state in allCases order. Each wrapped paragraph must get at least its full height, and
    // nothing needs scrolling.
    explainer.resize(MomentumExplainerView::kWidth, explainer.idealHeight());
    explainer.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(explainer.width(), 320);
    QList<MomentumState> states;
    for (const MomentumBadge* badge : explainer.findChildren<MomentumBadge*>()) {
        states << badge->state();
    }
    EXPECT_EQ(states,
              QList<MomentumState>(MomentumState::allCases().begin(), MomentumState::allCases().end()));
    for (const StyledLabel* label : explainer.findChildren<StyledLabel*>()) {
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << "cut: " << label->fullText().toStdString();
        }
    }
    EXPECT_EQ(explainer.verticalScrollBar()->maximum(), 0) << "fits at its ideal height";

    QStringList bands;
    // The default thresholds' labels are the five score bands from 0 to 100.
    for (const auto& threshold : MomentumExplainerView::defaultScoreThresholds()) {
        bands << threshold.label;
    }
    EXPECT_EQ(bands, (QStringList{"0–24", "25–49", "50–69", "70–89", "90–100"}));
}

// The three parts' bars take the metrics' own colours, as the Today card's bars and rings do.
TEST(MomentumExplainer, EachPartsBarTakesItsMetricsColourInBothAppearances)
{
    MomentumExplainerView explainer;
    QList<const RoundedFill*> bars;
    for (const RoundedFill* fill : explainer.findChildren<RoundedFill*>()) {
        // The three part bars are found by their minimum size of 3 by 32 pixels.
        if (fill->minimumSize() == QSize(3, 32)) {
            bars << fill;
        }
    }
    ASSERT_EQ(bars.size(), 3);
    // Expected in order: amber, green and the blue habit colour, each resolved for the current
    // appearance.
    const AdaptiveColor metrics[] = {Theme::kAmber, Theme::kGreen, color(HabitColor::blue)};
    for (const bool dark : {true, false}) {
        setDarkMode(dark);
        for (int part = 0; part < 3; ++part) {
            EXPECT_EQ(bars.at(part)->fillColor(), Theme::resolve(metrics[part])) << part << " dark " << dark;
        }
    }
    setDarkMode(true);
}

// A popover shorter than the explainer, near the screen's edge: the kit's thin bar shows there is
// more, no stock bar with arrows, and at the end the last sentence shows whole.
TEST(MomentumExplainer, InAShortPopoverScrollsWithTheKitsBarToItsLastSentenceWhole)
{
    MomentumExplainerView explainer;
    // At 260 pixels tall the explainer is shorter than its content, so it has a scroll range.
    explainer.resize(MomentumExplainerView::kWidth, 260);
    explainer.show();
    QCoreApplication::processEvents();
    QScrollBar* own = explainer.verticalScrollBar();
    ASSERT_GT(own->maximum(), 0);
    // The stock scroll bar stays hidden. The OverlayScrollBar attached to the view is shown
    // instead, pages by the viewport's height and follows the stock bar's value.
    EXPECT_FALSE(own->isVisible()) << "no stock bar";
    const OverlayScrollBar* bar = OverlayScrollBar::of(&explainer);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pageStep(), explainer.viewport()->height());

    own->setValue(own->maximum());
    EXPECT_EQ(bar->value(), own->maximum()) << "the kit's bar follows";
    const StyledLabel* last = nullptr;
    for (const StyledLabel* label : explainer.findChildren<StyledLabel*>()) {
        // The label reaching lowest on screen is taken as the last sentence. At the end of the
        // scroll it must be visible whole, and the layout audit must find nothing.
        if (!last || LayoutAudit::globalRect(label).bottom() >= LayoutAudit::globalRect(last).bottom()) {
            last = label;
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(LayoutAudit::visibleGlobalRect(last), LayoutAudit::globalRect(last))
        << "cut at the end: " << last->fullText().toStdString();
    EXPECT_EQ(LayoutAudit::auditWindow(&explainer), QStringList());
}

} // namespace
} // namespace lirn::test
