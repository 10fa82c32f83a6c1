#include "ui/components/Symbols.h"

#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace lirn {

namespace {

const QString kResourceFolder = QStringLiteral(":/icons/");
const QString kSmallFolder = QStringLiteral(":/icons/small/");

// The pixel drawings: 11 pixels square, every stroke a whole pixel, details a small size cannot
// hold left out. They serve a 1x screen from 8 to 13 pixels; a 2x screen has the pixels for the
// full drawing.
constexpr int kSmallGrid = 11;
constexpr int kSmallFrom = 8;
constexpr int kSmallUpTo = 13;

bool usesSmallDrawing(const QString& name, int side, qreal devicePixelRatio)
{
    return devicePixelRatio == 1.0 && side >= kSmallFrom && side <= kSmallUpTo &&
           QFile::exists(kSmallFolder + name + QStringLiteral(".svg"));
}

// The drawings' strokes are 2 units wide at the regular weight.
qreal strokeScale(QFont::Weight weight)
{
    if (weight >= QFont::Bold) {
        return 1.4;
    }
    if (weight >= QFont::DemiBold) {
        return 1.2;
    }
    if (weight >= QFont::Medium) {
        return 1.1;
    }
    return 1.0;
}

QByteArray withStrokeScale(QByteArray svg, qreal scale)
{
    if (scale == 1.0) {
        return svg;
    }
    static const QRegularExpression strokeWidth(QStringLiteral("stroke-width=\"([0-9.]+)\""));
    QString text = QString::fromUtf8(svg);
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : strokeWidth.globalMatch(text)) {
        result += text.mid(last, match.capturedStart() - last);
        result += QStringLiteral("stroke-width=\"%1\"").arg(match.captured(1).toDouble() * scale);
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result.toUtf8();
}

struct RendererCache
{
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QHash<QString, QPixmap> pixmaps;
};

RendererCache& cache()
{
    static RendererCache instance;
    return instance;
}

// The pixel drawings keep their one-pixel strokes at every weight.
std::shared_ptr<QSvgRenderer> rendererFor(const QString& name, QFont::Weight weight, bool small)
{
    const qreal scale = small ? 1.0 : strokeScale(weight);
    const QString key =
        name + (small ? QStringLiteral("@small") : QStringLiteral("@")) + QString::number(scale);
    auto& renderers = cache().renderers;
    if (const auto found = renderers.constFind(key); found != renderers.constEnd()) {
        return *found;
    }
    QFile file((small ? kSmallFolder : kResourceFolder) + name + QStringLiteral(".svg"));
    std::shared_ptr<QSvgRenderer> renderer;
    if (file.open(QIODevice::ReadOnly)) {
        renderer = std::make_shared<QSvgRenderer>(withStrokeScale(file.readAll(), scale));
        if (!renderer->isValid()) {
            Log::write(QStringLiteral("❌ [UI] Symbol drawing cannot be read: ") + name);
            renderer.reset();
        }
    }
    renderers.insert(key, renderer);
    return renderer;
}

// The drawings are black ink, with white where a part is cut out of a filled shape; the ink's
// coverage becomes the tint's opacity, so cut-outs show what is behind.
QImage tinted(const QImage& drawing, const QColor& color)
{
    QImage result(drawing.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb tint = color.rgba();
    for (int y = 0; y < drawing.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb pixel = in[x];
            const int alpha = qAlpha(pixel);
            // Premultiplied: the grey level over alpha tells ink (0) from cut-out (1).
            const int white = alpha == 0 ? 0 : qGray(pixel) * 255 / alpha;
            const int ink = alpha * (255 - qMin(white, 255)) / 255;
            out[x] = qPremultiply(qRgba(qRed(tint), qGreen(tint), qBlue(tint), qAlpha(tint) * ink / 255));
        }
    }
    return result;
}

} // namespace

bool Symbols::contains(const QString& name)
{
    return !name.isEmpty() && QFile::exists(kResourceFolder + name + QStringLiteral(".svg"));
}

int Symbols::side(qreal pixelSize)
{
    const int side = int(std::ceil(pixelSize));
    return side >= kSmallFrom && side <= kSmallUpTo ? std::max(side, kSmallGrid) : side;
}

QStringList Symbols::names()
{
    QStringList result;
    for (const QString& file :
         QDir(kResourceFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        result.append(file.chopped(4));
    }
    return result;
}

QPixmap Symbols::pixmap(const QString& name, qreal pixelSize, const QColor& color, QFont::Weight weight,
                        qreal devicePixelRatio)
{
    const int side = int(std::ceil(pixelSize * devicePixelRatio));
    if (side <= 0 || !contains(name)) {
        return {};
    }
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(name)
                            .arg(side)
                            .arg(devicePixelRatio)
                            .arg(color.rgba(), 8, 16)
                            .arg(int(weight));
    auto& pixmaps = cache().pixmaps;
    if (const auto found = pixmaps.constFind(key); found != pixmaps.constEnd()) {
        return *found;
    }
    const bool small = usesSmallDrawing(name, side, devicePixelRatio);
    const std::shared_ptr<QSvgRenderer> renderer = rendererFor(name, weight, small);
    if (!renderer) {
        return {};
    }
    // A pixel drawing keeps its pixels: one drawing pixel is one screen pixel, centred on whole
    // pixels, in a square at least as large as the drawing.
    const int canvas = small ? std::max(side, kSmallGrid) : side;
    const int inset = (canvas - kSmallGrid) / 2;
    QImage drawing(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing, !small);
        renderer->render(&painter,
                         small ? QRectF(inset, inset, kSmallGrid, kSmallGrid) : QRectF(0, 0, side, side));
    }
    QPixmap pixmap = QPixmap::fromImage(tinted(drawing, color));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmaps.insert(key, pixmap);
    return pixmap;
}

void Symbols::paint(QPainter& painter, const QRectF& rect, const QString& name, qreal pixelSize,
                    const QColor& color, QFont::Weight weight)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap image = pixmap(name, pixelSize, color, weight, ratio);
    if (image.isNull()) {
        return;
    }
    const QSizeF size = image.deviceIndependentSize();
    QPointF topLeft = rect.center() - QPointF(size.width() / 2, size.height() / 2);
    // On whole device pixels: a drawing placed across a pixel edge is smeared over two. A turned
    // or scaled painter (a rotating chevron) is left as it is.
    if (painter.transform().type() <= QTransform::TxTranslate) {
        const QPointF device = painter.transform().map(topLeft);
        const QPointF snapped(std::round(device.x() * ratio) / ratio, std::round(device.y() * ratio) / ratio);
        topLeft += snapped - device;
    }
    painter.drawPixmap(QRectF(topLeft, size), image, QRectF(image.rect()));
}

} // namespace lirn
