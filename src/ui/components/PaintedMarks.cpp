#include "ui/components/PaintedMarks.h"

#include <QPainter>
#include <QWidget>

namespace lirn {

PaintedMarks::Recorder::Recorder()
{
    Q_ASSERT(!s_recorder);
    s_recorder = this;
}

PaintedMarks::Recorder::~Recorder()
{
    s_recorder = nullptr;
}

void PaintedMarks::record(const QPainter& painter, const QRectF& rect, const QColor& color,
                          const QString& what)
{
    // A view painted into an image of its own (a cache, a drag preview) is not what the user sees.
    const auto* view = dynamic_cast<const QWidget*>(painter.device());
    if (!s_recorder || !view) {
        return;
    }
    const QColor shown = QColor::fromRgbF(color.redF(), color.greenF(), color.blueF(),
                                          float(color.alphaF() * painter.opacity()));
    s_recorder->m_marks.append({view, painter.transform().mapRect(rect), shown, what});
}

} // namespace lirn
