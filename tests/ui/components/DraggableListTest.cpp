/*
 * Exercises DraggableList, a column of rows built on demand by a caller's factory, which the user
 * can drag into a new order. Three pure helpers are tested on their own: computeInsertionIndex
 * turns a pointer y and measured row frames into a slot, DragLayoutLayer::rowOffset says how far
 * each row shifts, and reorder gives the new key order. The widget tests then drive
 * handleDragChanged and handleDragEnded, or real mouse events. They read the DragTracker, the
 * layout layer's offsets and the preview layer. A new order only ever reaches the reorder
 * callback, and the list's own items stay as set, even when setItems rebuilds the rows in the
 * middle of a drag.
 */
#include "ui/components/DraggableList.h"
#include "support/QtPrinters.h"
#include "ui/components/DragPreviewLayer.h"
#include "ui/components/DragTracker.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace lirn {
namespace {

// Three keys shared by most cases. With 20 px rows their midpoints lie at y 10, 30 and 50.
const QStringList kABC{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// Makes one single-letter key per character, so keys("BAC") gives B, A, C. An empty string gives
// an empty list.
QStringList keys(const char* letters)
{
    QStringList list;
    for (const char* letter = letters; *letter; ++letter) {
        list.append(QString(QLatin1Char(*letter)));
    }
    return list;
}

// A list of push-button rows 20 px high in a window, recording what it is asked.
struct ListFixture
{
    // Each case builds a fresh fixture, so the counters and the recorded orders start empty.
    explicit ListFixture(const QStringList& items, qreal spacing = 0, qreal radius = 0)
    {
        window.resize(300, 200);
        list = new DraggableList(
            spacing, radius,
            [this](int index, bool isDragging, bool isLast) {
                // The label is read from the list's current items when the row is built, so rows
                // rebuilt after setItems carry the new keys. value() gives an empty string for an
                // index out of range.
                auto* row = new QPushButton(list->items().value(index));
                row->setFixedHeight(20);
                // The dragging and last flags are kept as properties, so a test can read how the
                // factory was called for the preview row.
                row->setProperty("dragging", isDragging);
                row->setProperty("last", isLast);
                // Each row records its own index when clicked. This lets a test tell a real click
                // from a drag that ended on the row.
                QObject::connect(row, &QPushButton::clicked, [this, index] { clicks.append(index); });
                ++built;
                return row;
            },
            [this](const QStringList& order) { reorders.append(order); }, &window);
        // The list sits 20 px right of and 40 px below the window's corner, so list and window
        // coordinates differ and need inWindow.
        list->setGeometry(20, 40, 260, 100);
        list->setItems(items);
        window.show();
    }

    QWidget* row(int index) const { return list->layoutLayer()->rowWidget(index); }
    QPoint rowCentre(int index) const { return row(index)->geometry().center(); }
    // Maps a list y, at x 130 near the list's middle, into window coordinates. With the list at
    // (20, 40), list y 70 becomes window y 110. A fractional y is truncated first.
    QPoint inWindow(qreal listY) const { return list->mapTo(&window, QPoint(130, int(listY))); }

    QWidget window;
    DraggableList* list = nullptr;
    QList<QStringList> reorders;
    QList<int> clicks;
    // Counts how many times the factory has been called.
    int built = 0;
};

// Only the list's rows change between the fills. The column's hint must therefore drop by 80 px
// for one row and by 40 px for three, all before anything is shown.
TEST(DraggableList, ItsHoldersMeasureTheRowsOfAListRefilledBeforeItIsShown)
{
    // The list in a card in a column, none of them shown yet, as a view is built and filled before
    // its window opens.
    QWidget column;
    auto* card = new QWidget(&column);
    (new QVBoxLayout(&column))->addWidget(card);
    auto* list = new DraggableList(
        0, 0,
        [](int, bool, bool) {
            auto* row = new QWidget;
            row->setFixedHeight(20);
            return row;
        },
        [](const QStringList&) {}, card);
    (new QVBoxLayout(card))->addWidget(list);
    list->setItems(keys("ABCDE"));
    // Measured with five 20 px rows, as the baseline for the smaller fills.
    const int fiveRows = column.sizeHint().height();

    list->setItems(keys("A"));
    EXPECT_EQ(column.sizeHint().height(), fiveRows - 4 * 20);
    list->setItems(keys("ABC"));
    EXPECT_EQ(column.sizeHint().height(), fiveRows - 2 * 20);
}

// The cases fit one rule. The index is that of the first framed row, in key order, whose midpoint
// is greater than y, and the last index if no row qualifies. So y 12 gives 1, and y 30, sitting on
// B's midpoint, passes B and gives 2. In withoutB the frameless B is skipped and y 12 lands on C's
// 2. With no items the result is 0, not -1.
TEST(DraggableList, InsertionIndexFollowsMeasuredMidpoints)
{
    const RowFrames frames{{QStringLiteral("A"), QRectF(0, 0, 100, 20)},
                           {QStringLiteral("B"), QRectF(0, 20, 100, 20)},
                           {QStringLiteral("C"), QRectF(0, 40, 100, 20)}};
    const RowFrames sameMiddle{{QStringLiteral("A"), QRectF(0, 0, 100, 20)},
                               {QStringLiteral("B"), QRectF(0, 0, 100, 20)}};
    const RowFrames withoutB{{QStringLiteral("A"), QRectF(0, 0, 100, 20)},
                             {QStringLiteral("C"), QRectF(0, 40, 100, 20)}};
    struct Case
    {
        const char* name;
        QStringList keys;
        RowFrames frames;
        qreal y;
        int expected;
    } cases[] = {
        {"above every midpoint", kABC, frames, 5, 0},
        {"just below A's midpoint", kABC, frames, 12, 1},
        {"on B's midpoint is not past it", kABC, frames, 30, 2},
        {"below every midpoint", kABC, frames, 60, 2},
        {"equal midpoints keep the items' order", keys("AB"), sameMiddle, 5, 0},
        {"a row without a frame is skipped", kABC, withoutB, 12, 2},
        {"no frames: the last index", kABC, {}, 12, 2},
        {"no items: 0", {}, {}, 12, 0},
    };
    for (const Case& c : cases) {
        // The case name is streamed into the message, since the cases differ only in their data.
        EXPECT_EQ(DraggableList::computeInsertionIndex(c.keys, c.frames, c.y), c.expected) << c.name;
    }
}

// A row after the source, up to and including the insertion, moves up by the dragged height plus
// spacing. A row from the insertion up to just before the source moves down by the same amount.
// The source row, rows outside that range and an unknown dragged height all give 0. So with height
// 20 and spacing 4, dragging row 2 to the top shifts rows 0 and 1 by 24.
TEST(DraggableList, RowOffsetMovesTheRowsBetweenSourceAndInsertionByOneSlot)
{
    struct Case
    {
        int index, source, insertion;
        std::optional<qreal> draggedHeight;
        qreal spacing;
        qreal expected;
    } cases[] = {
        {1, 0, 2, 20, 0, -20}, {2, 0, 2, 20, 0, -20}, {2, 0, 1, 20, 0, 0}, {0, 2, 0, 20, 4, 24},
        {1, 2, 0, 20, 4, 24},  {0, 2, 1, 20, 4, 0},   {1, 1, 1, 20, 0, 0}, {1, 0, 2, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragLayoutLayer::rowOffset(c.index, c.source, c.insertion, c.draggedHeight, c.spacing),
                  c.expected)
            << "row " << c.index << " from " << c.source << " to " << c.insertion;
    }
}

// The cases fit removing the source key and inserting it at the insertion index, clamped to the
// end, so 0 to 7 acts like 0 to 2. A move onto the same index, or a source outside 0 to 2, gives
// nullopt.
TEST(DraggableList, ReorderMovesOneKeyAndClampsToTheEnd)
{
    struct Case
    {
        int source, insertion;
        std::optional<QStringList> expected;
    } cases[] = {
        {0, 1, keys("BAC")}, {0, 2, keys("BCA")},  {2, 1, keys("ACB")},  {2, 0, keys("CAB")},
        {0, 7, keys("BCA")}, {1, 1, std::nullopt}, {3, 0, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DraggableList::reorder(kABC, c.source, c.insertion), c.expected)
            << c.source << " to " << c.insertion;
    }
}

// Each case is one drag step followed by a drop. With spacing 4, rows sit at 0, 24 and 48 with
// midpoints 10, 34 and 58, so y 40 passes B but not C and gives slot 2. B dropped at y 28 stays at
// index 1, and a one-row list always gives slot 0, so neither reports an order.
TEST(DraggableList, DragsMoveTheRowsBetweenAndDropInTheNewOrder)
{
    struct Case
    {
        const char* name;
        QStringList items;
        qreal spacing;
        QString dragged;
        qreal y;
        int insertion;
        QList<qreal> offsets;
        std::optional<QStringList> reorder;
    } cases[] = {
        {"A just below its midpoint", kABC, 0, QStringLiteral("A"), 12, 1, {0, -20, 0}, keys("BAC")},
        {"A below every row", kABC, 0, QStringLiteral("A"), 60, 2, {0, -20, -20}, keys("BCA")},
        {"C between A and B", kABC, 0, QStringLiteral("C"), 25, 1, {0, 20, 0}, keys("ACB")},
        {"C above every row", kABC, 0, QStringLiteral("C"), 5, 0, {20, 20, 0}, keys("CAB")},
        {"B dropped where it was", kABC, 0, QStringLiteral("B"), 28, 1, {0, 0, 0}, std::nullopt},
        {"spacing 4 adds to the slot", kABC, 4, QStringLiteral("A"), 40, 2, {0, -24, -24}, keys("BCA")},
        {"one row never moves", keys("A"), 0, QStringLiteral("A"), 90, 0, {0}, std::nullopt},
    };
    for (const Case& c : cases) {
        ListFixture fixture(c.items, c.spacing);
        // The source index passed in is the dragged key's place in the items, as the list itself
        // would pass it.
        const int source = int(c.items.indexOf(c.dragged));
        // y is in list coordinates, the same space as the row frames.
        fixture.list->handleDragChanged(c.dragged, source, c.y);
        const DragTracker* tracker = fixture.list->tracker();
        EXPECT_EQ(tracker->activeId(), c.dragged) << c.name;
        EXPECT_EQ(tracker->sourceIndex(), source) << c.name;
        EXPECT_EQ(tracker->insertionIndex(), c.insertion) << c.name;
        EXPECT_EQ(tracker->cursorY(), c.y) << c.name;
        for (int index = 0; index < c.offsets.size(); ++index) {
            EXPECT_EQ(fixture.list->layoutLayer()->currentOffset(index), c.offsets[index])
                << c.name << ", row " << index;
        }
        // The dragged row's own widget is hidden, since the preview layer draws it instead.
        EXPECT_FALSE(fixture.row(source)->isVisible()) << c.name << ": the dragged slot is empty";

        fixture.list->handleDragEnded();
        // A cleared active id reads as an empty optional.
        EXPECT_FALSE(tracker->activeId()) << c.name;
        // ASSERT stops the case here, so reorders[0] is never read when nothing was reported.
        ASSERT_EQ(fixture.reorders.size(), c.reorder ? 1 : 0) << c.name;
        if (c.reorder) {
            EXPECT_EQ(fixture.reorders[0], *c.reorder) << c.name;
        }
        EXPECT_EQ(fixture.list->items(), c.items) << c.name << ": the list never reorders the items itself";
        // The event queue is emptied before the checks, so a restore that is posted rather than
        // done at once still counts.
        QCoreApplication::processEvents();
        for (int index = 0; index < c.items.size(); ++index) {
            EXPECT_TRUE(fixture.row(index)->isVisible()) << c.name;
            EXPECT_EQ(fixture.list->layoutLayer()->currentOffset(index), 0) << c.name;
        }
    }
}

// Every setter signals only on a real change. nullopt, 0 and 0 on a fresh tracker emit nothing, so
// those are its starting values. Of the four setActiveId calls, the repeated A emits nothing,
// which leaves 3.
TEST(DraggableList, TrackerNotifiesOnlyRealChanges)
{
    DragTracker tracker;
    QSignalSpy active(&tracker, &DragTracker::activeIdChanged);
    QSignalSpy insertion(&tracker, &DragTracker::insertionIndexChanged);
    QSignalSpy cursor(&tracker, &DragTracker::cursorYChanged);
    tracker.setActiveId(std::nullopt);
    tracker.setInsertionIndex(0);
    tracker.setCursorY(0);
    EXPECT_EQ(active.count() + insertion.count() + cursor.count(), 0);
    tracker.setActiveId(QStringLiteral("A"));
    tracker.setActiveId(QStringLiteral("A"));
    tracker.setActiveId(QStringLiteral("B"));
    tracker.setActiveId(std::nullopt);
    EXPECT_EQ(active.count(), 3);
    tracker.setInsertionIndex(2);
    tracker.setInsertionIndex(2);
    tracker.setCursorY(12.5);
    tracker.setCursorY(12.5);
    EXPECT_EQ(insertion.count(), 1);
    EXPECT_EQ(cursor.count(), 1);
}

// The drag follows the key, not the index. After the reload puts A at index 1, the source moves to
// 1 while the insertion stays 2. Row 2 (C) lies between them and keeps its -20 shift, and the drop
// removes A from index 1 to give BCA.
TEST(DraggableList, DropMovesTheDraggedRowAfterAReloadMovedIt)
{
    ListFixture fixture(kABC);
    fixture.list->handleDragChanged(QStringLiteral("A"), 0, 60);
    EXPECT_EQ(fixture.list->tracker()->insertionIndex(), 2);
    // A sync reload puts A second while it is dragged.
    fixture.list->setItems(keys("BAC"));
    EXPECT_FALSE(fixture.row(1)->isVisible()) << "the rebuilt dragged row stays empty";
    EXPECT_EQ(fixture.list->tracker()->sourceIndex(), 1);
    EXPECT_EQ(fixture.list->tracker()->insertionIndex(), 2);
    EXPECT_EQ(fixture.list->layoutLayer()->currentOffset(0), 0);
    EXPECT_EQ(fixture.list->layoutLayer()->currentOffset(2), -20) << "the rebuilt rows keep their shift";
    fixture.list->handleDragEnded();
    ASSERT_EQ(fixture.reorders.size(), 1);
    EXPECT_EQ(fixture.reorders[0], keys("BCA")) << "A moves, not the row now at A's old index";
}

// Once the reload removes C, its preview hides. The later step passes source -1, which reorder
// turns into nullopt, so the drop reports nothing and still clears the tracker.
TEST(DraggableList, DropOfARowTheReloadRemovedReordersNothing)
{
    ListFixture fixture(kABC);
    fixture.list->handleDragChanged(QStringLiteral("C"), 2, 5);
    fixture.list->setItems(keys("AB"));
    EXPECT_FALSE(fixture.list->previewLayer()->isVisible()) << "no preview for a row that is gone";
    fixture.list->handleDragChanged(QStringLiteral("C"), -1, 8);
    fixture.list->handleDragEnded();
    EXPECT_TRUE(fixture.reorders.isEmpty());
    EXPECT_FALSE(fixture.list->tracker()->activeId());
}

// The first gesture moves about 4.2 px, under the 5 px threshold, so it passes through as a button
// click. The second moves 6 px straight down and starts dragging A.
TEST(DraggableList, PointerUnderFivePixelsClicksTheRowAndADragReordersOnce)
{
    ListFixture fixture(kABC);
    QWidget* rowA = fixture.row(0);
    const QPoint pressAt = rowA->rect().center();
    // The press point in list coordinates, compared with the tracker's cursor once the drag
    // starts.
    const int pressY = rowA->mapTo(fixture.list, pressAt).y();

    QTest::mousePress(rowA, Qt::LeftButton, {}, pressAt);
    QTest::mouseMove(rowA, pressAt + QPoint(3, 3));
    EXPECT_FALSE(fixture.list->tracker()->activeId()) << "4.2 px is no drag";
    QTest::mouseRelease(rowA, Qt::LeftButton, {}, pressAt + QPoint(3, 3));
    EXPECT_EQ(fixture.clicks, QList<int>{0}) << "the row's button still clicks";
    EXPECT_TRUE(fixture.reorders.isEmpty());

    QTest::mousePress(rowA, Qt::LeftButton, {}, pressAt);
    QTest::mouseMove(rowA, pressAt + QPoint(0, 6));
    EXPECT_EQ(fixture.list->tracker()->activeId(), QStringLiteral("A"));
    EXPECT_FALSE(fixture.row(0)->isVisible()) << "the dragged slot is empty";
    DragPreviewLayer* preview = fixture.list->previewLayer();
    ASSERT_TRUE(preview->isVisible());
    // Parented to the window, so the preview can be drawn beyond the list's own bounds.
    EXPECT_EQ(preview->parentWidget(), &fixture.window)
        << "an overlay on the window, outside the list's clip";
    ASSERT_NE(preview->row(), nullptr);
    // The preview row is built by the same factory with the dragging flag set. A is not the last
    // row, so last is false.
    EXPECT_TRUE(preview->row()->property("dragging").toBool());
    EXPECT_FALSE(preview->row()->property("last").toBool());
    EXPECT_EQ(preview->height(), 20);
    const qreal pointerY = fixture.list->tracker()->cursorY();
    EXPECT_EQ(pointerY, pressY + 6);
    // The 20 px preview is centred on the pointer, so its top sits 10 px above the pointer's y,
    // mapped into the window.
    EXPECT_EQ(preview->geometry().top(), fixture.inWindow(pointerY - 10).y()) << "centred on the pointer";

    // The pointer moves on below the list; the row widgets are rebuilt meanwhile (a reload), and
    // the release reaches the list through another widget.
    QTest::mouseMove(fixture.list, QPoint(130, 80));
    // List y 80 is below C's midpoint at 50, so the slot is the last one, and the preview's top
    // follows to 80 - 10 = 70.
    EXPECT_EQ(fixture.list->tracker()->insertionIndex(), 2);
    EXPECT_EQ(preview->geometry().top(), fixture.inWindow(70).y());
    // Rebuilding the rows here checks that the drop does not depend on the row widgets the drag
    // began on.
    fixture.list->setItems(kABC);
    QTest::mouseRelease(&fixture.window, Qt::LeftButton, {}, fixture.inWindow(80));
    ASSERT_EQ(fixture.reorders.size(), 1);
    EXPECT_EQ(fixture.reorders[0], keys("BCA"));
    // The drag's release must not click row A's button, so only the earlier click is recorded.
    EXPECT_EQ(fixture.clicks, QList<int>{0}) << "a drag clicks nothing";
    // After the drop the preview hides again.
    EXPECT_FALSE(preview->isVisible());
}

// Radius 10 clips the two red 30 px rows that fill the 200 x 60 list. The middle and the middle of
// the left edge stay red, while the top-left and bottom-right corner pixels fall outside the
// rounded clip.
TEST(DraggableList, RowsAreClippedToTheContentRadius)
{
    QWidget window;
    window.resize(200, 100);
    DraggableList list(
        0, 10,
        [](int, bool, bool) {
            auto* row = new QWidget;
            row->setFixedHeight(30);
            row->setAutoFillBackground(true);
            QPalette red = row->palette();
            red.setColor(QPalette::Window, Qt::red);
            row->setPalette(red);
            return row;
        },
        {}, &window);
    list.setGeometry(0, 0, 200, 60);
    list.setItems(keys("AB"));
    window.show();
    const QImage image = list.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(30, 30)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(0, 0)), QColor(Qt::red)) << "the corner is cut";
    EXPECT_NE(QColor(image.pixel(199, 59)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(0, 30)), QColor(Qt::red)) << "only the corners";
}

} // namespace
} // namespace lirn
