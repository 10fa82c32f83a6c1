/*
 * Tests LayoutAudit, a set of checks that walk a widget tree and return one line of text per
 * layout fault. The rules cover cut labels, widgets past the window, overlapping siblings, nested
 * graphics effects, scroll areas that hide overflow, controls no scroll position shows whole, and
 * popups away from their anchors. Most tests build a fixed 200 x 100 window, place children by
 * hand, show it, and match words in the fault lines. auditWindow joins the rules with the Qt
 * warnings collected meanwhile. OpacityFade is tested last, using nestedGraphicsEffects to show
 * that its fades never nest.
 */
#include "support/LayoutAudit.h"
#include "support/QtPrinters.h"
#include "support/QtWarningGuard.h"
#include "ui/components/AnchoredPopup.h"
#include "ui/components/OpacityFade.h"
#include "ui/components/OverlayScrollBar.h"
#include "ui/components/PlainScrollArea.h"
#include "ui/components/StyledLabel.h"
#include "ui/components/TextStyles.h"

#include <QFrame>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace lirn::test {
namespace {

// The object name lets fault lines name the widget as #name. A child made after its parent is
// shown stays hidden until shown itself, which is why one test calls show on it.
QWidget* child(QWidget* parent, const char* name, QRect geometry = QRect(0, 0, 10, 10))
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// The effect is parented to the widget and installed on it, and the widget takes ownership of it.
QGraphicsOpacityEffect* fade(QWidget* widget)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    return effect;
}

// One fault line naming each of the given words, and no other line.
void expectOneFaultNaming(const QStringList& faults, const QStringList& words)
{
    // ASSERT returns from this helper, so first() is never read from an empty or longer list.
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    for (const QString& word : words) {
        EXPECT_TRUE(faults.first().contains(word))
            << faults.first().toStdString() << " lacks " << word.toStdString();
    }
}

// A shown window of a fixed size, as the gallery renders its views.
struct Window
{
    Window()
    {
        root.setWindowTitle(QStringLiteral("fixture"));
        // A fixed size gives the edge checks known bounds: x 0 to 199, y 0 to 99.
        root.setFixedSize(200, 100);
    }

    void show()
    {
        root.show();
        // Pending events run after show, so geometry and layout have settled before any audit
        // reads them.
        QCoreApplication::processEvents();
    }

    QWidget root;
};

// 80 px is too narrow for either text. The plain QLabel is cut and is named by its text. The
// StyledLabel elides and is not named. The word-wrapped label, only 16 px high, is named as
// wrapping to more lines than fit. Resizing to the size hint and to heightForWidth(80) clears both
// faults.
TEST(LayoutAudit, NamesALabelCutWithoutAnEllipsisButNotOneThatElides)
{
    Window window;
    auto* cut = new QLabel(QStringLiteral("Far too long for 80 px"), &window.root);
    cut->setGeometry(0, 0, 80, 20);
    auto* elided = new StyledLabel(QStringLiteral("A title far too long for eighty pixels"),
                                   TextStyles::body(), &window.root);
    elided->setGeometry(0, 30, 80, 20);
    auto* wrapped = new QLabel(QStringLiteral("Three lines of text at this width, or more"), &window.root);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(100, 0, 80, 16);
    window.show();

    const QStringList faults = LayoutAudit::labelsCutWithoutEllipsis(&window.root);
    ASSERT_EQ(faults.size(), 2) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].contains(QStringLiteral("Far too long for 80 px"))) << faults[0].toStdString();
    EXPECT_TRUE(faults[1].contains(QStringLiteral("wraps to"))) << faults[1].toStdString();

    cut->resize(cut->sizeHint().width(), 20);
    wrapped->setFixedHeight(wrapped->heightForWidth(80));
    EXPECT_EQ(LayoutAudit::labelsCutWithoutEllipsis(&window.root), QStringList());
}

TEST(LayoutAudit, NamesAWidgetPastItsWindow)
{
    Window window;
    // inside ends exactly at the right and bottom edges (150 + 50, 50 + 50), which is not a fault.
    child(&window.root, "inside", QRect(150, 50, 50, 50));
    // 150 + 80 = 230, which lies 30 px past the 200 px window.
    QWidget* overflowing = child(&window.root, "overflowing", QRect(150, 0, 80, 20));
    window.show();

    expectOneFaultNaming(LayoutAudit::widgetsPastWindowEdge(&window.root),
                         {QStringLiteral("#overflowing"), QStringLiteral("30 px past the right")});
    // Now y 90 + 30 = 120, so the fault moves to the bottom edge.
    overflowing->setGeometry(0, 90, 20, 30);
    expectOneFaultNaming(LayoutAudit::widgetsPastWindowEdge(&window.root),
                         {QStringLiteral("past the bottom")});
    overflowing->hide();
    // A hidden widget is skipped even though its geometry still overflows.
    EXPECT_EQ(LayoutAudit::widgetsPastWindowEdge(&window.root), QStringList()) << "hidden: not seen";
}

// card ends at y 40, where row begins, so the two touch without overlapping. title lies inside
// card, which makes it nested rather than a sibling. Moving row up to y 30 gives a 100 x 10
// overlap, reported once from card's side.
TEST(LayoutAudit, NamesOverlappingSiblingsButNotLayersOrNestedWidgets)
{
    Window window;
    QWidget* card = child(&window.root, "card", QRect(0, 0, 100, 40));
    child(card, "title", QRect(0, 0, 100, 20));
    QWidget* row = child(&window.root, "row", QRect(0, 40, 100, 20));
    window.show();
    EXPECT_EQ(LayoutAudit::overlappingSiblings(&window.root), QStringList()) << "side by side, and nested";

    row->move(0, 30);
    expectOneFaultNaming(
        LayoutAudit::overlappingSiblings(&window.root),
        {QStringLiteral("QWidget#card"), QStringLiteral("overlaps QWidget#row"), QStringLiteral("100x10")});

    auto* layer = new QFrame(&window.root);
    layer->setGeometry(window.root.rect());
    layer->show();
    row->move(0, 40);
    // The second argument lists class names to leave out. Without it, the full-window frame
    // overlaps both card and row.
    EXPECT_EQ(LayoutAudit::overlappingSiblings(&window.root, {QStringLiteral("QFrame")}), QStringList())
        << "a layer made to lie over its siblings";
    EXPECT_EQ(LayoutAudit::overlappingSiblings(&window.root).size(), 2) << "over the card and the row";

    // Laid out side by side, with an outline placed by hand over both.
    QWidget list(&window.root);
    auto* rows = new QVBoxLayout(&list);
    rows->addWidget(new QLabel(QStringLiteral("One")));
    rows->addWidget(new QLabel(QStringLiteral("Two")));
    auto* outline = new QWidget(&list);
    list.setGeometry(0, 60, 100, 40);
    list.show();
    // A widget placed by hand over laid-out rows is not reported. The two labels, once forced to
    // overlap by 10 px (One at 0 to 30, Two at 20 to 40), are, and they are named by their quoted
    // text.
    outline->setGeometry(list.rect());
    outline->show();
    EXPECT_EQ(LayoutAudit::overlappingSiblings(&list), QStringList())
        << "a layer placed over the laid-out rows";
    rows->itemAt(1)->widget()->setFixedHeight(40);
    rows->itemAt(0)->widget()->setGeometry(0, 0, 100, 30);
    rows->itemAt(1)->widget()->setGeometry(0, 20, 100, 20);
    expectOneFaultNaming(LayoutAudit::overlappingSiblings(&list),
                         {QStringLiteral("QLabel \"One\""), QStringLiteral("overlaps QLabel \"Two\"")});
}

// Only an enabled effect on a visible widget, inside another enabled effect, is reported, and it
// is named from the inner widget. An audit started at the inner widget still finds the outer
// effect above it. Turning off either effect, or hiding the inner widget, clears the fault.
TEST(LayoutAudit, NamesAnEffectInsideAnotherAndNothingElse)
{
    QWidget root;
    QWidget* section = child(&root, "section");
    QWidget* list = child(child(section, "card"), "list");
    QWidget* sibling = child(&root, "sibling");
    fade(sibling);
    EXPECT_TRUE(LayoutAudit::nestedGraphicsEffects(&root).isEmpty()) << "side by side is fine";

    QGraphicsOpacityEffect* outer = fade(section);
    QGraphicsOpacityEffect* inner = fade(list);
    expectOneFaultNaming(LayoutAudit::nestedGraphicsEffects(&root),
                         {QStringLiteral("QWidget#list"), QStringLiteral("inside QWidget#section")});
    expectOneFaultNaming(LayoutAudit::nestedGraphicsEffects(list),
                         {QStringLiteral("inside QWidget#section")});

    outer->setEnabled(false);
    EXPECT_TRUE(LayoutAudit::nestedGraphicsEffects(&root).isEmpty()) << "a disabled effect draws nothing";
    outer->setEnabled(true);
    inner->setEnabled(false);
    EXPECT_TRUE(LayoutAudit::nestedGraphicsEffects(&root).isEmpty());
    inner->setEnabled(true);
    list->hide();
    EXPECT_TRUE(LayoutAudit::nestedGraphicsEffects(&root).isEmpty()) << "a hidden widget paints nothing";
}

// The Qt::Tool flag makes the popup a window of its own, so its fade is not counted as inside the
// root's.
TEST(LayoutAudit, AnotherWindowIsPaintedOnItsOwn)
{
    QWidget root;
    fade(&root);
    QWidget* popup = child(&root, "popup");
    popup->setWindowFlag(Qt::Tool);
    fade(popup);
    EXPECT_TRUE(LayoutAudit::nestedGraphicsEffects(&root).isEmpty());
}

// A column of the given height with a button at its end, as a form ends with its buttons.
QWidget* formOfHeight(int height)
{
    auto* form = new QWidget;
    form->setMinimumHeight(height);
    auto* layout = new QVBoxLayout(form);
    // The stretch pushes the button to the bottom of the column, so reaching the button means
    // scrolling to the end.
    layout->addStretch(1);
    layout->addWidget(new QPushButton(QStringLiteral("Done")));
    return form;
}

// bare first has no scroll bar at all, then the stock one, and both are faults. PlainScrollArea
// shows its OverlayScrollBar while the 300 px form overflows its 100 px area. It hides the bar
// once the form's minimum drops to 50 px and the form fits.
TEST(LayoutAudit, NamesAScrollAreaThatHidesItsOverflow)
{
    Window window;
    auto* bare = new QScrollArea(&window.root);
    bare->setObjectName(QStringLiteral("bare"));
    bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bare->setWidgetResizable(true);
    bare->setWidget(formOfHeight(300));
    bare->setGeometry(0, 0, 100, 100);
    auto* plain = new PlainScrollArea(formOfHeight(300), &window.root);
    plain->setGeometry(100, 0, 100, 100);
    window.show();

    expectOneFaultNaming(LayoutAudit::scrollAreasHidingOverflow(&window.root),
                         {QStringLiteral("#bare"), QStringLiteral("shows no scroll bar")});
    ASSERT_NE(OverlayScrollBar::of(plain), nullptr);
    EXPECT_TRUE(OverlayScrollBar::of(plain)->isVisible()) << "the kit's bar while there is more";

    bare->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the policy change take effect before the next audit.
    QCoreApplication::processEvents();
    expectOneFaultNaming(LayoutAudit::scrollAreasHidingOverflow(&window.root),
                         {QStringLiteral("#bare"), QStringLiteral("stock scroll bar")});

    bare->widget()->setMinimumHeight(50);
    plain->widget()->setMinimumHeight(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(LayoutAudit::scrollAreasHidingOverflow(&window.root), QStringList()) << "nothing to show";
    EXPECT_FALSE(OverlayScrollBar::of(plain)->isVisible()) << "no bar when it all fits";
}

TEST(LayoutAudit, NamesAControlNoScrollPositionShowsWhole)
{
    struct Case
    {
        const char* name;
        // The scroll area's rectangle in the 200 x 100 window and its content's height; the button
        // at the content's end or, placed by hand, reaching 20 px past it.
        QRect area;
        int contentHeight;
        bool pastContent;
        bool cut;
    };
    // Taller than the window, the 150 px area leaves its bottom 50 px off-screen, so the button at
    // the content's end never shows whole. Placed by hand at y 290 and 30 px high, the button ends
    // at 320, 20 px past the 300 px content. Unscrolled, an area at y 40 ends at 140, 40 px past
    // the window.
    const Case cases[] = {
        {"scrolls to its end", QRect(0, 0, 200, 100), 300, false, false},
        {"the area reaches past the window's bottom", QRect(0, 0, 200, 150), 300, false, true},
        {"the button reaches past the content", QRect(0, 0, 200, 100), 300, true, true},
        {"no scroll, past the window's bottom", QRect(0, 40, 200, 100), 100, false, true},
    };
    for (const Case& c : cases) {
        Window window;
        // pastContent builds a bare form with the button placed by hand. Otherwise the button
        // comes from a laid-out column.
        QWidget* form = c.pastContent ? new QWidget : formOfHeight(c.contentHeight);
        if (c.pastContent) {
            form->setMinimumHeight(c.contentHeight);
            (new QPushButton(QStringLiteral("Done"), form))->setGeometry(0, c.contentHeight - 10, 100, 30);
        }
        auto* area = new PlainScrollArea(form, &window.root);
        area->setGeometry(c.area);
        window.show();
        const QStringList faults = LayoutAudit::controlsCutWhenScrolledTo(&window.root);
        if (c.cut) {
            expectOneFaultNaming(
                faults, {QStringLiteral("QPushButton \"Done\""), QStringLiteral("short of showing whole")});
        } else {
            EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
        }
        // The fault count must not change at the scroll end. The rule asks whether any position
        // shows the control whole, not whether the current one does.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        EXPECT_EQ(LayoutAudit::controlsCutWhenScrolledTo(&window.root).size(), faults.size())
            << c.name << ": wherever it is scrolled now";
    }

    Window collapsed;
    // A section of zero height hides its button on purpose, so nothing is reported.
    auto* section = child(&collapsed.root, "section", QRect(0, 0, 200, 0));
    (new QPushButton(QStringLiteral("Hidden"), section))->setGeometry(0, 0, 100, 30);
    collapsed.show();
    EXPECT_EQ(LayoutAudit::controlsCutWhenScrolledTo(&collapsed.root), QStringList())
        << "a collapsed section shows nothing on purpose";
}

// A popup placed by hand, as a kit popup places itself under its anchor.
class PlacedPopup : public AnchoredPopup
{
public:
    explicit PlacedPopup(QWidget* parent)
        : AnchoredPopup(parent)
    {}

    // setAnchor records the widget the audit measures this popup against, and the geometry comes
    // straight from the case.
    void showAt(const QWidget* anchor, const QRect& rect)
    {
        setAnchor(anchor);
        setGeometry(rect);
        show();
    }
};

TEST(LayoutAudit, NamesAPopupAwayFromItsAnchorOrOffItsScreen)
{
    Window window;
    auto* button = new QPushButton(QStringLiteral("Goal"), &window.root);
    button->setGeometry(40, 20, 60, 24);
    // Moving the window makes global rects differ from local ones, so the cases use globalRect.
    window.root.move(300, 200);
    window.show();
    const QRect anchor = LayoutAudit::globalRect(button);
    const QRect screen = button->screen()->availableGeometry();
    struct Case
    {
        const char* name;
        QRect popup;
        QString fault;
    };
    // A popup passes if it is aligned with its anchor, centred on it, or held against the screen's
    // edge. bottom() is the anchor's last pixel row, so a top at bottom() + 40 leaves 39 empty
    // rows, the 39 px in the fault line.
    const Case cases[] = {
        {"lined up below", QRect(anchor.left(), anchor.bottom() + 5, 230, 100), QString()},
        {"centred above", QRect(anchor.center().x() - 115, anchor.top() - 104, 231, 100), QString()},
        {"held by the screen's edge", QRect(screen.left(), anchor.bottom() + 5, 230, 100), QString()},
        {"19 px to the left", QRect(anchor.left() - 19, anchor.bottom() + 5, 230, 100),
         QStringLiteral("neither lined up")},
        {"over its anchor", QRect(anchor.left(), anchor.top() + 4, 230, 100), QStringLiteral("covers")},
        {"far below", QRect(anchor.left(), anchor.bottom() + 40, 230, 100),
         QStringLiteral("stands 39 px off")},
        {"taller than the screen", QRect(anchor.left(), anchor.bottom() + 5, 230, screen.height()),
         QStringLiteral("outside its screen")},
    };
    for (const Case& c : cases) {
        PlacedPopup popup(&window.root);
        popup.showAt(button, c.popup);
        QCoreApplication::processEvents();
        const QStringList faults = LayoutAudit::popupsAwayFromAnchors(&window.root);
        if (c.fault.isEmpty()) {
            EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_EQ(faults.size(), 1) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(faults.join(QLatin1Char('\n')).contains(c.fault)) << c.name;
        }
        // Each popup is closed, so the next case's audit sees only its own popup.
        popup.close();
    }
}

// The warnings collected while showing are passed in, and take() empties the collector. Rule
// faults come first under a rule-name prefix, then each warning under "Qt warning:" and its
// category. The row added afterwards overlaps card by 10 px, which gives the one overlap fault.
TEST(LayoutAudit, AWindowReportsEveryRuleAndTheWarningsPrintedMeanwhile)
{
    Window window;
    child(&window.root, "card", QRect(0, 0, 100, 40));
    QStringList warnings;
    {
        CollectedQtWarnings collected;
        window.show();
        EXPECT_EQ(LayoutAudit::auditWindow(&window.root, collected.take()), QStringList());
        // Emitted while the collector is still alive, so it is captured and not only printed.
        qWarning("QPainter::begin: A paint device can only be painted by one painter at a time.");
        warnings = collected.take();
        EXPECT_EQ(collected.take(), QStringList()) << "taken once";
    }
    // Created after the window was shown, so it must be shown itself to be seen.
    child(&window.root, "row", QRect(0, 30, 100, 20))->show();
    const QStringList faults = LayoutAudit::auditWindow(&window.root, warnings);
    ASSERT_EQ(faults.size(), 2) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("overlapping siblings: "))) << faults[0].toStdString();
    EXPECT_TRUE(faults[1].startsWith(QStringLiteral("Qt warning: [default] QPainter::begin")))
        << faults[1].toStdString();
}

} // namespace
} // namespace lirn::test

namespace lirn {
namespace {

// apply with 1 leaves no effect on. A fade asked for inside an ancestor that is already fading is
// not applied, so its opacity reads 1.0. The same holds for an ancestor of a row already fading,
// so no fade ever nests. A row that is fading takes each new value, frame by frame.
TEST(OpacityFade, IsOnOnlyWhileFadingAndNeverInsideOrAroundAnother)
{
    QWidget root;
    auto* section = new QWidget(&root);
    auto* row = new QWidget(section);
    auto* other = new QWidget(&root);

    OpacityFade::apply(section, 0.4);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(section), 0.4);
    OpacityFade::apply(section, 1);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(section), 1.0) << "opaque at rest: no effect on";
    EXPECT_TRUE(section->graphicsEffect() == nullptr || !section->graphicsEffect()->isEnabled());

    OpacityFade::apply(section, 0.5);
    OpacityFade::apply(row, 0.5);
    OpacityFade::apply(other, 0.5);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(row), 1.0) << "inside a fading section the row stays unfaded";
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(other), 0.5) << "a sibling fades on its own";
    EXPECT_EQ(test::LayoutAudit::nestedGraphicsEffects(&root), QStringList());

    OpacityFade::apply(section, 1);
    OpacityFade::apply(row, 0.5);
    OpacityFade::apply(section, 0.5);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(row), 0.5);
    // The row began fading while section was opaque, so the later request on section is the one
    // held at 1.0.
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(section), 1.0) << "around a fading row the section stays unfaded";
    OpacityFade::apply(row, 0.3);
    EXPECT_DOUBLE_EQ(OpacityFade::opacity(row), 0.3) << "a fade under way goes on frame by frame";
    EXPECT_EQ(test::LayoutAudit::nestedGraphicsEffects(&root), QStringList());
}

} // namespace
} // namespace lirn
