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

std::shared_ptr<QSvgRenderer> rendererFor(const QString& name, QFont::Weight weight)
{
    const qreal scale = strokeScale(weight);
    const QString key = name + QLatin1Char('@') + QString::number(scale);
    auto& renderers = cache().renderers;
    if (const auto found = renderers.constFind(key); found != renderers.constEnd()) {
        return *found;
    }
    QFile file(kResourceFolder + name + QStringLiteral(".svg"));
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
    const std::shared_ptr<QSvgRenderer> renderer = rendererFor(name, weight);
    if (!renderer) {
        return {};
    }
    QImage drawing(side, side, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter, QRectF(0, 0, side, side));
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
    const QSizeF size(pixelSize, pixelSize);
    const QPointF topLeft = rect.center() - QPointF(size.width() / 2, size.height() / 2);
    painter.drawPixmap(QRectF(topLeft, size), image, QRectF(image.rect()));
}

} // namespace lirn
