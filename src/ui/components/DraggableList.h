#pragma once

#include "ui/components/DragLayoutLayer.h"
#include "ui/components/DragPreviewLayer.h"
#include "ui/components/RowFramesKey.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QMouseEvent;

namespace lirn {

class DragTracker;

// A vertical list whose rows the user reorders by dragging. It shows the caller's items (their
// keys, in display order) and never changes them: a drop that moved a row hands the whole new
// order to onReorder, and the list shows the old order until the caller calls setItems.
//
// A drag starts once the pointer has moved 5 px from a press in a row; below that, clicks and
// buttons in the rows work as usual. The list, not the row, follows the pointer, so rows rebuilt
// during a drag (a reload) never lose its end.
class DraggableList : public QWidget
{
    Q_OBJECT

public:
    using RowContent = DragLayoutLayer::RowContent;
    using OnReorder = std::function<void(const QStringList& newOrder)>;

    static constexpr qreal kMinimumDragDistance = 5;

    DraggableList(qreal spacing, qreal contentRadius, RowContent rowContent, OnReorder onReorder,
                  QWidget* parent = nullptr);
    ~DraggableList() override;

    void setItems(const QStringList& keys);
    const QStringList& items() const;

    // Where a row dropped at the pointer's y lands: the index of the first measured row (sorted by
    // midpoint, stably) whose midpoint lies below y, else the last index.
    static int computeInsertionIndex(const QStringList& keys, const RowFrames& frames, qreal y);
    // The keys with the one at source moved to insertion (clamped to the end); nothing when source
    // is no index of keys or equals insertion.
    static std::optional<QStringList> reorder(const QStringList& keys, int source, int insertion);

    // A drag of the row key (at index) moved to y; a new key restarts the drag for that row.
    void handleDragChanged(const QString& key, int index, qreal y);
    // The drag ended: the row is dropped where it would land.
    void handleDragEnded();

    const DragTracker* tracker() const { return m_tracker; }
    const RowFrames& frames() const { return m_frames; }
    DragLayoutLayer* layoutLayer() const { return m_layer; }
    DragPreviewLayer* previewLayer() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Press
    {
        QString key;
        QPointF origin;
        QPointer<QWidget> target;
        quint64 timestamp = 0;
        bool dragging = false;
    };

    void takeFrames();
    std::optional<QString> rowKeyAt(QObject* receiver) const;
    bool handlePress(QObject* receiver, const QMouseEvent& press);
    bool handleMove(const QPointF& position);
    bool handleRelease();
    void releasePressTarget(QWidget* target);
    void presentPreview();

    DragTracker* m_tracker;
    DragLayoutLayer* m_layer;
    QPointer<DragPreviewLayer> m_preview;
    OnReorder m_onReorder;
    RowFrames m_frames;
    std::optional<Press> m_press;
    bool m_releasingTarget = false;
};

} // namespace lirn
