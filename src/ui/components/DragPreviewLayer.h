#pragma once

#include "ui/components/DragLayoutLayer.h"

#include <QPointer>
#include <QWidget>

namespace lirn {

// The floating copy of the dragged row: built as dragging and not last, as tall as the row's
// frame, its vertical centre on the pointer, with a soft shadow. It lies over the whole window, so
// neither the list's rounded clip nor its edges cut it, and it lets every click through.
class DragPreviewLayer : public QWidget
{
    Q_OBJECT

public:
    DragPreviewLayer(DragLayoutLayer::RowContent rowContent, QWidget* list);

    // Shows the row at index with the frame's height, centred on the pointer's y (list coordinates).
    void present(int index, const QRectF& frame, qreal cursorY);
    void follow(qreal cursorY);
    // Removes the copy.
    void dismiss();

    QWidget* row() const { return m_row; }

private:
    DragLayoutLayer::RowContent m_rowContent;
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_row;
    qreal m_height = 0;
};

} // namespace lirn
