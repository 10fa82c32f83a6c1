/*
 * Tests the start-focus-session sheet in two ways. One test checks the pure startRequest helper on
 * its own. The others build sheets on the fixture's session and check Return, Escape and Cancel,
 * preset entry, habit and group chips, the habit row's fade and wheel scrolling, and the
 * application scan. Standalone tests cover SidewaysRow wheel routing and FlowLayout placement
 * arithmetic. StartSheetTest::SetUp is defined after CountingAppSource so it can install the
 * shared counting source on the manager.
 */
#include "FocusViewFixture.h"

#include "platform/InstalledAppSource.h"
#include "ui/components/IconButton.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/Theme.h"
#include "ui/focus/AppGroupEditorContainer.h"
#include "ui/focus/AppGroupEditorState.h"
#include "ui/focus/AppGroupSection.h"
#include "ui/focus/ChoiceChip.h"
#include "ui/focus/FlowLayout.h"
#include "ui/focus/QuickSelectButton.h"
#include "ui/focus/QuickSelectSection.h"
#include "ui/focus/SidewaysRow.h"
#include "ui/focus/StartFocusSessionSheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <atomic>

namespace lirn::test {
namespace {

// Every call makes a new id, so two habits with the same name are still distinct; the goal
// defaults to 1800 seconds.
Habit habit(const QString& name, bool autoComplete, qint64 targetSeconds = 1800)
{
    Habit habit;
    habit.id = QUuid::createUuid();
    habit.name = name;
    habit.color = HabitColor::teal;
    habit.autoCompleteFromFocus = autoComplete;
    habit.targetFocusSeconds = targetSeconds;
    return habit;
}

AppGroup group(const QString& name, QStringList bundleIDs)
{
    // The group gets a fresh id and the given bundle IDs; its other fields start empty or unset.
    return AppGroup{QUuid::createUuid(), name, std::move(bundleIDs), {}, {}, std::nullopt};
}

TEST(StartRequestTest, TrimsOnlySpacesAndTabsAndTakesGoalsFromListedHabits)
{
    // Both habits have 1800 target seconds. Only Reading has auto-complete on, so only Reading
    // turns into goal seconds in the request.
    const Habit reading = habit(QStringLiteral("Reading"), true, 1800);
    const Habit walking = habit(QStringLiteral("Walking"), false);
    const QUuid gone = QUuid::createUuid();
    const QUuid groupId = QUuid::createUuid();
    using Request = StartFocusSessionSheet::StartRequest;
    struct Case
    {
        QString name;
        std::optional<QUuid> habitId;
        std::optional<Request> expected;
    };
    // An empty name or a name of only spaces and tabs gives no request at all, while a trailing
    // "\n" survives trimming.
    const QList<Case> cases{
        {QStringLiteral("  Deep Work \t"), std::nullopt,
         Request{QStringLiteral("Deep Work"), {}, {}, groupId}},
        {QStringLiteral(" \t "), std::nullopt, std::nullopt},
        {QString(), std::nullopt, std::nullopt},
        // Line breaks are part of the name.
        {QStringLiteral("Study\n"), std::nullopt, Request{QStringLiteral("Study\n"), {}, {}, groupId}},
        {QStringLiteral("Read"), reading.id, Request{QStringLiteral("Read"), reading.id, 1800, groupId}},
        {QStringLiteral("Walk"), walking.id,
         Request{QStringLiteral("Walk"), walking.id, std::nullopt, groupId}},
        // A habit that left the list: its id goes on, without goal seconds.
        {QStringLiteral("Gone"), gone, Request{QStringLiteral("Gone"), gone, std::nullopt, groupId}},
    };
    // Each case is streamed with its name, so a failure shows which input broke.
    for (const Case& c : cases) {
        EXPECT_EQ(StartFocusSessionSheet::startRequest(c.name, c.habitId, groupId, {reading, walking}),
                  c.expected)
            << c.name.toStdString();
    }
}

class CountingAppSource;

class StartSheetTest : public FocusViewFixture
{
protected:
    void SetUp() override;

    std::unique_ptr<StartFocusSessionSheet> makeSheet()
    {
        // The start callback only counts calls. The fixed 450×800 size gives every sheet the same
        // layout before it is shown.
        auto sheet = std::make_unique<StartFocusSessionSheet>(context(), [this] { ++starts; });
        sheet->resize(450, 800);
        return sheet;
    }

    static void pressReturn(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

    int starts = 0;
};

TEST_F(StartSheetTest, ReturnStartsTheSessionWithTheChosenHabitAndGroup)
{
    // The 1500-second goal differs from the helper's default, so the check below proves the goal
    // came from this habit.
    const Habit reading = habit(QStringLiteral("Reading"), true, 1500);
    session->habitStore().setHabits({reading});
    const AppGroup games = group(QStringLiteral("Games"), {QStringLiteral("org.example.game")});
    session->appGroupStore().setGroups({games});
    auto sheet = makeSheet();
    sheet->habitChips().first()->click();
    sheet->appGroupSection()->groupChips().first()->click();
    sheet->nameField()->setText(QStringLiteral("  Deep Work "));

    // Return in the name field starts the session with the trimmed name, the linked habit's goal
    // and the chosen group, and calls the start and dismiss callbacks once each.
    pressReturn(sheet->nameField());

    ASSERT_TRUE(focusStore().currentSession());
    EXPECT_EQ(focusStore().currentSession()->title, QStringLiteral("Deep Work"));
    EXPECT_EQ(focusStore().currentSession()->habitId, reading.id);
    EXPECT_EQ(focusStore().habitGoalSeconds(), 1500);
    EXPECT_EQ(DistractingAppsManager::shared().activeGroupID(), games.id);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(dismissals, 1);
}

TEST_F(StartSheetTest, AnEmptyNameDisablesStartAndReturnDoesNothing)
{
    // Sets a group left over from before. The sheet opens with "None" chosen, so starting must
    // clear it.
    DistractingAppsManager::shared().setActiveGroupID(QUuid::createUuid());
    auto sheet = makeSheet();
    sheet->nameField()->setText(QStringLiteral(" \t "));
    EXPECT_FALSE(sheet->startButton()->isEnabled());
    pressReturn(sheet->nameField());
    EXPECT_FALSE(focusStore().currentSession());
    EXPECT_EQ(dismissals, 0);

    // "None" clears a group left from an earlier session.
    sheet->nameField()->setText(QStringLiteral("Focus"));
    EXPECT_TRUE(sheet->startButton()->isEnabled());
    sheet->startButton()->click();
    EXPECT_EQ(DistractingAppsManager::shared().activeGroupID(), std::nullopt);
}

// With a session already running, starting does nothing: the old session and its group stay, and
// neither callback runs.
TEST_F(StartSheetTest, WhileASessionRunsStartLeavesItAndThePanelAlone)
{
    focusStore().startSession(QStringLiteral("Running"));
    const QUuid running = focusStore().currentSession()->id;
    const QUuid runningGroup = QUuid::createUuid();
    DistractingAppsManager::shared().setActiveGroupID(runningGroup);
    auto sheet = makeSheet();
    sheet->nameField()->setText(QStringLiteral("Another"));

    sheet->startButton()->click();

    EXPECT_EQ(focusStore().currentSession()->id, running);
    EXPECT_EQ(DistractingAppsManager::shared().activeGroupID(), runningGroup) << "the running filter stays";
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(dismissals, 0);
}

TEST_F(StartSheetTest, EscapeAndCancelOnlyDismiss)
{
    auto sheet = makeSheet();
    sheet->nameField()->setText(QStringLiteral("Focus"));
    // Escape and Cancel each dismiss once, for two in total, and neither starts a session.
    QTest::keyClick(sheet->nameField(), Qt::Key_Escape);
    sheet->cancelButton()->click();
    EXPECT_EQ(dismissals, 2);
    EXPECT_FALSE(focusStore().currentSession());
}

TEST_F(StartSheetTest, ReturnInThePresetFieldAddsThePresetAndStartsNothing)
{
    auto sheet = makeSheet();
    sheet->show();
    QuickSelectSection* quick = sheet->quickSelect();
    sheet->nameField()->setText(QStringLiteral("Typed"));
    // The hint shows until the preset entry row is opened.
    EXPECT_TRUE(quick->hint()->isVisibleTo(sheet.get()));
    quick->togglePresetEntry();
    EXPECT_FALSE(quick->hint()->isVisibleTo(sheet.get()));
    // A name of only spaces disables Add, and Return leaves the row open.
    quick->presetField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(quick->addButton()->isEnabled());
    pressReturn(quick->presetField());
    EXPECT_TRUE(quick->isAddingPreset()) << "an empty name leaves the row open";

    // The name is trimmed to "Writing" and saved. The row then closes and its field clears, and
    // the sheet's own name and session stay untouched.
    quick->presetField()->setText(QStringLiteral("  Writing  "));
    pressReturn(quick->presetField());

    EXPECT_FALSE(focusStore().currentSession());
    EXPECT_EQ(dismissals, 0);
    ASSERT_EQ(session->focusSessionPresetStore().presets().size(), 1);
    EXPECT_EQ(session->focusSessionPresetStore().presets().first().name, QStringLiteral("Writing"));
    EXPECT_FALSE(quick->isAddingPreset());
    EXPECT_TRUE(quick->presetField()->text().isEmpty());

    // A chip replaces the typed name; its cross deletes the preset and leaves the name.
    ASSERT_EQ(quick->chips().size(), 1);
    QTest::mouseClick(quick->chips().first(), Qt::LeftButton);
    EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("Writing"));
    // The chip is marked hovered before its delete button is clicked.
    quick->chips().first()->setHovered(true);
    quick->chips().first()->deleteButton()->click();
    EXPECT_TRUE(session->focusSessionPresetStore().presets().isEmpty());
    EXPECT_EQ(sheet->nameField()->text(), QStringLiteral("Writing"));
    // The chip list is only checked after settling, once the preset store's change has been
    // processed.
    settle();
    EXPECT_TRUE(quick->chips().isEmpty());
}

TEST_F(StartSheetTest, ClosingTheAddRowKeepsTheTypedName)
{
    auto sheet = makeSheet();
    QuickSelectSection* quick = sheet->quickSelect();
    // Closing and reopening the add row keeps the half-typed preset text.
    quick->togglePresetEntry();
    quick->presetField()->setText(QStringLiteral("Half typed"));
    quick->togglePresetEntry();
    EXPECT_FALSE(quick->isAddingPreset());
    quick->togglePresetEntry();
    EXPECT_EQ(quick->presetField()->text(), QStringLiteral("Half typed"));
}

TEST_F(StartSheetTest, TheHabitLinkFollowsTheHabitList)
{
    auto sheet = makeSheet();
    // With no habits the section is hidden. Setting habits on the store rebuilds the chips on the
    // open sheet.
    EXPECT_TRUE(sheet->habitSection()->isHidden());

    const Habit reading = habit(QStringLiteral("Reading"), true);
    const Habit walking = habit(QStringLiteral("Walking"), false);
    session->habitStore().setHabits({reading, walking});
    ASSERT_EQ(sheet->habitChips().size(), 2);
    EXPECT_FALSE(sheet->habitSection()->isHidden());
    // The bolt shows only on the habit with auto-complete on.
    EXPECT_TRUE(sheet->habitChips()[0]->content().showsBolt);
    EXPECT_FALSE(sheet->habitChips()[1]->content().showsBolt);

    sheet->habitChips()[1]->click();
    sheet->habitChips()[1]->click();
    EXPECT_EQ(sheet->selectedHabitId(), walking.id) << "a second click does not unlink";
    EXPECT_TRUE(sheet->habitChips()[1]->isSelected());

    // The chosen habit leaves the list: the choice stays and starts without goal seconds.
    session->habitStore().setHabits({reading});
    EXPECT_EQ(sheet->selectedHabitId(), walking.id);
    sheet->nameField()->setText(QStringLiteral("Walk"));
    sheet->startSession();
    EXPECT_EQ(focusStore().currentSession()->habitId, walking.id);
    EXPECT_EQ(focusStore().habitGoalSeconds(), std::nullopt);
}

// Habit chips past the panel's edge: the edge that has more fades into the panel, and the wheel,
// turned up and down or sideways, brings the last chip whole into view.
TEST_F(StartSheetTest, TheHabitRowFadesWhereItGoesOnAndTheWheelReachesEveryChip)
{
    session->habitStore().setHabits({habit(QStringLiteral("Practice Spanish"), true),
                                     habit(QStringLiteral("Read twenty pages"), false),
                                     habit(QStringLiteral("Stretch and breathe"), false)});
    auto sheet = makeSheet();
    // Three long habit names at width 360 make the row overflow sideways; the ASSERT below guards
    // that premise.
    sheet->resize(360, 800);
    sheet->show();
    settle();
    SidewaysRow* row = sheet->habitRow();
    QWidget* viewport = row->viewport();
    ASSERT_GT(row->horizontalScrollBar()->maximum(), 0) << "the chips must overflow for this test";

    // Whether the row's pixel, on its chips' middle line, shows the panel as the sheet paints it.
    const auto panelAt = [&](int x) {
        const QColor panel = Theme::resolve(Theme::kPanelBackground);
        const QColor pixel =
            sheet->grab().toImage().pixelColor(row->mapTo(sheet.get(), QPoint(x, row->height() / 2)));
        return std::abs(pixel.red() - panel.red()) + std::abs(pixel.green() - panel.green()) +
                   std::abs(pixel.blue() - panel.blue()) <
               8;
    };
    // Both sample points sit 2 pixels inside the viewport's edges, where any fade is strongest.
    const int leading = 2;
    const int trailing = viewport->width() - 2;
    // Checks that a chip covers x at y=1 in viewport coordinates, so a panel-coloured pixel there
    // means a fade rather than a gap between chips.
    const auto chipUnder = [&](int x) {
        for (QWidget* candidate : row->content()->findChildren<ChoiceChip*>()) {
            if (QRect(candidate->mapTo(viewport, QPoint(0, 0)), candidate->size()).contains(x, 1)) {
                return true;
            }
        }
        return false;
    };
    // Sends a wheel event at the viewport's centre with the given angle delta, then settles so the
    // scroll and repaint finish.
    const auto wheel = [&](QPoint angle) {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        settle();
    };

    EXPECT_TRUE(row->hasMoreAfter());
    EXPECT_FALSE(row->hasMoreBefore());
    ASSERT_TRUE(chipUnder(trailing));
    EXPECT_TRUE(panelAt(trailing)) << "a chip cut at the trailing edge fades out";
    ASSERT_TRUE(chipUnder(leading));
    EXPECT_FALSE(panelAt(leading)) << "nothing fades at the start";

    ChoiceChip* last = sheet->habitChips().last();
    // A notch of -120 scrolls forward. The limit of 20 turns stops the loop if scrolling stalls
    // before the end.
    for (int turn = 0; turn < 20 && row->hasMoreAfter(); ++turn) {
        wheel(QPoint(0, -120));
    }
    EXPECT_FALSE(row->hasMoreAfter()) << "the wheel did not reach the end";
    EXPECT_TRUE(row->hasMoreBefore());
    EXPECT_TRUE(viewport->rect().contains(QRect(last->mapTo(viewport, QPoint(0, 0)), last->size())))
        << "the last chip shows whole";
    ASSERT_TRUE(chipUnder(leading));
    EXPECT_TRUE(panelAt(leading)) << "the chips before fade out at the leading edge";

    // A sideways notch of +120 must move back from the end position, which brings back the "more
    // after" state.
    const int end = row->horizontalScrollBar()->value();
    wheel(QPoint(120, 0));
    EXPECT_LT(row->horizontalScrollBar()->value(), end) << "a sideways turn scrolls back";
    EXPECT_TRUE(row->hasMoreAfter());
}

// The wheel over a chip row goes to the row while it can scroll sideways, and on to the sheet
// around it when its chips fit.
TEST(SidewaysRow, TakesTheWheelOnlyWhileItCanScroll)
{
    struct Case
    {
        const char* name;
        int chips;
        bool rowScrolls;
    };
    // Two 60-pixel chips fit in the 300-pixel window, while twelve (720 pixels before spacing)
    // overflow it.
    for (const Case& c : {Case{"fits", 2, false}, Case{"goes on", 12, true}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 200);
        auto* sheet = new QWidget;
        auto* column = new QVBoxLayout(sheet);
        auto* row = new SidewaysRow;
        for (int i = 0; i < c.chips; ++i) {
            auto* chip = new QWidget(row->content());
            chip->setFixedSize(60, 30);
            row->content()->layout()->addWidget(chip);
        }
        row->fitContentHeight();
        column->addWidget(row);
        // The 600-pixel spacer makes the sheet taller than the 200-pixel window, so the
        // surrounding area can always scroll vertically.
        column->addSpacing(600);
        auto* area = new PlainScrollArea(sheet, &window);
        area->setGeometry(window.rect());
        window.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(row->horizontalScrollBar()->maximum() > 0, c.rowScrolls);

        const QPointF at = row->viewport()->rect().center();
        QWheelEvent wheel(at, row->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it (sendEvent would make it synthetic): only then may a
        // turn go on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // Delivered through notify instead of sendEvent, so the spontaneous flag set above stays
        // in effect.
        qApp->notify(row->viewport(), &wheel);
        // Exactly one of the two scrolls: the row when it overflows, otherwise the sheet.
        EXPECT_EQ(row->horizontalScrollBar()->value() > 0, c.rowScrolls) << "the row scrolls";
        EXPECT_EQ(area->verticalScrollBar()->value() > 0, !c.rowScrolls) << "the sheet scrolls";
    }
}

TEST_F(StartSheetTest, GroupChipsChooseCreateAndDelete)
{
    const AppGroup games = group(QStringLiteral("Games"), {QStringLiteral("a")});
    const AppGroup empty = group(QStringLiteral("Empty"), {});
    session->appGroupStore().setGroups({games, empty});
    auto sheet = makeSheet();
    AppGroupSection* section = sheet->appGroupSection();
    AppGroupEditorState* state = sheet->groupState();
    ASSERT_EQ(section->groupChips().size(), 2);
    // The subtitle counts bundle IDs as "N apps", with the same wording for one app.
    EXPECT_EQ(section->groupChips()[0]->content().subtitle, QStringLiteral("1 apps"));
    EXPECT_EQ(section->groupChips()[1]->content().subtitle, QStringLiteral("0 apps"));
    EXPECT_TRUE(section->noneChip()->isSelected());

    section->groupChips()[0]->click();
    EXPECT_TRUE(section->groupChips()[0]->isSelected());
    EXPECT_FALSE(section->noneChip()->isSelected());

    // Deleting another group keeps the choice; deleting the chosen one falls back to "None".
    section->deleteGroup(empty);
    settle();
    EXPECT_EQ(state->selectedGroupID(), games.id);
    section->deleteGroup(games);
    settle();
    EXPECT_TRUE(section->groupChips().isEmpty());
    EXPECT_TRUE(section->noneChip()->isSelected());

    // "New Group" opens the editor, empty, with only itself chosen.
    state->setNewGroupName(QStringLiteral("Left over"));
    section->newGroupChip()->click();
    EXPECT_TRUE(section->newGroupChip()->isSelected());
    EXPECT_FALSE(section->noneChip()->isSelected());
    EXPECT_TRUE(state->newGroupName().isEmpty());
    EXPECT_NE(section->editorContainer()->editor(), nullptr);
    // Choosing "None" closes the editor again.
    section->noneChip()->click();
    EXPECT_EQ(section->editorContainer()->editor(), nullptr);
}

class CountingAppSource : public platform::InstalledAppSource
{
public:
    // Counts every scan and returns one fixed application, so a filled app list proves a scan ran.
    QList<platform::InstalledApp> scanInstalledApplications() const override
    {
        ++scans;
        return {platform::InstalledApp{QStringLiteral("Notes"), QStringLiteral("org.example.notes"), {}, {}}};
    }
    // The member is mutable so the const scan can increment it, and atomic so a count read by the
    // test cannot tear.
    mutable std::atomic<int> scans{0};
};

// One source is shared by every test in this file, so its count builds up and the manager may
// already hold apps from an earlier test.
std::shared_ptr<CountingAppSource> g_appSource = std::make_shared<CountingAppSource>();

// Every sheet that shows scans this source, never the machine's applications.
void StartSheetTest::SetUp()
{
    FocusViewFixture::SetUp();
    DistractingAppsManager::shared().setInstalledAppSource(g_appSource);
}

TEST_F(StartSheetTest, TheFirstShowScansForApplicationsOnlyWhileNoneAreKnown)
{
    const std::shared_ptr<CountingAppSource> source = g_appSource;
    DistractingAppsManager& apps = DistractingAppsManager::shared();
    auto sheet = makeSheet();
    sheet->show();
    // A scan is only expected when no apps are known yet. In that case loading starts on show and
    // one scan runs before it ends.
    if (apps.installedApps().isEmpty()) {
        EXPECT_TRUE(apps.isLoadingApps());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !apps.isLoadingApps(); }));
        EXPECT_EQ(source->scans, 1);
    }
    ASSERT_FALSE(apps.installedApps().isEmpty());

    // A second sheet shown once apps are known must neither start loading nor scan again.
    const int scansBefore = source->scans;
    auto again = makeSheet();
    again->show();
    EXPECT_FALSE(apps.isLoadingApps());
    EXPECT_EQ(source->scans, scansBefore);
}

TEST(FlowLayoutTest, WrapsWhenTheNextChipWouldOverflow)
{
    QWidget host;
    auto* flow = new FlowLayout(6, &host);
    for (int i = 0; i < 3; ++i) {
        auto* chip = new QWidget(&host);
        chip->setFixedSize(80, 20);
        flow->addWidget(chip);
    }
    // With spacing 6, the second chip sits at x=86 and ends at 166. A third would end at 252, past
    // 200, so it wraps to y=20+6=26, and the total height is 26+20=46.
    EXPECT_EQ(flow->placements(QRect(0, 0, 200, 100)),
              (QList<QRect>{QRect(0, 0, 80, 20), QRect(86, 0, 80, 20), QRect(0, 26, 80, 20)}));
    EXPECT_EQ(flow->sizeThatFits(200), QSize(200, 46));
    EXPECT_EQ(flow->heightForWidth(200), 46);
    // Unbounded: one row, never an infinite width.
    EXPECT_EQ(flow->sizeHint(), QSize(252, 20));
}

TEST(FlowLayoutTest, AChipWiderThanTheRowSitsAloneAtTheLeadingEdge)
{
    QWidget host;
    auto* flow = new FlowLayout(6, &host);
    QList<QSize> sizes{{40, 20}, {300, 24}, {40, 20}};
    for (const QSize& size : sizes) {
        auto* chip = new QWidget(&host);
        chip->setFixedSize(size);
        flow->addWidget(chip);
    }
    // Placement starts at the rect's origin (10,5). The 300-wide chip can't fit after the first,
    // so it starts a row alone at y=5+20+6=31, and the last chip wraps to y=31+24+6=61.
    EXPECT_EQ(flow->placements(QRect(10, 5, 200, 100)),
              (QList<QRect>{QRect(10, 5, 40, 20), QRect(10, 31, 300, 24), QRect(10, 61, 40, 20)}));
    // The height is 20+6+24+6+20=76. A layout with no items keeps the width and has height 0.
    EXPECT_EQ(flow->sizeThatFits(200), QSize(200, 76));
    EXPECT_EQ(FlowLayout(6).sizeThatFits(200), QSize(200, 0));
}

} // namespace
} // namespace lirn::test
