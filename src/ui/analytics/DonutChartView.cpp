/*
 * Draws the donut from layout worked out once in setSectors, so each paint only resolves colours
 * and draws. layoutSectors gives each sector a clockwise span in proportion to its share and asks
 * sectorCore for a shrunken core path; paintEvent widens that core back with a round-capped pen
 * twice the corner radius wide, which rounds the corners and keeps the gap. layoutTexts picks the
 * largest text size at which the text and caption block fits the hole, and stores where each
 * baseline starts. Both layouts depend only on kSide and the stored values, so the widget is a
 * fixed square.
 */
#include "ui/analytics/DonutChartView.h"

#include "ui/components/Fonts.h"
#include "ui/components/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lirn {

namespace {

// Between the text's ink and the caption's.
constexpr qreal kInkGap = 4;
// Between the texts and the ring.
constexpr qreal kHoleMargin = 2;
// The shrinking loop stops here even if the text still does not fit; the text is then drawn at
// this size.
constexpr qreal kSmallestTextSize = 7;

constexpr qreal kDegree = M_PI / 180;

// A point at an angle clockwise from twelve o'clock.
QPointF polar(const QPointF& centre, qreal radius, qreal degrees)
{
    // Degrees run clockwise from twelve o'clock: 0 gives the point straight above the centre (y
    // grows downwards), 90 the point to its right.
    return centre + radius * QPointF(std::sin(degrees * kDegree), -std::cos(degrees * kDegree));
}

QFont textFont(qreal pixelSize)
{
    return Fonts::font(pixelSize, QFont::Bold);
}

QFont captionFont()
{
    return Fonts::font(DonutChartView::kCaptionPixelSize);
}

// Where a text's ink lies when drawn with its baseline at the origin.
QRectF ink(const QFont& font, const QString& text)
{
    // The rect is relative to the baseline origin, so its top is negative for ink above the
    // baseline.
    return QFontMetricsF(font).tightBoundingRect(text);
}

} // namespace

DonutChartView::DonutChartView(QWidget* parent)
    : QWidget(parent)
{
    // Centre and radii come from kSide, not from the widget's size, so the size must stay fixed:
    // outer radius 50, hole radius 28.
    setFixedSize(kSide, kSide);
    Theme::repaintOnAppearanceChange(this);
}

void DonutChartView::setSectors(const QList<Sector>& sectors, const QString& text, const QString& caption)
{
    m_sectors = sectors;
    m_text = text;
    m_caption = caption;
    // Layout happens here rather than while painting; the sectors must be laid out before update()
    // repaints.
    layoutSectors();
    layoutTexts();
    update();
}

QPointF DonutChartView::centre() const
{
    return QPointF(kSide / 2.0, kSide / 2.0);
}

qreal DonutChartView::outerRadius() const
{
    return kSide / 2.0;
}

qreal DonutChartView::innerRadius() const
{
    return outerRadius() * kHoleRatio;
}

void DonutChartView::layoutSectors()
{
    m_shapes.clear();
    // Negative values count as zero, taking no span and leaving the others' shares alone: values
    // 3, -1, 1 give a total of 4 and spans of 270, 0 and 90 degrees.
    double total = 0;
    for (const Sector& sector : std::as_const(m_sectors)) {
        total += std::max(0.0, sector.value);
    }
    qreal start = 0;
    for (const Sector& sector : std::as_const(m_sectors)) {
        // With a zero total every span is 0, sectorCore returns empty for each, and only the texts
        // are drawn.
        const qreal span = total > 0 ? qreal(std::max(0.0, sector.value) / total * 360) : 0;
        SectorShape shape{
            sectorCore(centre(), outerRadius(), innerRadius(), start, span, kSectorGap, kCornerRadius), true,
            sector.color};
        // Too narrow to round: with the default sizes a rounded core needs more than about 14.8
        // degrees, so narrower sectors are retried without corners, keeping only the gap, and
        // later filled without a stroke.
        if (shape.path.isEmpty()) {
            shape = {sectorCore(centre(), outerRadius(), innerRadius(), start, span, kSectorGap, 0), false,
                     sector.color};
        }
        // Sectors still empty (about 4.1 degrees or less) are dropped, but start still advances
        // below, so the sectors after them keep their angles.
        if (!shape.path.isEmpty()) {
            m_shapes.append(shape);
        }
        start += span;
    }
}

void DonutChartView::layoutTexts()
{
    const QRectF caption = ink(captionFont(), m_caption);
    const qreal room = innerRadius() - kHoleMargin;
    // Tries sizes from 13 down in half-pixel steps; the block fits when the half-diagonal of its
    // box is within the hole radius minus the margin (26 by default), so all four corners lie
    // inside the circle.
    for (m_textPixelSize = kTextPixelSize; m_textPixelSize > kSmallestTextSize; m_textPixelSize -= 0.5) {
        const QRectF text = ink(textFont(m_textPixelSize), m_text);
        const qreal halfWidth = std::max(text.width(), caption.width()) / 2;
        const qreal halfHeight = (text.height() + kInkGap + caption.height()) / 2;
        if (std::hypot(halfWidth, halfHeight) <= room) {
            break;
        }
    }
    // Measured again at the chosen size, since the loop's measurement does not outlive it.
    const QRectF text = ink(textFont(m_textPixelSize), m_text);
    // The text sits above the caption, the gap between them, and the pair is centred vertically.
    const qreal top = centre().y() - (text.height() + kInkGap + caption.height()) / 2;
    m_textRect = QRectF(centre().x() - text.width() / 2, top, text.width(), text.height());
    m_captionRect = QRectF(centre().x() - caption.width() / 2, m_textRect.bottom() + kInkGap, caption.width(),
                           caption.height());
    // Ink offsets are negative above the baseline, so subtracting them moves the baseline down
    // until the ink's top lands on the rect's top.
    m_textOrigin = m_textRect.topLeft() - text.topLeft();
    m_captionOrigin = m_captionRect.topLeft() - caption.topLeft();
}

QPainterPath DonutChartView::sectorCore(const QPointF& centre, qreal outer, qreal inner, qreal start,
                                        qreal span, qreal gap, qreal cornerRadius)
{
    // The core keeps half the gap plus the corner radius from each radial edge, and the radius from
    // each circle; where an edge's parallel meets a circle of radius r lies asin(d / r) inside it.
    const qreal offset = gap / 2 + cornerRadius;
    const qreal coreOuter = outer - cornerRadius;
    const qreal coreInner = inner + cornerRadius;
    QPainterPath core;
    // The ring must be thicker than two corner radii, and the offset below the core's inner radius
    // so asin stays defined; by default the core runs from radius 31 to 47.
    if (coreOuter <= coreInner || offset >= coreInner) {
        return core;
    }
    // The offset is a larger fraction of the inner radius, so the inner inset is the wider one and
    // sets the smallest span that leaves a core.
    const qreal innerInset = std::asin(offset / coreInner) / kDegree;
    const qreal outerInset = std::asin(offset / coreOuter) / kDegree;
    if (span <= 2 * innerInset) {
        return core;
    }
    const QRectF outerBox(centre - QPointF(coreOuter, coreOuter), QSizeF(2 * coreOuter, 2 * coreOuter));
    const QRectF innerBox(centre - QPointF(coreInner, coreInner), QSizeF(2 * coreInner, 2 * coreInner));
    const qreal outerStart = start + outerInset;
    const qreal outerSpan = span - 2 * outerInset;
    const qreal innerStart = start + innerInset;
    const qreal innerSpan = span - 2 * innerInset;
    // Qt's arcs run counter-clockwise from three o'clock.
    core.moveTo(polar(centre, coreOuter, outerStart));
    // The negative sweep runs clockwise along the outer arc; the inner arc then returns
    // counter-clockwise with a positive sweep, closing one outline.
    core.arcTo(outerBox, 90 - outerStart, -outerSpan);
    core.lineTo(polar(centre, coreInner, innerStart + innerSpan));
    core.arcTo(innerBox, 90 - (innerStart + innerSpan), innerSpan);
    core.closeSubpath();
    return core;
}

void DonutChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SectorShape& shape : std::as_const(m_shapes)) {
        // Resolved at each paint, so a repaint after an appearance change uses the current shade.
        const QColor color = Theme::resolve(shape.color);
        // The rounded core widened by the corner radius: rounded corners, the gap kept.
        painter.setPen(shape.rounded
                           ? QPen(color, 2 * kCornerRadius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                           : QPen(Qt::NoPen));
        painter.setBrush(color);
        painter.drawPath(shape.path);
    }

    // The texts are drawn after the sectors, at the positions layoutTexts stored.
    painter.setPen(Theme::resolve(Theme::kPrimaryText));
    painter.setFont(textFont(m_textPixelSize));
    painter.drawText(m_textOrigin, m_text);
    painter.setPen(Theme::resolve(Theme::kSecondaryText));
    painter.setFont(captionFont());
    painter.drawText(m_captionOrigin, m_caption);
}

} // namespace lirn
