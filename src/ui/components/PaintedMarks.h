#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace lirn {

// The marks a painted view draws that carry meaning and so must stand out from what lies under
// them (a chart's grid lines, an empty check box, a calendar's days, an outlined button's edge),
// told to whoever checks the painted pixels. Nothing is kept unless a recorder listens; then each
// mark costs one entry.
class PaintedMarks
{
public:
    struct Mark
    {
        QPointer<const QWidget> view;
        // In the view's coordinates.
        QRectF rect;
        QColor color;
        QString what;
    };

    // Keeps every mark recorded while it lives (one recorder at a time).
    class Recorder
    {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;

        const QList<Mark>& marks() const { return m_marks; }

    private:
        friend class PaintedMarks;
        QList<Mark> m_marks;
    };

    // A mark the painter draws for the widget it paints, its rectangle in the painter's coordinates.
    static void record(const QPainter& painter, const QRectF& rect, const QColor& color, const QString& what);
    static bool isRecording() { return s_recorder != nullptr; }

private:
    static inline Recorder* s_recorder = nullptr;
};

} // namespace lirn
