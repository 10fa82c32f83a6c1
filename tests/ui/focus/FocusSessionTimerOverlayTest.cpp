/*
 * Tests FocusSessionTimerOverlay, the floating timer that moves between a dot, a compact pill and
 * an expanded card, along with its card's task list, banners and colours. Static tables
 * (windowSize, cardExtras, the colour helpers, visibleTasks) are checked first. The fixture tests
 * then start a session in FocusSessionStore, build an overlay over that store and the task store,
 * and drive it through taps, hovers, timer ticks, distraction states and task changes. The overlay
 * asks for window sizes, which the fixture's resizeSpy records as Resize entries (expanded, width,
 * height). Tests apply a size by hand with resize before checking layout, and clearing resizeSpy
 * marks the point after which new requests, or none, are expected.
 */
#include "FocusViewFixture.h"

#include "support/UiTestEnvironment.h"

#include "ui/components/Animations.h"
#include "ui/components/EdgeFade.h"
#include "ui/components/FilledButton.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/Separator.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/focus/FocusSessionTimerOverlay.h"
#include "ui/focus/SessionTaskRow.h"
#include "ui/focus/TimerCardView.h"
#include "ui/focus/TimerCompactViews.h"
#include "ui/focus/TimerTaskSection.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace lirn::test {
namespace {

using Overlay = FocusSessionTimerOverlay;
using State = FocusSessionTimerOverlay::DisplayState;
using Kind = DistractionState::Kind;

TEST(TimerOverlayTablesTest, WindowSizesFollowTheStateAndTheTaskCount)
{
    // The dot and pill sizes ignore the task count.
    EXPECT_EQ(Overlay::windowSize(State::dot, 3), QSize(28, 28));
    EXPECT_EQ(Overlay::windowSize(State::compact, 3), QSize(180, 44));
    // Expanded height is 202 with no tasks and 206 with one, then 32 more per row: 238, 270, and
    // 334 at five. A sixth or seventh task adds nothing, since beyond five the list scrolls.
    const QList<std::pair<int, int>> heights{{0, 202}, {1, 206}, {2, 238}, {3, 270}, {5, 334}, {7, 334}};
    for (const auto& [tasks, height] : heights) {
        EXPECT_EQ(Overlay::windowSize(State::expanded, tasks), QSize(230, height)) << tasks;
    }
    // The banners and the paused line add their own room to the rows'.
    struct Case
    {
        Overlay::CardExtras extras;
        int height;
    };
    const QList<Case> extras{
        {{.goalBanner = true}, 238 + 32},
        {{.distractionBanner = true}, 238 + 32},
        {{.pausedLine = true}, 238 + 16},
        {{.goalBanner = true, .distractionBanner = true, .pausedLine = true}, 238 + 80},
    };
    for (const Case& c : extras) {
        EXPECT_EQ(Overlay::windowSize(State::expanded, 2, c.extras), QSize(230, c.height)) << c.height;
        EXPECT_EQ(Overlay::windowSize(State::compact, 2, c.extras), QSize(180, 44));
    }

    FocusSession paused = FocusSession::newSession(QStringLiteral("Focus"));
    paused.isPaused = true;
    // A paused session with a warning and true as the third argument asks for all three extras; no
    // session with a clear state asks for none.
    EXPECT_EQ(Overlay::cardExtras(paused, DistractionState::warning(QStringLiteral("Notes"), 3), true),
              (Overlay::CardExtras{true, true, true}));
    EXPECT_EQ(Overlay::cardExtras(std::nullopt, DistractionState::clear(), false), Overlay::CardExtras{});
}

TEST(TimerOverlayTablesTest, StatusAndDotColoursDifferOnlyForAPause)
{
    FocusSession running = FocusSession::newSession(QStringLiteral("Focus"));
    FocusSession paused = running;
    paused.isPaused = true;
    const DistractionState clear;
    const DistractionState warning = DistractionState::warning(QStringLiteral("Notes"), 4);
    const DistractionState distracted = DistractionState::distracted(QStringLiteral("Notes"));
    struct Case
    {
        std::optional<FocusSession> session;
        DistractionState distraction;
        AdaptiveColor status;
        AdaptiveColor dot;
    };
    // With no session the colours stay green whatever the distraction. A running session turns
    // amber for a warning and red when distracted. A paused one shows amber status and a red dot,
    // the pause outranking a warning.
    const QList<Case> cases{
        {std::nullopt, warning, Theme::kGreen, Theme::kGreen},
        {running, clear, Theme::kGreen, Theme::kGreen},
        {running, warning, Theme::kAmber, Theme::kAmber},
        {running, distracted, Theme::kDangerRed, Theme::kDangerRed},
        {paused, clear, Theme::kAmber, Theme::kDangerRed},
        {paused, warning, Theme::kAmber, Theme::kDangerRed},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(Overlay::statusColor(c.session, c.distraction), c.status) << i;
        EXPECT_EQ(Overlay::dotColor(c.session, c.distraction), c.dot) << i;
    }
    EXPECT_EQ(Overlay::backgroundColor(warning), Theme::kAmberTint);
    EXPECT_EQ(Overlay::borderColor(warning), Theme::kAmber);
    EXPECT_EQ(Overlay::backgroundColor(distracted), Theme::kDangerTint);
    EXPECT_EQ(Overlay::borderColor(distracted), Theme::kDangerRed);
    EXPECT_EQ(Overlay::backgroundColor(clear), Theme::kPanelBackground);
    EXPECT_EQ(Overlay::borderColor(clear), Theme::kPrimaryText);
    // The texts on those backgrounds: the orange and red that read on their tints in light too.
    EXPECT_EQ(Overlay::distractionTextColor(warning), Theme::kOrangeText);
    EXPECT_EQ(Overlay::distractionTextColor(distracted), Theme::kDangerText);
}

TEST(TimerOverlayTablesTest, TasksAreListedByPriorityKeepingTheStoreOrder)
{
    // Builds a task with a fresh id and the given priority, or none.
    const auto task = [](const char* title, std::optional<AppTask::Priority> priority) {
        AppTask task;
        task.id = QUuid::createUuid();
        task.title = QString::fromLatin1(title);
        task.priority = priority;
        return task;
    };
    const QList<AppTask> tasks{task("low", AppTask::Priority::low), task("none", std::nullopt),
                               task("high 1", AppTask::Priority::high),
                               task("medium", AppTask::Priority::medium),
                               task("high 2", AppTask::Priority::high)};
    QStringList titles;
    for (const AppTask& listed : Overlay::visibleTasks(tasks)) {
        titles.append(listed.title);
    }
    // High to low priority, tasks without one last; the two high tasks keep their store order.
    EXPECT_EQ(titles, (QStringList{"high 1", "high 2", "medium", "low", "none"}));
}

class TimerOverlayTest : public FocusViewFixture
{
protected:
    void SetUp() override
    {
        // Each test starts with a running Deep Work session and an overlay sized to the 180 x 44
        // pill. The spy is cleared last so the setup's own size requests are not counted.
        FocusViewFixture::SetUp();
        focusStore().startSession(QStringLiteral("Deep Work"));
        overlay = std::make_unique<Overlay>(&focusStore(), &taskStore());
        overlay->resize(180, 44);
        resizeSpy.clear();
    }

    void TearDown() override
    {
        // The overlay goes first, while the stores it was given still exist.
        overlay.reset();
        FocusViewFixture::TearDown();
    }

    // The card opened over as many open tasks, at the size it asks for.
    TimerCardView* openCardWithTasks(int count)
    {
        for (int i = 0; i < count; ++i) {
            addTask(QStringLiteral("Task %1").arg(i + 1));
        }
        overlay->show();
        overlay->handleTap();
        // With no size request, the tap changed nothing, so there is no card to return.
        if (resizes().isEmpty()) {
            return nullptr;
        }
        // The last requested size is applied, then layout gets several event-loop passes before
        // the card is read. A request for a collapsed state gives null.
        const auto [expanded, width, height] = resizes().last();
        overlay->resize(int(width), int(height));
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
        return expanded ? overlay->cardView() : nullptr;
    }

    // A second of the running session, seconds after the last interaction.
    void tickAfter(double seconds)
    {
        clock().advanceSeconds(seconds);
        focusStore().handleTimerTick();
    }

    std::unique_ptr<Overlay> overlay;
};

TEST_F(TimerOverlayTest, ThePillShrinksToTheDotAfterFiveIdleSeconds)
{
    // 4.9 s idle is not enough and requests nothing. The next 0.1 s reaches five seconds and
    // shrinks the pill to the dot with a single 28 x 28 request.
    tickAfter(4.9);
    EXPECT_EQ(overlay->displayState(), State::compact);
    EXPECT_TRUE(resizes().isEmpty());
    tickAfter(0.1);
    EXPECT_EQ(overlay->displayState(), State::dot);
    EXPECT_EQ(resizes(), (QList<Resize>{{false, 28, 28}}));

    // A tap on the dot opens the card directly.
    overlay->handleTap();
    EXPECT_EQ(overlay->displayState(), State::expanded);
    // With no tasks, the card asks for the zero-task height, 202.
    EXPECT_EQ(resizes().last(), (Resize{true, 230, 202}));

    // The card never shrinks by itself.
    tickAfter(60);
    EXPECT_EQ(overlay->displayState(), State::expanded);
}

TEST_F(TimerOverlayTest, APointerRestingOnThePillHoldsItAndLeavingStartsTheWaitAnew)
{
    // Hover holds the pill through 30 s. Once it ends, the full five seconds must pass again from
    // there.
    overlay->handleHover(true);
    tickAfter(30);
    EXPECT_EQ(overlay->displayState(), State::compact);
    overlay->handleHover(false);
    tickAfter(4.9);
    EXPECT_EQ(overlay->displayState(), State::compact);
    EXPECT_TRUE(resizes().isEmpty());
    tickAfter(0.1);
    EXPECT_EQ(overlay->displayState(), State::dot);

    // The pointer entering the dot brings the pill back.
    overlay->handleHover(true);
    EXPECT_EQ(overlay->displayState(), State::compact);
    EXPECT_EQ(resizes().last(), (Resize{false, 180, 44}));
}

TEST_F(TimerOverlayTest, AWarningWakesTheDotButNeitherDelaysNorEndsTheShrinking)
{
    // A warning 3 s in does not restart the wait, so at 5 s the pill still shrinks.
    tickAfter(3);
    focusStore().setDistractionState(DistractionState::warning(QStringLiteral("Notes"), 5));
    EXPECT_EQ(overlay->displayState(), State::compact);
    tickAfter(2);
    EXPECT_EQ(overlay->displayState(), State::dot) << "a warning on the pill is no interaction";

    focusStore().setDistractionState(DistractionState::clear());
    EXPECT_EQ(overlay->displayState(), State::dot) << "going back to clear keeps the dot";
    // Only being distracted wakes the dot back into the pill, one request after the first.
    focusStore().setDistractionState(DistractionState::distracted(QStringLiteral("Notes")));
    EXPECT_EQ(overlay->displayState(), State::compact);
    EXPECT_EQ(resizes(), (QList<Resize>{{false, 28, 28}, {false, 180, 44}}));
}

TEST_F(TimerOverlayTest, TheCardFollowsTheTaskCountOnlyWhileOpen)
{
    const AppTask first = addTask(QStringLiteral("One"));
    addTask(QStringLiteral("Two"));
    addTask(QStringLiteral("Three"));
    // Three tasks added while compact request nothing.
    EXPECT_TRUE(resizes().isEmpty()) << "compact: nothing to post";

    overlay->handleTap();
    // Open over three tasks the card asks for 270. Completing one removes a row and the card asks
    // for 238.
    EXPECT_EQ(resizes().last(), (Resize{true, 230, 270}));
    ASSERT_NE(overlay->cardView(), nullptr);
    EXPECT_EQ(overlay->cardView()->taskSection()->rows().size(), 3);

    taskStore().toggleCompletion(first.id);
    EXPECT_EQ(resizes().last(), (Resize{true, 230, 238}));
    EXPECT_EQ(overlay->cardView()->taskSection()->rows().size(), 2);

    // Collapsing requests the pill size, and after that a task change requests nothing.
    overlay->collapseCard();
    EXPECT_EQ(resizes().last(), (Resize{false, 180, 44}));
    resizeSpy.clear();
    addTask(QStringLiteral("Four"));
    EXPECT_TRUE(resizes().isEmpty());
}

TEST_F(TimerOverlayTest, TheOpenCardGrowsForItsBannersAndPausedLineAndShowsEveryRowWhole)
{
    addTask(QStringLiteral("One"));
    addTask(QStringLiteral("Two"));
    overlay->show();
    overlay->handleTap();
    struct Step
    {
        const char* name;
        std::function<void()> change;
        double height;
    };
    // Paused adds the 16 px line (254) and each banner 32 (270); going back removes them. Warned
    // and distracted share the same banner room.
    const QList<Step> steps{
        {"paused", [this] { focusStore().pauseSession(); }, 254},
        {"resumed", [this] { focusStore().resumeSession(); }, 238},
        {"warned",
         [this] { focusStore().setDistractionState(DistractionState::warning(QStringLiteral("Notes"), 4)); },
         270},
        {"distracted",
         [this] { focusStore().setDistractionState(DistractionState::distracted(QStringLiteral("Notes"))); },
         270},
        {"clear", [this] { focusStore().setDistractionState(DistractionState::clear()); }, 238},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_FALSE(resizes().isEmpty()) << step.name;
        EXPECT_EQ(resizes().last(), (Resize{true, 230, step.height})) << step.name;
        // The requested size is applied so the checks below see the card at the height it asked
        // for.
        overlay->resize(230, int(step.height));
        // The status block lays out again, then the card around it.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
        TimerCardView* card = overlay->cardView();
        const QList<SessionTaskRow*> rows = card->taskSection()->rows();
        ASSERT_EQ(rows.size(), 2) << step.name;
        // Each row must lie wholly within the card's contents and within the scroll viewport two
        // parents up, cut at neither edge.
        for (SessionTaskRow* row : rows) {
            const QRect shown(row->mapTo(card, QPoint(0, 0)), row->size());
            EXPECT_TRUE(card->contentsRect().contains(shown))
                << step.name << ": a row at " << shown.y() << ".." << shown.bottom() << " of a "
                << card->height() << " px card";
            const QWidget* viewport = row->parentWidget()->parentWidget();
            const QRect inViewport(row->mapTo(viewport, QPoint(0, 0)), row->size());
            EXPECT_TRUE(viewport->rect().contains(inViewport))
                << step.name << ": a row cut by the list's " << viewport->height() << " px";
        }
    }
    // A warning's countdown keeps the card's size.
    focusStore().setDistractionState(DistractionState::warning(QStringLiteral("Notes"), 4));
    resizeSpy.clear();
    focusStore().setDistractionState(DistractionState::warning(QStringLiteral("Notes"), 3));
    EXPECT_TRUE(resizes().isEmpty());
    // Closed, the card asks for nothing when the banners change.
    overlay->collapseCard();
    resizeSpy.clear();
    focusStore().setDistractionState(DistractionState::clear());
    EXPECT_TRUE(resizes().isEmpty());
}

// Beyond five tasks the list scrolls; its bar lies in a strip the card gives from its right padding,
// beside the rows, which stay as wide as the separator above them.
TEST_F(TimerOverlayTest, TheTaskListsScrollBarLiesInTheCardsPaddingBesideTheRows)
{
    // Seven tasks, more than the five rows shown.
    TimerCardView* card = openCardWithTasks(7);
    ASSERT_NE(card, nullptr);
    const QList<SessionTaskRow*> rows = card->taskSection()->rows();
    ASSERT_EQ(rows.size(), 7);
    // Three parents up from a row: its container, the viewport, then the scroll area.
    const auto* area =
        qobject_cast<const QAbstractScrollArea*>(rows[0]->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "seven rows scroll";
    const OverlayScrollBar* bar = OverlayScrollBar::of(area);
    ASSERT_NE(bar, nullptr);
    const auto inCard = [card](const QWidget* widget) {
        return QRect(widget->mapTo(card, QPoint(0, 0)), widget->size());
    };
    const QRect strip = inCard(bar);
    const QRect row = inCard(rows[0]);
    // The card's direct Separator child gives the width the rows must keep.
    const QRect separator = inCard(card->findChild<Separator*>(QString(), Qt::FindDirectChildrenOnly));
    EXPECT_EQ(row.left(), separator.left());
    EXPECT_EQ(row.right(), separator.right()) << "the rows keep the card's width";
    EXPECT_GT(strip.left(), row.right()) << "the bar beside the rows";
    EXPECT_LT(strip.right(), card->width() - 1) << "inside the card";
}

// Seven tasks in five rows: the list's edge beyond which more rows lie fades into the card, the
// last row shown fading out towards it; scrolled to the end, the top fades instead.
TEST_F(TimerOverlayTest, TheTaskListFadesAtTheEdgeBeyondWhichMoreRowsLie)
{
    TimerCardView* card = openCardWithTasks(7);
    ASSERT_NE(card, nullptr);
    TimerTaskSection* section = card->taskSection();
    const auto* area = qobject_cast<QAbstractScrollArea*>(
        section->rows().first()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    const QWidget* viewport = area->viewport();
    // The viewport in overlay coordinates is the visible list area the fades are measured against.
    const QRect list(viewport->mapTo(overlay.get(), QPoint(0, 0)), viewport->size());

    // The shown fade that lies over the list's edge, its full width and kFadeDepth deep.
    const auto fadeAt = [&](Qt::Edge edge) -> const QWidget* {
        // A fade counts only when it is shown, spans the list's full width, sits flush with the
        // chosen edge and is exactly kFadeDepth tall; otherwise the result is null.
        for (const auto* fade : area->findChildren<const EdgeFade*>()) {
            const QRect over(fade->mapTo(overlay.get(), QPoint(0, 0)), fade->size());
            const bool atEdge =
                edge == Qt::TopEdge ? over.top() == list.top() : over.bottom() == list.bottom();
            if (fade->isVisible() && atEdge && over.left() == list.left() && over.right() == list.right() &&
                over.height() == TimerTaskSection::kFadeDepth) {
                return fade;
            }
        }
        return nullptr;
    };
    // How far the colours along a line of the grab stray from one another: the ink of a row's
    // divider, box or text.
    const auto inkAlong = [&](int y) {
        // Grabs the whole overlay and returns the spread between the lightest and darkest grey
        // along line y across the list. A line crossing dark text on a light row gives a large
        // spread; a flat colour gives 0.
        const QImage image = overlay->grab().toImage();
        int darkest = 255;
        int lightest = 0;
        for (int x = list.left(); x <= list.right(); ++x) {
            const int value = qGray(image.pixel(x, y));
            darkest = std::min(darkest, value);
            lightest = std::max(lightest, value);
        }
        return lightest - darkest;
    };
    EXPECT_TRUE(section->hasMoreBelow());
    EXPECT_FALSE(section->hasMoreAbove());
    auto* bottom = const_cast<QWidget*>(fadeAt(Qt::BottomEdge));
    ASSERT_NE(bottom, nullptr) << "the bottom edge fades";
    EXPECT_EQ(fadeAt(Qt::TopEdge), nullptr) << "nothing lies above";
    // The last row shown, through the lower half of its box, with and without the fade.
    const int nearTheEdge = list.bottom() - 10;
    const int faded = inkAlong(nearTheEdge);
    bottom->hide();
    const int bare = inkAlong(nearTheEdge);
    bottom->show();
    ASSERT_GT(bare, 20) << "the line crosses the row's box";
    EXPECT_LT(faded, bare / 2) << "the row at the bottom edge fades out";

    // Scrolled to the maximum, the fades swap: none at the bottom, one at the top.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_FALSE(section->hasMoreBelow());
    EXPECT_TRUE(section->hasMoreAbove());
    EXPECT_EQ(fadeAt(Qt::BottomEdge), nullptr) << "the last row shows whole";
    EXPECT_NE(fadeAt(Qt::TopEdge), nullptr) << "the top edge fades";
}

TEST_F(TimerOverlayTest, StoppingFromTheCardPostsNothingAndEmptiesTheOverlay)
{
    overlay->handleTap();
    resizeSpy.clear();
    // Stopping clears the session without requesting a window size, and the card is gone.
    overlay->stopSession();
    EXPECT_TRUE(resizes().isEmpty());
    EXPECT_FALSE(overlay->hasSession());
    EXPECT_EQ(overlay->cardView(), nullptr);
}

TEST_F(TimerOverlayTest, ANewSessionResetsToThePill)
{
    overlay->handleTap();
    focusStore().endActiveSession();
    focusStore().startSession(QStringLiteral("Next"));
    resizeSpy.clear();
    // The same overlay sees only an end and a start; a replaced id resets it.
    EXPECT_TRUE(resizes().isEmpty());

    // A fresh overlay is opened, then given a session with the same data under a new id. It falls
    // back to the pill and requests 180 x 44.
    Overlay replaced(&focusStore(), &taskStore());
    replaced.handleTap();
    FocusSession other = *focusStore().currentSession();
    other.id = QUuid::createUuid();
    focusStore().updateCurrentSession(other);
    EXPECT_EQ(replaced.displayState(), State::compact);
    EXPECT_EQ(resizes().last(), (Resize{false, 180, 44}));
}

TEST_F(TimerOverlayTest, ClicksOnLabelsAreTapsAndButtonsKeepTheirs)
{
    addTask(QStringLiteral("Write"));
    overlay->show();
    // A plain click on the overlay acts as a tap and opens the card. With one task, the card is
    // 206 tall.
    QTest::mouseClick(overlay.get(), Qt::LeftButton);
    ASSERT_EQ(overlay->displayState(), State::expanded);
    overlay->resize(230, 206);
    TimerCardView* card = overlay->cardView();
    QCoreApplication::processEvents();

    // The pause button handles its own click: it pauses without closing the card and becomes
    // Resume, with the paused mark shown.
    QTest::mouseClick(card->pauseButton(), Qt::LeftButton);
    EXPECT_TRUE(focusStore().currentSession()->isPaused);
    EXPECT_EQ(overlay->displayState(), State::expanded);
    EXPECT_EQ(card->pauseButton()->text(), QStringLiteral("Resume"));
    EXPECT_FALSE(card->pausedMark()->isHidden());
    EXPECT_EQ(card->height(), 206) << "the card fits the window it asked for";

    // A click beside a task's box goes on to the overlay, which closes the card.
    SessionTaskRow* row = card->taskSection()->rows().first();
    // 30 px from the row's right edge, well away from the box near x = 20 that clickBox targets.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 30, row->height() / 2));
    EXPECT_EQ(overlay->displayState(), State::compact);
}

TEST_F(TimerOverlayTest, PausedColoursShowInThePillAndTheDot)
{
    focusStore().pauseSession();
    const auto centre = [](QWidget* view) {
        return view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2);
    };
    // Pausing turns the pill's status mark amber.
    EXPECT_EQ(overlay->pillView()->statusMarkColor(), Theme::resolve(Theme::kAmber));
    focusStore().resumeSession();
    // Resuming and five idle seconds reach the dot. Pausing there paints the dot's centre red,
    // within 2 per channel.
    tickAfter(5);
    ASSERT_EQ(overlay->displayState(), State::dot);
    focusStore().pauseSession();
    overlay->resize(28, 28);
    overlay->dotView()->resize(28, 28);
    const QColor probed = centre(overlay->dotView());
    const QColor red = Theme::resolve(Theme::kDangerRed);
    EXPECT_NEAR(probed.red(), red.red(), 2);
    EXPECT_NEAR(probed.green(), red.green(), 2);
    EXPECT_NEAR(probed.blue(), red.blue(), 2);
}

TEST_F(TimerOverlayTest, ThePillsBackgroundFollowsTheDistractionInBothAppearances)
{
    const QList<std::pair<DistractionState, AdaptiveColor>> cases{
        {DistractionState::clear(), Theme::kPanelBackground},
        {DistractionState::warning(QStringLiteral("Notes"), 3), Theme::kAmberTint},
        {DistractionState::distracted(QStringLiteral("Notes")), Theme::kDangerTint},
    };
    // Each distraction state, in light and then dark, must paint the fill resolved at 0.82, within
    // 3 on every channel including alpha.
    for (const bool dark : {false, true}) {
        setDarkMode(dark);
        for (const auto& [distraction, fill] : cases) {
            focusStore().setDistractionState(distraction);
            // Left of the centred items, inside the border.
            const QColor probed = overlay->grab().toImage().pixelColor(12, 22);
            const QColor expected = Theme::resolve(fill, 0.82);
            EXPECT_NEAR(probed.red(), expected.red(), 3) << dark;
            EXPECT_NEAR(probed.green(), expected.green(), 3) << dark;
            EXPECT_NEAR(probed.blue(), expected.blue(), 3) << dark;
            EXPECT_NEAR(probed.alpha(), expected.alpha(), 3) << dark;
        }
    }
    setDarkMode(true);
}

TEST_F(TimerOverlayTest, ThePillShowsTheTimeTheWarningOrTheCelebration)
{
    // 59 min 59 s shows as 59:59; one more second switches to the hour form, 1:00:00.
    clock().advanceSeconds(59 * 60 + 59);
    overlay->pillView()->refresh();
    EXPECT_EQ(overlay->pillView()->shownTexts(), QStringList{QStringLiteral("59:59")});
    clock().advanceSeconds(1);
    EXPECT_EQ(overlay->pillView()->shownTexts(), QStringList{QStringLiteral("1:00:00")});
    // A warning replaces the time with the app's name and the seconds left.
    focusStore().setDistractionState(DistractionState::warning(QStringLiteral("Notes"), 4));
    EXPECT_EQ(overlay->pillView()->shownTexts(),
              (QStringList{QStringLiteral("Notes"), QStringLiteral("4s")}));
}

// The warning asks the user to act within seconds, the goal banner celebrates: shown together on
// the warning's amber tint, they never share a hue, and each text reads on its wash as painted.
TEST_F(TimerOverlayTest, TheWarningAndTheGoalBannerDifferInHueAndReadInBothAppearances)
{
    focusStore().stopSession();
    // Restarted with a habit id and 1 so that 61 s of ticks reach the habit goal; the warning then
    // shows both banners at once.
    focusStore().startSession(QStringLiteral("Deep Work"), QUuid::createUuid(), 1);
    tickAfter(61);
    ASSERT_TRUE(focusStore().habitGoalReached());
    const DistractionState warning = DistractionState::warning(QStringLiteral("Notes"), 4);
    focusStore().setDistractionState(warning);
    overlay->show();
    overlay->handleTap();
    overlay->resize(230, 300);
    QCoreApplication::processEvents();
    const TimerCardView* card = overlay->cardView();
    const TimerBanner* goal = card->goalBanner();
    const TimerBanner* distraction = card->distractionBanner();
    ASSERT_TRUE(goal->isVisible());
    ASSERT_TRUE(distraction->isVisible());
    // Hue distance around the colour wheel: hues 350 and 10 are 340 apart directly but 20 the
    // other way round, and the smaller is taken.
    const auto hueApart = [](const QColor& a, const QColor& b) {
        const int apart = std::abs(a.hslHue() - b.hslHue());
        return std::min(apart, 360 - apart);
    };
    for (const bool dark : {true, false}) {
        setDarkMode(dark);
        const char* appearance = dark ? "dark" : "light";
        EXPECT_GE(hueApart(goal->color(), distraction->color()), 15) << appearance;
        EXPECT_GE(hueApart(goal->textColor(), distraction->textColor()), 15) << appearance;
        // The pill: its countdown in the warning's colour, its "Goal reached!" in the goal's.
        EXPECT_GE(hueApart(Theme::resolve(Overlay::distractionTextColor(warning)),
                           Theme::resolve(Theme::kGoldText)),
                  15)
            << appearance;
        // The timer's window lies on the panel colour, as its shell paints it.
        QImage picture(overlay->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Theme::resolve(Theme::kPanelBackground));
        overlay->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        for (const TimerBanner* banner : {goal, distraction}) {
            // The wash over the card's tint, right of the text.
            const QColor under = picture.pixelColor(
                banner->mapTo(overlay.get(), QPoint(banner->width() - 4, banner->height() / 2)));
            // Each banner's text must reach a contrast ratio of at least 4.5 against that pixel,
            // in both appearances.
            EXPECT_GE(Theme::contrastRatio(banner->textColor(), under), 4.5)
                << banner->text().toStdString() << " (" << appearance << ")";
        }
    }
    setDarkMode(true);
}

// MARK: - Ticking tasks off

class TaskTickOffTest : public TimerOverlayTest
{
protected:
    // Opens the card, sizes it 230 x 202 and returns the first row whose task has the given title,
    // or null if none matches.
    SessionTaskRow* openCardRow(const QString& title)
    {
        overlay->handleTap();
        overlay->resize(230, 202);
        for (SessionTaskRow* row : overlay->cardView()->taskSection()->rows()) {
            if (row->task().title == title) {
                return row;
            }
        }
        return nullptr;
    }

    int completedEvents() const
    {
        // Counts the current session's taskCompleted events; each match adds one through the bool.
        int count = 0;
        for (const FocusSessionEvent& event : focusStore().currentSession()->events) {
            count += event.type == FocusSessionEvent::EventType::taskCompleted;
        }
        return count;
    }

    static void clickBox(SessionTaskRow* row)
    {
        // 20 px in from the row's left at mid height, the point these tests use for the tick box.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    }
};

TEST_F(TaskTickOffTest, ADoubleClickCompletesOnceWithOneEvent)
{
    const AppTask task = addTask(QStringLiteral("Write"));
    SessionTaskRow* row = openCardRow(QStringLiteral("Write"));
    ASSERT_NE(row, nullptr);
    // A double click and a further click all land on the box; settle then lets the tick finish.
    QTest::mouseDClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2));
    clickBox(row);
    settle();

    const QList<AppTask> tasks = taskStore().tasks();
    ASSERT_EQ(tasks.size(), 1);
    // One completion, linked to the running session and recorded by a single event; the row is
    // gone and the empty label shows.
    EXPECT_TRUE(tasks.first().isCompleted);
    EXPECT_EQ(tasks.first().focusSessionId, focusStore().currentSession()->id);
    EXPECT_EQ(completedEvents(), 1);
    EXPECT_TRUE(overlay->cardView()->taskSection()->rows().isEmpty());
    EXPECT_FALSE(overlay->cardView()->taskSection()->emptyLabel()->isHidden());
}

TEST_F(TaskTickOffTest, ATaskCompletedElsewhereIsNeitherReopenedNorRecorded)
{
    const AppTask task = addTask(QStringLiteral("Write"));
    // completeTask returns false for a task already done and records no second event.
    EXPECT_TRUE(overlay->completeTask(task, focusStore().currentSession()->id));
    EXPECT_FALSE(overlay->completeTask(task, focusStore().currentSession()->id));
    EXPECT_TRUE(taskStore().tasks().first().isCompleted);
    EXPECT_EQ(completedEvents(), 1);

    // A refused completion brings the row back, unticked and opaque.
    SessionTaskRow row(
        task, [](const AppTask&) { return false; }, overlay.get());
    row.resize(230, SessionTaskRow::kHeight);
    clickBox(&row);
    settle();
    // After settling, the tick is undone: no animation, full opacity, and a further click starts a
    // new tick.
    EXPECT_FALSE(row.checkAnimating());
    EXPECT_DOUBLE_EQ(row.rowOpacity(), 1.0);
    clickBox(&row);
    EXPECT_TRUE(row.checkAnimating()) << "it can be ticked again";
}

TEST_F(TaskTickOffTest, TheLateStepsDoNothingOnceTheStoresAreGone)
{
    addTask(QStringLiteral("Write"));
    SessionTaskRow* row = openCardRow(QStringLiteral("Write"));
    ASSERT_NE(row, nullptr);
    // Animations run at real speed, so the click's later step is still pending when the stores go.
    Animations::setDurationScale(1);
    clickBox(row);
    EXPECT_TRUE(row->checkAnimating());
    // A sign-out: the session and its stores go before the 0.42 s step.
    focusStore().endActiveSession();
    settle();
    session.reset();
    // The 500 ms wait passes the 0.42 s step. The scale then goes back to 0, and the overlay must
    // report no task store.
    QTest::qWait(500);
    Animations::setDurationScale(0);
    EXPECT_EQ(overlay->taskStore(), nullptr);
}

} // namespace
} // namespace lirn::test
