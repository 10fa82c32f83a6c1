/*
 * Paints a summary tile by hand: a rounded fill, a symbol at title3 size, then a value line and a
 * label line. Each line is shrunk by shrinkToFit down to 0.8 of its size, and elided past that.
 * sizeHint adds up the same paddings, spacings and line heights as painting, so the height is
 * fixed and the width is only a preference.
 */
#include "ui/focus/StatCard.h"

#include "ui/components/ShrinkToFit.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace lirn {

namespace {

constexpr int kPaddingY = 8;
constexpr int kSpacing = 6;
constexpr qreal kCornerRadius = 10;

TextStyle valueStyle()
{
    return TextStyles::callout().withWeight(QFont::Bold);
}

TextStyle labelStyle()
{
    return TextStyles::caption2().withColor(Theme::kSecondaryText);
}

qreal symbolSize()
{
    return TextStyles::title3().pixelSize;
}

// A fifth of the panel is narrow: "Distractions" shrinks a little to fit, and elides past that.
constexpr qreal kSmallestScale = 0.8;

} // namespace

StatCard::StatCard(const QString& icon, const QString& value, const QString& label,
                   const AdaptiveColor& color, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_value(value)
    , m_label(label)
    , m_color(color)
{
    // The accessible name reads the label first, for example "Distractions 3".
    setAccessibleName(label + QLatin1Char(' ') + value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Theme::repaintOnAppearanceChange(this);
}

QSize StatCard::sizeHint() const
{
    const QFontMetrics value(valueStyle().font());
    const QFontMetrics label(labelStyle().font());
    // The wider of the value and the label, plus 8 px. For "3" over "Distractions", this is the
    // label's advance plus 8.
    const int width = std::max(value.horizontalAdvance(m_value), label.horizontalAdvance(m_label)) + 8;
    // Padding, symbol, spacing, value line, spacing, label line, padding. The spacing that
    // painting adds after the label is not counted.
    const int height =
        int(symbolSize()) + kSpacing + value.height() + kSpacing + label.height() + 2 * kPaddingY;
    return QSize(width, height);
}

QSize StatCard::minimumSizeHint() const
{
    // A minimum width of 0 lets tiles in a row share narrow widths; painting then shrinks or
    // elides their text.
    return QSize(0, sizeHint().height());
}

void StatCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, Theme::resolve(Theme::kTileFill));

    qreal top = kPaddingY;
    Symbols::paint(painter, QRectF(0, top, width(), symbolSize()), m_icon, symbolSize(),
                   Theme::resolve(m_color));
    top += symbolSize() + kSpacing;
    // The value and the label run through the same steps, each with its own style.
    for (const auto& [text, style] : {std::pair{m_value, valueStyle()}, std::pair{m_label, labelStyle()}}) {
        // Two pixels narrower than the tile, matching the text box at x 1, one pixel in from each
        // side.
        const ShrinkFit fit = shrinkToFit(text, style.font(), width() - 2, kSmallestScale);
        QFont font = style.font();
        font.setPixelSize(qRound(font.pixelSize() * fit.scale));
        // Line height comes from the unscaled font, so a shrunk line keeps its place and the
        // layout still matches sizeHint.
        const QFontMetricsF metrics(style.font());
        painter.setFont(font);
        painter.setPen(Theme::resolve(style.color));
        painter.drawText(QRectF(1, top, width() - 2, metrics.height()), Qt::AlignCenter | Qt::TextSingleLine,
                         fit.text);
        top += metrics.height() + kSpacing;
    }
}

} // namespace lirn
