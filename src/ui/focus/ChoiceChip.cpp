/*
 * Paints a choice chip as a QAbstractButton and sizes it from its content, so layouts give it
 * exactly the room its text needs. leadingWidth and textWidth are shared by sizeHint and
 * paintEvent, so the measured size and the drawn positions agree. setContent re-measures and
 * repaints; setSelected only repaints, since selection changes colours, not size.
 */
#include "ui/focus/ChoiceChip.h"

#include "ui/components/RoundedPaint.h"
#include "ui/components/Symbols.h"
#include "ui/components/TextStyles.h"
#include "ui/components/Theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace lirn {

namespace {

// Space at the left and right ends, and the gap after the dot or symbol and before the bolt.
constexpr int kHorizontalPadding = 10;
constexpr int kSpacing = 5;
constexpr int kDotSide = 8;
constexpr int kSymbolSize = 11;
constexpr int kBoltSize = 9;
constexpr qreal kCornerRadius = 8;

TextStyle titleStyle()
{
    return TextStyles::plain(12, QFont::Medium);
}

TextStyle subtitleStyle()
{
    return TextStyles::plain(10);
}

} // namespace

ChoiceChip::ChoiceChip(const Content& content, QWidget* parent)
    : QAbstractButton(parent)
    , m_content(content)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(content.title);
    Theme::repaintOnAppearanceChange(this);
}

void ChoiceChip::setContent(const Content& content)
{
    m_content = content;
    setAccessibleName(content.title);
    updateGeometry();
    update();
}

void ChoiceChip::setSelected(bool selected)
{
    if (m_selected == selected) {
        return;
    }
    m_selected = selected;
    update();
}

int ChoiceChip::leadingWidth() const
{
    // A dot takes precedence over a symbol; with both set, only the dot's width is reserved and
    // only the dot is drawn.
    if (m_content.dotColor) {
        return kDotSide + kSpacing;
    }
    if (!m_content.symbol.isEmpty()) {
        return kSymbolSize + kSpacing;
    }
    return 0;
}

int ChoiceChip::textWidth() const
{
    // The text column is as wide as the wider of title and subtitle, each measured in its own
    // font.
    int width = QFontMetrics(titleStyle().font()).horizontalAdvance(m_content.title);
    if (m_content.subtitle) {
        width = std::max(width, QFontMetrics(subtitleStyle().font()).horizontalAdvance(*m_content.subtitle));
    }
    return width;
}

QSize ChoiceChip::sizeHint() const
{
    // With a subtitle the padding is 5 at top and bottom around the title height, a 1 px gap and
    // the subtitle height; without one it is 6 around the title alone.
    const int verticalPadding = m_content.subtitle ? 5 : 6;
    int textHeight = QFontMetrics(titleStyle().font()).height();
    if (m_content.subtitle) {
        textHeight += 1 + QFontMetrics(subtitleStyle().font()).height();
    }
    const int bolt = m_content.showsBolt ? kSpacing + kBoltSize : 0;
    // For example, a symbol chip with a 40 px title and no bolt is 2×10 + (11+5) + 40 = 76 px
    // wide.
    return {2 * kHorizontalPadding + leadingWidth() + textWidth() + bolt, textHeight + 2 * verticalPadding};
}

void ChoiceChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    fillRoundedRect(painter, bounds, kCornerRadius,
                    Theme::resolve(m_selected ? Theme::kGreenTint : Theme::kControlFill));
    if (m_selected) {
        // The 1 px stroke is inset by half a pixel so it lands on whole pixels inside the bounds;
        // the radius shrinks by the same amount so it follows the fill's curve.
        strokeRoundedRect(painter, bounds.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                          QPen(Theme::resolve(Theme::kGreen, 0.4), 1));
    }

    const QColor foreground = Theme::resolve(m_selected ? Theme::kPrimaryText : Theme::kSecondaryText);
    qreal x = kHorizontalPadding;
    const qreal midY = bounds.center().y();
    if (m_content.dotColor) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_content.dotColor);
        painter.drawEllipse(QRectF(x, midY - kDotSide / 2.0, kDotSide, kDotSide));
    } else if (!m_content.symbol.isEmpty()) {
        Symbols::paint(painter, QRectF(x, midY - kSymbolSize / 2.0, kSymbolSize, kSymbolSize),
                       m_content.symbol, kSymbolSize, foreground);
    }
    x += leadingWidth();

    const QFont titleFont = titleStyle().font();
    const QFontMetricsF titleMetrics(titleFont);
    // The text block is centred on midY: the title alone, or the title, 1 px gap and subtitle
    // together.
    qreal textTop = midY - titleMetrics.height() / 2;
    std::optional<QFontMetricsF> subtitleMetrics;
    if (m_content.subtitle) {
        subtitleMetrics.emplace(subtitleStyle().font());
        textTop = midY - (titleMetrics.height() + 1 + subtitleMetrics->height()) / 2;
    }
    painter.setPen(foreground);
    painter.setFont(titleFont);
    painter.drawText(QPointF(x, textTop + titleMetrics.ascent()), m_content.title);
    if (subtitleMetrics) {
        // The secondary grey: the title's grey faded further no longer reads on the control fill.
        painter.setPen(Theme::resolve(Theme::kSecondaryText));
        painter.setFont(subtitleStyle().font());
        painter.drawText(QPointF(x, textTop + titleMetrics.height() + 1 + subtitleMetrics->ascent()),
                         *m_content.subtitle);
    }
    if (m_content.showsBolt) {
        // The bolt sits just after the title's own advance, even when the subtitle is wider than
        // the title.
        const qreal boltX = x + titleMetrics.horizontalAdvance(m_content.title) + kSpacing;
        Symbols::paint(painter, QRectF(boltX, midY - kBoltSize / 2.0, kBoltSize, kBoltSize),
                       QStringLiteral("bolt.fill"), kBoltSize, Theme::resolve(Theme::kAmber));
    }
}

} // namespace lirn
