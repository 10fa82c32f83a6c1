/*
 * Records the text a widget tree paints without drawing anything. TextRecorder is a paint device
 * whose paintEngine() always returns the single Engine it owns. When QWidget::render paints into
 * the recorder, QPainter passes each text run to Engine::drawTextItem, which stores a DrawnText
 * with its box in recorder coordinates, cut by the clips, and with its effective colour, pixel
 * size and boldness. Every other primitive is accepted and dropped. metric() reports the given
 * size with the primary screen's logical DPI, so fonts resolve to the same pixel sizes as on
 * screen. The list only grows across renders, and texts() returns a copy of it.
 */
#include "support/TextRecorder.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <climits>

namespace lirn::test {

// Takes every primitive itself (so that the painter never turns text into paths first) and keeps
// only the texts.
class TextRecorder::Engine : public QPaintEngine
{
public:
    Engine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    // Appended in paint order across every render into this device, and dropped only with the
    // recorder.
    QList<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState&) override {}

    // Skips runs that are only whitespace, and pens whose brush is not a plain solid colour.
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        const QPen pen = painter()->pen();
        if (item.text().trimmed().isEmpty() || pen.brush().style() != Qt::SolidPattern) {
            return;
        }
        // The origin lies on the baseline, so the top is the ascent above it. For example, origin
        // (10, 20), ascent 12, descent 4 and width 50 give the box (10, 8, 50, 16).
        const QRectF logical(origin.x(), origin.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
        // The device transform includes each widget's offset within the rendered window, so boxes
        // from different widgets share the recorder's coordinates.
        const QTransform& toDevice = painter()->deviceTransform();
        QRectF shown = toDevice.mapRect(logical);
        if (painter()->hasClipping()) {
            // The clip's bounding rect is in the painter's logical coordinates, so it goes through
            // the same transform. Only bounding boxes are intersected, so a non-rectangular clip
            // yields its enclosing box.
            shown &= toDevice.mapRect(painter()->clipBoundingRect());
        }
        // The system clip is already in device coordinates, so it is intersected without mapping.
        if (!systemClip().isEmpty()) {
            shown &= QRectF(systemClip().boundingRect());
        }
        QColor color = pen.color();
        // For example, pen alpha 0.5 under painter opacity 0.4 gives 0.2.
        color.setAlphaF(float(color.alphaF() * painter()->opacity()));
        const QFont font = item.font();
        // The cast yields null when the device is not a widget. QFontInfo resolves a point size to
        // pixels for this device's DPI. Only weights from Bold upward count as bold.
        texts.append({dynamic_cast<const QWidget*>(painter()->device()), item.text(), shown, color,
                      qreal(QFontInfo(font).pixelSize()), font.weight() >= QFont::Bold});
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
};

TextRecorder::TextRecorder(const QSize& size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>())
{}

TextRecorder::~TextRecorder() = default;

QList<DrawnText> TextRecorder::texts() const
{
    return m_engine->texts;
}

QPaintEngine* TextRecorder::paintEngine() const
{
    return m_engine.get();
}

// A primary screen must exist, because it is dereferenced for the DPI cases. For example, width
// 400 at 96 logical DPI gives int(400 × 25.4 / 96) = 105 mm.
int TextRecorder::metric(PaintDeviceMetric metric) const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return int(screen->logicalDotsPerInchX());
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return int(screen->logicalDotsPerInchY());
    case PdmDevicePixelRatio:
        // A ratio of 1 keeps device pixels equal to logical pixels, so recorded boxes match widget
        // geometry.
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmWidthMM:
        return int(m_size.width() * 25.4 / screen->logicalDotsPerInchX());
    case PdmHeightMM:
        return int(m_size.height() * 25.4 / screen->logicalDotsPerInchY());
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    }
    // Any metric not listed above reads as 0.
    return 0;
}

} // namespace lirn::test
