#pragma once

#include "ui/components/RowFramesKey.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace lirn {

class DragTracker;

// The rows of a draggable list, stacked top to bottom with the list's spacing. During a drag the
// dragged row's slot stays empty and the rows between its old and new place move over by one slot
// with a spring. Masked to a rounded rectangle when the list has a content radius.
class DragLayoutLayer : public QWidget
{
    Q_OBJECT

public:
    using RowContent = std::function<QWidget*(int index, bool isDragging, bool isLast)>;

    DragLayoutLayer(const DragTracker* tracker, qreal spacing, qreal contentRadius, RowContent rowContent,
                    QWidget* parent = nullptr);

    // The vertical offset of the row at index, which is not the dragged one: one slot (the dragged
    // row's height and the spacing) up or down when it lies between the drag's source and insertion
    // index, else 0. No drag, or no measured height for the dragged row, moves nothing.
    static qreal rowOffset(int index, int source, int insertion, std::optional<qreal> draggedHeight,
                           qreal spacing);

    // Builds every row anew for the keys (the dragged one built as dragging, and left empty).
    void setItems(const QStringList& keys);
    // Builds the row of one key anew, so that it shows the current dragging flag.
    void rebuildRow(const QString& key);
    const QStringList& items() const { return m_keys; }

    // Each row's laid-out frame, not its shifted place.
    const RowFrames& measuredFrames() const { return m_measured; }
    // Moves the rows to their offsets for the tracker's state with the list's frames: with the
    // spring when animated, else at once.
    void updateOffsets(const RowFrames& frames, bool animated);

    QWidget* rowWidget(int index) const;
    qreal currentOffset(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The rows were laid out; measuredFrames() may differ from before.
    void laidOut();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row
    {
        QString key;
        QPointer<QWidget> widget;
        qreal offset = 0;
        qreal targetOffset = 0;
    };

    QWidget* buildRow(int index);
    void discard(QWidget* widget);
    int rowHeight(const QWidget* widget, int width) const;
    void relayout();
    // The rows' heights changed: the list's section and everything above it follow at once.
    void relayoutWithAncestors();
    void placeRow(Row& row);
    void setRowOffset(int index, qreal offset);

    const DragTracker* m_tracker;
    qreal m_spacing;
    RowContent m_rowContent;
    QStringList m_keys;
    std::vector<Row> m_rows;
    RowFrames m_measured;
};

} // namespace lirn
